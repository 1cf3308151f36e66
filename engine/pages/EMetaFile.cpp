#include "engine/pages/EMetaFile.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/sys/PathMapping.h"
#include "platform/codepages/CodePages.h"
#include "platform/win/Resources.h"

namespace {

// Added byte by byte to the header's record type (1): the same in every writer and reader.
constexpr uint8_t kQuickScrambleKey[4] = {0x4E, 0x55, 0x56, 0x9A};
constexpr uint8_t kHeaderType[4] = {1, 0, 0, 0};

// Nearest whole millimetre, halves away from zero.
int32_t Millimetres(int32_t pixels, int32_t dpi)
{
    return dpi > 0 ? static_cast<int32_t>(std::lround(pixels * 25.4 / dpi)) : 0;
}

struct Fd {
    int fd;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

bool ReadAll(const std::string& path, std::vector<uint8_t>& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    uint8_t chunk[65536];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + n);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

bool IsRegularFile(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

bool EMetaFile::ESMetaHandle::Close()
{
    if (!recording)
        return true;
    metafile = recording->Close();
    recording.reset();
    if (!metafile)
        return false;
    const ENHMETAHEADER h = metafile->Header();
    if (h.szlDevice == SIZE{deviceWidth, deviceHeight} && h.szlMillimeters == SIZE{widthMm, heightMm})
        return true;
    metafile->SetDeviceSizes({deviceWidth, deviceHeight}, {widthMm, heightMm});
    return true;
}

bool EMetaFile::ESMetaHandle::Reset()
{
    if (recording && !Close())
        return false;
    metafile.reset();
    bitsSize = 0;
    return true;
}

EMetaFile::EMetaFile(const EMetaFile& other) : m_handle(other.m_handle)
{
    if (m_handle)
        ++m_handle->sharers;
}

EMetaFile& EMetaFile::operator=(const EMetaFile& other)
{
    iSetHandle(other.m_handle);
    return *this;
}

EMetaFile::~EMetaFile() { iRelease(); }

EMetaFile::EMetaFile(unsigned long id, const win::ResourceModule* instance, Chaine& type)
{
    FromResources(id, instance, type);
}

void EMetaFile::iSetHandle(ESMetaHandle* handle)
{
    if (handle == m_handle)
        return;
    iRelease();
    if (handle)
        ++handle->sharers;
    m_handle = handle;
}

void EMetaFile::iRelease()
{
    if (!m_handle)
        return;
    if (--m_handle->sharers == 0) {
        m_handle->Reset();
        delete m_handle; // the handle is the counted type of this class
    }
    m_handle = nullptr;
}

EMetaFile::ESMetaHandle* EMetaFile::iSingle(bool create)
{
    if (!m_handle) {
        if (create)
            m_handle = new ESMetaHandle;
        return m_handle;
    }
    if (m_handle->sharers == 1)
        return m_handle;
    auto* copy = new ESMetaHandle;
    copy->sharers = 0;
    if (!m_handle->recording && m_handle->metafile)
        copy->metafile = m_handle->metafile->Copy();
    copy->deviceWidth = m_handle->deviceWidth;
    copy->deviceHeight = m_handle->deviceHeight;
    copy->widthMm = m_handle->widthMm;
    copy->heightMm = m_handle->heightMm;
    iSetHandle(copy);
    return m_handle;
}

gdi::HDC EMetaFile::CreateDCA(gdi::HDC reference, const RECT* frame, const Chaine& fileName, const Chaine& description)
{
    if (reference && reference->GetDeviceCaps(TECHNOLOGY) == DT_RASDISPLAY)
        reference = nullptr;
    ESMetaHandle* h = iSingle(true);
    if (!h->Reset())
        return nullptr;
    std::unique_ptr<gdi::DeviceContext> display;
    if (!reference)
        display = gdi::CreateICA("DISPLAY");
    const gdi::DeviceContext* measured = reference ? reference : display.get();
    h->deviceWidth = measured->GetDeviceCaps(HORZRES);
    h->deviceHeight = measured->GetDeviceCaps(VERTRES);
    h->widthMm = Millimetres(h->deviceWidth, measured->GetDeviceCaps(LOGPIXELSX));
    h->heightMm = Millimetres(h->deviceHeight, measured->GetDeviceCaps(LOGPIXELSY));
    const std::string file = fileName.GetLength() > 0 ? sys::ResolvePath(fileName.GetString()) : std::string();
    const std::u16string text = win::Cp1252ToUtf16(std::string_view(description.GetString(),
                                                                     static_cast<std::size_t>(description.GetLength())));
    h->recording = gdi::CreateEnhMetaFile(reference, file, frame, text);
    return h->recording.get();
}

bool EMetaFile::CloseDC(gdi::HDC dc)
{
    if (!m_handle)
        return false;
    if (!m_handle->recording)
        return true;
    if (dc && dc != m_handle->recording.get())
        return false;
    return m_handle->Close();
}

bool EMetaFile::FromHandle(std::unique_ptr<gdi::EnhMetaFile> metafile)
{
    ESMetaHandle* h = iSingle(true);
    if (!h->Reset())
        return false;
    h->metafile = std::move(metafile);
    return h->metafile != nullptr;
}

bool EMetaFile::FromResources(unsigned long id, const win::ResourceModule* instance, Chaine& type)
{
    ESMetaHandle* h = iSingle(true);
    if (!h->Reset())
        return false;
    const char* text = type.GetString();
    if (*text == '#')
        ++text;
    char* end = nullptr;
    const unsigned long number = std::strtoul(text, &end, 10);
    if (!instance || id > 0xFFFF || *text == 0 || *end != 0 || number == 0 || number > 0xFFFF)
        return false;
    const win::ResourceData* data = instance->FindDefault(static_cast<uint16_t>(number), static_cast<uint16_t>(id));
    if (!data)
        return false;
    h->metafile = gdi::EnhMetaFile::FromBits(data->bytes, data->size);
    return h->metafile != nullptr;
}

const gdi::EnhMetaFile* EMetaFile::Handle() const { return m_handle ? m_handle->metafile.get() : nullptr; }

bool EMetaFile::IsQuickScrambled(const uint8_t* bytes, std::size_t size)
{
    if (!bytes || size < 4)
        return false;
    for (int i = 0; i < 4; ++i)
        if (bytes[i] != static_cast<uint8_t>(kHeaderType[i] + kQuickScrambleKey[i]))
            return false;
    return true;
}

bool EMetaFile::FromFile(const Chaine& name)
{
    ESMetaHandle* h = iSingle(true);
    if (!h->Reset())
        return false;
    const std::string path = sys::ResolvePath(name.GetString());
    std::vector<uint8_t> bytes;
    if (!IsRegularFile(path) || !ReadAll(path, bytes))
        return false;
    // A scrambled file is restored in memory; no unscrambled copy is written anywhere.
    if (IsQuickScrambled(bytes.data(), bytes.size()))
        for (int i = 0; i < 4; ++i)
            bytes[static_cast<std::size_t>(i)] = static_cast<uint8_t>(bytes[static_cast<std::size_t>(i)] - kQuickScrambleKey[i]);
    h->metafile = gdi::EnhMetaFile::FromBits(std::move(bytes));
    return h->metafile != nullptr;
}

bool EMetaFile::ToFile(const Chaine& name, eEncryption encryption) const
{
    const gdi::EnhMetaFile* metafile = Handle();
    if (!metafile)
        return false;
    const std::string path = sys::ResolvePath(name.GetString());
    if (encryption == eQuickScramble) {
        // Written scrambled at once, so that no plain copy is ever on disk.
        std::vector<uint8_t> bytes = metafile->Bits();
        for (int i = 0; i < 4; ++i)
            bytes[static_cast<std::size_t>(i)] = static_cast<uint8_t>(bytes[static_cast<std::size_t>(i)] + kQuickScrambleKey[i]);
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) {
            std::remove(path.c_str());
            return false;
        }
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
        if (std::fclose(f) != 0 || !written) {
            std::remove(path.c_str());
            return false;
        }
        return true;
    }
    return metafile->Save(path);
}

bool EMetaFile::QuickEncrypt(const Chaine& name)
{
    const std::string path = sys::ResolvePath(name.GetString());
    Fd file{::open(path.c_str(), O_RDWR)};
    if (file.fd < 0)
        return false;
    uint8_t head[4];
    if (::pread(file.fd, head, 4, 0) != 4)
        return false;
    for (int i = 0; i < 4; ++i)
        head[i] = static_cast<uint8_t>(head[i] + kQuickScrambleKey[i]);
    return ::pwrite(file.fd, head, 4, 0) == 4;
}
