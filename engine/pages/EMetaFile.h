#pragma once
// The engine's value for one enhanced-metafile picture: a recorded page, a status overlay
// from the resources, or a page handed to the host. Copies share one counted handle and are
// separated when one of them changes (copy on write). Page files are plain metafile files,
// or the same with their first four bytes scrambled so that other programs do not take them
// for metafiles (the scramble hides the file type; it protects nothing).
#include <cstdint>
#include <memory>

#include "foundation/strings/Chaine.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/EmfRecorder.h"
#include "platform/gdi/EnhMetaFile.h"

namespace win {
class ResourceModule;
}

class EMetaFile {
public:
    enum eEncryption { eNone = 0, eQuickScramble = 1 };

    EMetaFile() = default;
    EMetaFile(const EMetaFile& other);
    EMetaFile& operator=(const EMetaFile& other);
    ~EMetaFile();
    // FromResources with the same arguments.
    EMetaFile(unsigned long id, const win::ResourceModule* instance, Chaine& type);

    // Begins a recording measured on the reference (or on the display when there is none or
    // it is a display); `frame` in hundredths of a millimetre. The context stays owned here.
    gdi::HDC CreateDCA(gdi::HDC reference, const RECT* frame, const Chaine& fileName, const Chaine& description);
    // Ends the recording started by CreateDCA (null: whichever is open).
    bool CloseDC(gdi::HDC dc);

    bool FromFile(const Chaine& name);
    bool FromHandle(std::unique_ptr<gdi::EnhMetaFile> metafile);
    // The resource of numeric id `id` and of the type the text names ("#256" or "256"); a
    // module holds numeric types only.
    bool FromResources(unsigned long id, const win::ResourceModule* instance, Chaine& type);

    // The picture, null when none (it stays owned by the handle).
    const gdi::EnhMetaFile* Handle() const;
    bool ToFile(const Chaine& name, eEncryption encryption) const;
    // Scrambles the first four bytes of an existing file in place.
    static bool QuickEncrypt(const Chaine& name);
    // Whether the first four bytes are those of a scrambled page file.
    static bool IsQuickScrambled(const uint8_t* bytes, std::size_t size);

protected:
    class ESMetaHandle;

    ESMetaHandle* iGet() { return m_handle; }
    const ESMetaHandle* iGet() const { return m_handle; }
    ESMetaHandle* iSingle(bool create);
    void iSetHandle(ESMetaHandle* handle);
    void iRelease();

private:
    ESMetaHandle* m_handle = nullptr;
};

// The handle shared by copies. The sharers count is plain: a handle is used by one thread at a
// time.
class EMetaFile::ESMetaHandle {
public:
    std::unique_ptr<gdi::EnhMetaFile> metafile;
    std::unique_ptr<gdi::EmfRecorder> recording;
    int32_t deviceWidth = 0;
    int32_t deviceHeight = 0;
    int32_t widthMm = 0;
    int32_t heightMm = 0;
    uint32_t bitsSize = 0;
    int32_t sharers = 1;

    // Ends an open recording (as CloseDC does) and drops the picture.
    bool Reset();
    // Closes the recording and fixes the header's device and millimetre sizes.
    bool Close();
};
