#pragma once
// One printer of the PDF printer driver, by the handle the driver gives when the engine
// attaches to it by name, and the driver's functions on it: each member calls the function
// of its own name with the handle first and returns its result, 0 (or nothing) when the
// loader, the library, the function or (for most members) the handle is missing.
#include <cstdint>
#include <memory>

#include "output/printers/EAmyuniCDI.h"
#include "output/printers/PrinterProtocols.h"

class EAmyuniCDIPrinter {
public:
    static constexpr std::size_t kNameSize = 260;

    // A null loader: the printer makes and owns its own.
    explicit EAmyuniCDIPrinter(EAmyuniCDI* loader = nullptr);
    // A handle obtained elsewhere, which this printer does not end.
    EAmyuniCDIPrinter(void* handle, EAmyuniCDI* loader, const char* name);
    // Attached to that name when it is not null.
    EAmyuniCDIPrinter(const char* name, EAmyuniCDI* loader);
    virtual ~EAmyuniCDIPrinter();
    // Two printers owning one loader or one handle would each end them.
    EAmyuniCDIPrinter(const EAmyuniCDIPrinter&) = delete;
    EAmyuniCDIPrinter& operator=(const EAmyuniCDIPrinter&) = delete;

    bool Attach(const char* name);
    bool Detach();
    bool IsAttached() const { return m_handle != nullptr; }
    const char* GetPrinterName() const { return m_name; }
    // The process-wide printer "PDFPrint", made on the first request.
    static EAmyuniCDIPrinter* DefaultPDFPrinter();

    // The driver's message text; "CDIIntf not found" without the library or the function.
    int32_t GetLastErrorMsg(char* buffer, int32_t size);

#define NUV_AMYUNI_MEMBER(name, use, result, params, args) result name params;
    NUV_AMYUNI_FUNCTIONS(NUV_AMYUNI_MEMBER)
#undef NUV_AMYUNI_MEMBER

private:
    enum class Use { H, N, W };
    template <typename Result, typename... Args>
    Result iCall(AmyuniSlot slot, Use use, Args... args);

    char m_name[kNameSize] = {};
    EAmyuniCDI* m_loader = nullptr;
    bool m_ownsLoader = false;
    void* m_handle = nullptr;
    bool m_attachedHere = false;
};

class EAmyuniPDFPrinter : public EAmyuniCDIPrinter {
public:
    // A null name: "PDF pour " and the application name, cut to 31 characters.
    EAmyuniPDFPrinter(const char* name = nullptr, EAmyuniCDI* loader = nullptr);
    static Chaine DefaultName();
};

// Decoders of the driver's event message ("PDF Driver Event").
int32_t AmyuniDocEvent(uintptr_t wParam, intptr_t lParam);
gdi::HDC AmyuniHDC(uintptr_t wParam, intptr_t lParam);
int32_t AmyuniJobID(uintptr_t wParam, intptr_t lParam);
// The same on a system of the NT family or an older one.
gdi::HDC AmyuniHDCOn(bool nt, uintptr_t wParam, intptr_t lParam);
int32_t AmyuniJobIDOn(bool nt, uintptr_t wParam, intptr_t lParam);
