#include "output/printers/EAmyuniCDIPrinter.h"

#include <algorithm>
#include <cstring>

#include "foundation/memory/EProcessSingleton.h"
#include "foundation/process/AppIdentity.h"
#include "platform/win/Resources.h"
#include "toolslib/system/EOperatingSystem.h"

namespace {

constexpr uint32_t kStrPdfFor = 15025;
constexpr uint32_t kStrNoLibrary = 15046;
constexpr int kMaxDefaultName = 31;

// The module's hold on the process-wide printer: the last module to let go deletes it.
class DefaultPrinterHold {
public:
    DefaultPrinterHold() : m_singleton("PDFPrint") {}
    ~DefaultPrinterHold()
    {
        sys::CriticalSection* mutex = EProcessSingleton::Lock();
        if (m_singleton.RefCount() == 1) {
            delete static_cast<EAmyuniCDIPrinter*>(m_singleton.GetObject());
            m_singleton.SetObject(nullptr);
        }
        EProcessSingleton::Unlock(mutex);
    }
    EProcessSingleton& Singleton() { return m_singleton; }

private:
    EProcessSingleton m_singleton;
};

} // namespace

EAmyuniCDIPrinter::EAmyuniCDIPrinter(EAmyuniCDI* loader) : m_loader(loader)
{
    if (!m_loader) {
        m_loader = new EAmyuniCDI;
        m_ownsLoader = true;
    }
}

EAmyuniCDIPrinter::EAmyuniCDIPrinter(void* handle, EAmyuniCDI* loader, const char* name) : EAmyuniCDIPrinter(loader)
{
    m_handle = handle;
    if (name)
        std::strncpy(m_name, name, kNameSize - 1);
}

EAmyuniCDIPrinter::EAmyuniCDIPrinter(const char* name, EAmyuniCDI* loader) : EAmyuniCDIPrinter(loader)
{
    if (name)
        Attach(name);
}

EAmyuniCDIPrinter::~EAmyuniCDIPrinter()
{
    Detach();
    if (m_ownsLoader)
        delete m_loader;
}

template <typename Result, typename... Args>
Result EAmyuniCDIPrinter::iCall(AmyuniSlot slot, Use use, Args... args)
{
    if (!m_loader || (use == Use::H && !m_handle))
        return Result();
    const sys::FARPROC proc = m_loader->Resolve(slot);
    if (!proc)
        return Result();
    if (use == Use::N)
        return reinterpret_cast<Result (*)(Args...)>(proc)(args...);
    return reinterpret_cast<Result (*)(void*, Args...)>(proc)(m_handle, args...);
}

bool EAmyuniCDIPrinter::Attach(const char* name)
{
    // A handle this printer obtained would otherwise never be ended.
    Detach();
    if (name)
        std::strncpy(m_name, name, kNameSize - 1);
    m_handle = iCall<void*>(AmyuniSlot::DriverInit, Use::N, name);
    m_attachedHere = m_handle != nullptr;
    return m_handle != nullptr;
}

bool EAmyuniCDIPrinter::Detach()
{
    if (m_attachedHere) {
        iCall<int32_t>(AmyuniSlot::DriverEnd, Use::H);
        m_attachedHere = false;
    }
    m_handle = nullptr;
    return true;
}

int32_t EAmyuniCDIPrinter::GetLastErrorMsg(char* buffer, int32_t size)
{
    if (!m_loader || !m_loader->Resolve(AmyuniSlot::GetLastErrorMsg)) {
        if (!buffer || size <= 0)
            return 0;
        buffer[0] = '\0';
        if (m_loader) {
            const Chaine text(kStrNoLibrary, win::EngineModule());
            const std::size_t n = std::min(static_cast<std::size_t>(text.GetLength()), static_cast<std::size_t>(size - 1));
            std::memcpy(buffer, text.GetString(), n);
            buffer[n] = '\0';
        }
        return 0;
    }
    return iCall<int32_t>(AmyuniSlot::GetLastErrorMsg, Use::N, buffer, size);
}

#define NUV_AMYUNI_DEFINE(name, use, result, params, args)                                                         \
    result EAmyuniCDIPrinter::name params { return iCall<result>(AmyuniSlot::name, Use::use NUV_AMYUNI_ARGS args); }
#define NUV_AMYUNI_ARGS(...) __VA_OPT__(, ) __VA_ARGS__
NUV_AMYUNI_FUNCTIONS(NUV_AMYUNI_DEFINE)
#undef NUV_AMYUNI_ARGS
#undef NUV_AMYUNI_DEFINE

EAmyuniCDIPrinter* EAmyuniCDIPrinter::DefaultPDFPrinter()
{
    static DefaultPrinterHold hold;
    return &hold.Singleton().ObjectOrCreate<EAmyuniCDIPrinter>();
}

Chaine EAmyuniPDFPrinter::DefaultName()
{
    Chaine name(kStrPdfFor, win::EngineModule());
    name += GetAppName();
    if (name.GetLength() > kMaxDefaultName)
        name = name.Left(kMaxDefaultName);
    name.TrimRightChar(' ');
    return name;
}

EAmyuniPDFPrinter::EAmyuniPDFPrinter(const char* name, EAmyuniCDI* loader)
    : EAmyuniCDIPrinter(name ? name : DefaultName().GetString(), loader)
{
}

int32_t AmyuniDocEvent(uintptr_t wParam, intptr_t) { return static_cast<int32_t>(wParam & 0xFFFF); }

gdi::HDC AmyuniHDCOn(bool nt, uintptr_t, intptr_t lParam)
{
    const auto bits = static_cast<uintptr_t>(lParam);
    return reinterpret_cast<gdi::HDC>(nt ? bits : (bits >> 16) & 0xFFFF);
}

int32_t AmyuniJobIDOn(bool nt, uintptr_t wParam, intptr_t lParam)
{
    return static_cast<int32_t>(nt ? (wParam >> 16) & 0xFFFF : static_cast<uintptr_t>(lParam) & 0xFFFF);
}

gdi::HDC AmyuniHDC(uintptr_t wParam, intptr_t lParam) { return AmyuniHDCOn(EOperatingSystem::Local().IsNT(), wParam, lParam); }

int32_t AmyuniJobID(uintptr_t wParam, intptr_t lParam)
{
    return AmyuniJobIDOn(EOperatingSystem::Local().IsNT(), wParam, lParam);
}
