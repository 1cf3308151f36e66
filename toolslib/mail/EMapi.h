#pragma once
// The values of a mail as the tools library hands it to the system's mail program:
// recipients, attached files and the message. The connection that sends or saves a message
// (EMapi::ESession) belongs with the mail output.
#include <cstdint>
#include <vector>

#include "foundation/strings/Chaine.h"

namespace EMapi {

class ERecipient {
public:
    enum Kind : uint32_t { To = 1, Cc = 2, Bcc = 3 };

    ERecipient() = default;
    ERecipient(const Chaine& name, const Chaine& address, Kind kind = To)
        : m_name(name), m_address(address), m_kind(kind)
    {
    }

    const Chaine& GetName() const { return m_name; }
    const Chaine& GetAddress() const { return m_address; }
    Kind GetKind() const { return m_kind; }

    friend bool operator==(const ERecipient& a, const ERecipient& b)
    {
        return a.m_name == b.m_name && a.m_address == b.m_address && a.m_kind == b.m_kind;
    }

private:
    Chaine m_name;
    Chaine m_address;
    Kind m_kind = To;
};

class EListRecipients {
public:
    EListRecipients() = default;
    // From the three address lines of a mail form: addresses separated by ';' or ',',
    // blanks around them dropped, empty ones skipped.
    EListRecipients(const Chaine& to, const Chaine& cc, const Chaine& bcc);

    void Add(const ERecipient& recipient) { m_recipients.push_back(recipient); }
    int GetSize() const { return static_cast<int>(m_recipients.size()); }
    bool IsEmpty() const { return m_recipients.empty(); }
    const ERecipient& operator[](int i) const { return m_recipients[static_cast<std::size_t>(i)]; }
    void RemoveAll() { m_recipients.clear(); }

    friend bool operator==(const EListRecipients& a, const EListRecipients& b) { return a.m_recipients == b.m_recipients; }

private:
    std::vector<ERecipient> m_recipients;
};

class EAttachedFile {
public:
    EAttachedFile() = default;

    // The file, the name the reader sees (empty: the file's name), its place in the text
    // (-1: none), the mail program's flags, and whether it is an image shown in the text.
    void SetFile(const Chaine& path, const Chaine& displayName, int32_t position, uint32_t flags, bool inlineImage);
    // The file is deleted once the mail has gone.
    void SetAutoDelete(bool autoDelete) { m_autoDelete = autoDelete; }

    const Chaine& GetFile() const { return m_path; }
    const Chaine& GetDisplayName() const { return m_displayName; }
    int32_t GetPosition() const { return m_position; }
    uint32_t GetFlags() const { return m_flags; }
    bool IsInlineImage() const { return m_inlineImage; }
    bool IsAutoDelete() const { return m_autoDelete; }

    friend bool operator==(const EAttachedFile& a, const EAttachedFile& b);

private:
    Chaine m_path;
    Chaine m_displayName;
    int32_t m_position = -1;
    uint32_t m_flags = 0;
    bool m_inlineImage = false;
    bool m_autoDelete = false;
};

class EListAttachedFiles {
public:
    void Add(const EAttachedFile& file) { m_files.push_back(file); }
    int GetSize() const { return static_cast<int>(m_files.size()); }
    bool IsEmpty() const { return m_files.empty(); }
    const EAttachedFile& operator[](int i) const { return m_files[static_cast<std::size_t>(i)]; }
    void RemoveAll() { m_files.clear(); }

    // The attached files go out packed in one archive: its file and the name the reader sees.
    void SetMediaZip(const Chaine& zipFile, const Chaine& zipName)
    {
        m_zipFile = zipFile;
        m_zipName = zipName;
    }
    const Chaine& GetMediaZipFile() const { return m_zipFile; }
    const Chaine& GetMediaZipName() const { return m_zipName; }

    friend bool operator==(const EListAttachedFiles& a, const EListAttachedFiles& b)
    {
        return a.m_files == b.m_files && a.m_zipFile == b.m_zipFile && a.m_zipName == b.m_zipName;
    }

private:
    std::vector<EAttachedFile> m_files;
    Chaine m_zipFile;
    Chaine m_zipName;
};

class EMessage {
public:
    void SetSubject(const Chaine& subject) { m_subject = subject; }
    void SetText(const Chaine& text) { m_text = text; }
    // The text is HTML rather than plain text.
    void SetHtml(bool html) { m_html = html; }

    const Chaine& GetSubject() const { return m_subject; }
    const Chaine& GetText() const { return m_text; }
    bool IsHtml() const { return m_html; }
    EListAttachedFiles& AttachedFiles() { return m_files; }
    const EListAttachedFiles& AttachedFiles() const { return m_files; }

    friend bool operator==(const EMessage& a, const EMessage& b)
    {
        return a.m_subject == b.m_subject && a.m_text == b.m_text && a.m_html == b.m_html && a.m_files == b.m_files;
    }

private:
    Chaine m_subject;
    Chaine m_text;
    bool m_html = false;
    EListAttachedFiles m_files;
};

} // namespace EMapi
