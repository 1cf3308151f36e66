#include "toolslib/mail/EMapi.h"

namespace EMapi {

namespace {

void AddAddresses(std::vector<ERecipient>& recipients, const Chaine& line, ERecipient::Kind kind)
{
    const char* p = line.GetString();
    const char* const end = p + line.GetLength();
    while (p < end) {
        const char* stop = p;
        while (stop < end && *stop != ';' && *stop != ',')
            ++stop;
        const char* first = p;
        const char* last = stop;
        while (first < last && (*first == ' ' || *first == '\t'))
            ++first;
        while (last > first && (last[-1] == ' ' || last[-1] == '\t'))
            --last;
        if (first < last) {
            const Chaine address(first, static_cast<int>(last - first));
            recipients.emplace_back(Chaine(), address, kind);
        }
        p = stop + 1;
    }
}

} // namespace

EListRecipients::EListRecipients(const Chaine& to, const Chaine& cc, const Chaine& bcc)
{
    AddAddresses(m_recipients, to, ERecipient::To);
    AddAddresses(m_recipients, cc, ERecipient::Cc);
    AddAddresses(m_recipients, bcc, ERecipient::Bcc);
}

void EAttachedFile::SetFile(const Chaine& path, const Chaine& displayName, int32_t position, uint32_t flags,
                            bool inlineImage)
{
    m_path = path;
    m_displayName = displayName;
    m_position = position;
    m_flags = flags;
    m_inlineImage = inlineImage;
}

bool operator==(const EAttachedFile& a, const EAttachedFile& b)
{
    return a.m_path == b.m_path && a.m_displayName == b.m_displayName && a.m_position == b.m_position &&
           a.m_flags == b.m_flags && a.m_inlineImage == b.m_inlineImage && a.m_autoDelete == b.m_autoDelete;
}

} // namespace EMapi
