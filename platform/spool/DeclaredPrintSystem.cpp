#include "platform/spool/DeclaredPrintSystem.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

#include "platform/spool/PrinterContext.h"
#include "platform/win/LastError.h"

namespace spool {

namespace {

bool SameName(const std::string& a, const char* b) { return b && strcasecmp(a.c_str(), b) == 0; }

// Lays records out as the spooler does: the fixed records first, then the texts and
// DEVMODEs they point to, in the same buffer.
class Packer {
public:
    Packer(uint8_t* buffer, std::size_t size, std::size_t records) : m_buffer(buffer), m_size(size), m_tail(records) {}

    char* Text(const std::string& s)
    {
        const std::size_t at = m_tail;
        m_tail += s.size() + 1;
        if (!Fits())
            return nullptr;
        std::memcpy(m_buffer + at, s.c_str(), s.size() + 1);
        return reinterpret_cast<char*>(m_buffer + at);
    }
    DEVMODEA* Block(const std::vector<uint8_t>& bytes)
    {
        m_tail = (m_tail + 7) & ~std::size_t{7};
        const std::size_t at = m_tail;
        m_tail += bytes.size();
        if (!Fits())
            return nullptr;
        std::memcpy(m_buffer + at, bytes.data(), bytes.size());
        return reinterpret_cast<DEVMODEA*>(m_buffer + at);
    }
    bool Fits() const { return m_buffer && m_tail <= m_size; }
    std::size_t Needed() const { return m_tail; }

private:
    uint8_t* m_buffer;
    std::size_t m_size;
    std::size_t m_tail;
};

bool Pack2(const std::vector<const PrinterDecl*>& printers, const std::string& defaultName, uint8_t* buffer,
           uint32_t size, uint32_t* needed)
{
    // A first pass without a buffer measures, the second writes.
    for (int pass = 0; pass < 2; ++pass) {
        uint8_t* target = pass == 0 ? nullptr : buffer;
        Packer packer(target, pass == 0 ? 0 : size, sizeof(PRINTER_INFO_2A) * printers.size());
        for (std::size_t i = 0; i < printers.size(); ++i) {
            const PrinterDecl& p = *printers[i];
            PRINTER_INFO_2A info{};
            info.pServerName = nullptr;
            info.pPrinterName = packer.Text(p.name);
            info.pShareName = packer.Text("");
            info.pPortName = packer.Text(p.port);
            info.pDriverName = packer.Text(p.driver);
            info.pComment = packer.Text("");
            info.pLocation = packer.Text("");
            info.pDevMode = packer.Block(DeclaredPrintSystem::MergeDevMode(p, nullptr));
            info.pSepFile = packer.Text("");
            info.pPrintProcessor = packer.Text("WinPrint");
            info.pDatatype = packer.Text("RAW");
            info.pParameters = packer.Text("");
            info.Attributes = PRINTER_ATTRIBUTE_LOCAL | (p.name == defaultName ? PRINTER_ATTRIBUTE_DEFAULT : 0);
            info.Priority = 1;
            info.DefaultPriority = 1;
            if (target && sizeof(PRINTER_INFO_2A) * (i + 1) <= size)
                std::memcpy(target + sizeof(PRINTER_INFO_2A) * i, &info, sizeof info);
        }
        if (pass == 0) {
            *needed = static_cast<uint32_t>(packer.Needed());
            if (!buffer || size < *needed) {
                win::SetLastError(ERROR_INSUFFICIENT_BUFFER);
                return false;
            }
        }
    }
    return true;
}

int16_t Clamp16(int64_t v, int64_t lo, int64_t hi) { return static_cast<int16_t>(std::clamp(v, lo, hi)); }

} // namespace

DeclaredPrintSystem::DeclaredPrintSystem(std::shared_ptr<Spooler> spooler) : m_spooler(std::move(spooler)) {}

bool DeclaredPrintSystem::Load(const std::string& path, std::string& error)
{
    std::optional<PrinterSet> set = ReadPrinterFile(path, error);
    if (!set)
        return false;
    SetPrinters(std::move(*set));
    return true;
}

bool DeclaredPrintSystem::LoadText(std::string_view text, std::string& error)
{
    std::optional<PrinterSet> set = ParsePrinterFile(text, error);
    if (!set)
        return false;
    SetPrinters(std::move(*set));
    return true;
}

void DeclaredPrintSystem::SetPrinters(PrinterSet printers)
{
    for (PrinterDecl& p : printers.printers)
        CompleteDefaults(p);
    std::scoped_lock lock(m_mutex);
    m_set = std::move(printers);
}

PrinterSet DeclaredPrintSystem::Printers() const
{
    std::scoped_lock lock(m_mutex);
    return m_set;
}

std::optional<PrinterDecl> DeclaredPrintSystem::FindPrinter(const char* name) const
{
    std::scoped_lock lock(m_mutex);
    for (const PrinterDecl& p : m_set.printers)
        if (SameName(p.name, name))
            return p;
    return std::nullopt;
}

std::optional<PrinterDecl> DeclaredPrintSystem::PrinterOf(PrinterHandle handle) const
{
    std::string name;
    {
        std::scoped_lock lock(m_mutex);
        const auto it = m_open.find(handle);
        if (it == m_open.end())
            return std::nullopt;
        name = it->second;
    }
    return FindPrinter(name.c_str());
}

bool DeclaredPrintSystem::EnumPrintersA(uint32_t flags, const char* name, uint32_t level, uint8_t* buffer,
                                        uint32_t size, uint32_t* needed, uint32_t* returned)
{
    if (!needed || !returned) {
        win::SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    *needed = 0;
    *returned = 0;
    if (level != 2) {
        win::SetLastError(ERROR_INVALID_LEVEL);
        return false;
    }
    if (name && *name) {
        win::SetLastError(ERROR_INVALID_PRINTER_NAME);
        return false;
    }
    const PrinterSet set = Printers();
    std::vector<const PrinterDecl*> chosen;
    for (const PrinterDecl& p : set.printers)
        if ((flags & (PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS)) ||
            ((flags & PRINTER_ENUM_DEFAULT) && p.name == set.defaultPrinter))
            chosen.push_back(&p);
    if (!Pack2(chosen, set.defaultPrinter, buffer, size, needed))
        return false;
    *returned = static_cast<uint32_t>(chosen.size());
    return true;
}

bool DeclaredPrintSystem::OpenPrinterA(const char* name, PrinterHandle* handle)
{
    if (!handle) {
        win::SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    *handle = kInvalidPrinter;
    const std::optional<PrinterDecl> p = FindPrinter(name);
    if (!p) {
        win::SetLastError(ERROR_INVALID_PRINTER_NAME);
        return false;
    }
    std::scoped_lock lock(m_mutex);
    *handle = m_nextHandle++;
    m_open[*handle] = p->name;
    return true;
}

bool DeclaredPrintSystem::ClosePrinter(PrinterHandle handle)
{
    std::scoped_lock lock(m_mutex);
    if (m_open.erase(handle) == 0) {
        win::SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    return true;
}

bool DeclaredPrintSystem::GetPrinterA(PrinterHandle handle, uint32_t level, uint8_t* buffer, uint32_t size,
                                      uint32_t* needed)
{
    if (!needed) {
        win::SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    *needed = 0;
    const std::optional<PrinterDecl> p = PrinterOf(handle);
    if (!p) {
        win::SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    if (level != 2) {
        win::SetLastError(ERROR_INVALID_LEVEL);
        return false;
    }
    const std::string defaultName = Printers().defaultPrinter;
    return Pack2({&*p}, defaultName, buffer, size, needed);
}

std::vector<uint8_t> DeclaredPrintSystem::MergeDevMode(const PrinterDecl& p, const DEVMODEA* in)
{
    DEVMODEA d = p.defaults;
    std::vector<uint8_t> priv = p.privatePart;
    if (in) {
        DEVMODEA s;
        std::memcpy(&s, in, sizeof s);
        const uint32_t f = s.dmFields & d.dmFields;
        if ((f & DM_ORIENTATION) && (s.dmOrientation == DMORIENT_PORTRAIT || s.dmOrientation == DMORIENT_LANDSCAPE))
            d.dmOrientation = s.dmOrientation;
        if (f & DM_PAPERSIZE) {
            if (const PaperDecl* paper = p.FindPaper(s.dmPaperSize)) {
                d.dmPaperSize = paper->id;
                d.dmPaperWidth = static_cast<int16_t>(paper->size.cx);
                d.dmPaperLength = static_cast<int16_t>(paper->size.cy);
                std::memset(d.dmFormName, 0, sizeof d.dmFormName);
                std::memcpy(d.dmFormName, paper->name.data(), std::min<std::size_t>(paper->name.size(), 31));
            } else if (s.dmPaperSize == 256 && (f & DM_PAPERWIDTH) && (f & DM_PAPERLENGTH) && s.dmPaperWidth > 0 &&
                       s.dmPaperLength > 0) {
                d.dmPaperSize = 256; // a size of the caller's own
                d.dmPaperWidth = s.dmPaperWidth;
                d.dmPaperLength = s.dmPaperLength;
                std::memset(d.dmFormName, 0, sizeof d.dmFormName);
            }
        }
        if ((f & DM_SCALE) && s.dmScale > 0)
            d.dmScale = Clamp16(s.dmScale, 10, 400);
        if ((f & DM_COPIES) && s.dmCopies > 0)
            d.dmCopies = Clamp16(s.dmCopies, 1, std::max(1, p.maxCopies));
        if ((f & DM_DEFAULTSOURCE) && s.dmDefaultSource > 0)
            d.dmDefaultSource = s.dmDefaultSource;
        if ((f & DM_COLOR) && (s.dmColor == 1 || (s.dmColor == 2 && p.color)))
            d.dmColor = s.dmColor;
        if ((f & DM_DUPLEX) && s.dmDuplex >= DMDUP_SIMPLEX && s.dmDuplex <= DMDUP_HORIZONTAL)
            d.dmDuplex = s.dmDuplex;
        if ((f & DM_COLLATE) && (s.dmCollate == 0 || s.dmCollate == 1))
            d.dmCollate = s.dmCollate;
        // The private part is the driver's own: taken only when it is whole and its own.
        if (s.dmSize == sizeof(DEVMODEA) && s.dmDriverExtra == priv.size() && s.dmDriverVersion == p.driverVersion) {
            const uint8_t* bytes = reinterpret_cast<const uint8_t*>(in) + sizeof(DEVMODEA);
            if (!CheckPrivatePart(bytes, s.dmDriverExtra, p.driverVersion))
                priv.assign(bytes, bytes + s.dmDriverExtra);
        }
    }
    std::vector<uint8_t> out(sizeof(DEVMODEA) + priv.size());
    std::memcpy(out.data(), &d, sizeof d);
    std::copy(priv.begin(), priv.end(), out.begin() + sizeof(DEVMODEA));
    return out;
}

int32_t DeclaredPrintSystem::DocumentPropertiesA(PrinterHandle handle, const char*, DEVMODEA* out,
                                                 const DEVMODEA* in, uint32_t mode)
{
    const std::optional<PrinterDecl> p = PrinterOf(handle);
    if (!p) {
        win::SetLastError(ERROR_INVALID_HANDLE);
        return -1;
    }
    const int32_t size = static_cast<int32_t>(sizeof(DEVMODEA) + p->privatePart.size());
    if (mode == 0)
        return size;
    if ((mode & DM_OUT_BUFFER) && !out) {
        win::SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    const std::vector<uint8_t> merged = MergeDevMode(*p, (mode & DM_IN_BUFFER) ? in : nullptr);
    if (mode & DM_OUT_BUFFER)
        std::memcpy(out, merged.data(), merged.size());
    return IDOK;
}

int32_t DeclaredPrintSystem::DeviceCapabilitiesA(const char* device, const char*, uint16_t capability, char* output,
                                                 const DEVMODEA*)
{
    const std::optional<PrinterDecl> found = FindPrinter(device);
    if (!found) {
        win::SetLastError(ERROR_INVALID_PRINTER_NAME);
        return -1;
    }
    const PrinterDecl& p = *found;
    const int32_t n = static_cast<int32_t>(p.papers.size());
    switch (capability) {
    case DC_FIELDS: return static_cast<int32_t>(p.defaults.dmFields);
    case DC_PAPERS:
        if (output)
            for (int32_t i = 0; i < n; ++i)
                std::memcpy(output + 2 * i, &p.papers[static_cast<std::size_t>(i)].id, 2);
        return n;
    case DC_PAPERNAMES:
        if (output)
            for (int32_t i = 0; i < n; ++i) {
                char* entry = output + kPaperNameLength * i;
                std::memset(entry, 0, kPaperNameLength);
                const std::string& name = p.papers[static_cast<std::size_t>(i)].name;
                std::memcpy(entry, name.data(), std::min<std::size_t>(name.size(), kPaperNameLength - 1));
            }
        return n;
    case DC_PAPERSIZE:
        if (output)
            for (int32_t i = 0; i < n; ++i) {
                const POINT pt{p.papers[static_cast<std::size_t>(i)].size.cx, p.papers[static_cast<std::size_t>(i)].size.cy};
                std::memcpy(output + sizeof(POINT) * i, &pt, sizeof pt);
            }
        return n;
    case DC_DUPLEX: return p.duplex ? 1 : 0;
    case DC_SIZE: return sizeof(DEVMODEA);
    case DC_EXTRA: return static_cast<int32_t>(p.privatePart.size());
    case DC_VERSION: return DM_SPECVERSION;
    case DC_DRIVER: return p.driverVersion;
    case DC_ENUMRESOLUTIONS:
        if (output) {
            const int32_t r[2] = {p.dpiX, p.dpiY};
            std::memcpy(output, r, sizeof r);
        }
        return 1;
    case DC_ORIENTATION: return 90;
    case DC_COPIES: return p.maxCopies;
    case DC_EMF_COMPLIANT: return p.emf ? 1 : 0;
    case DC_COLLATE: return p.collate ? 1 : 0;
    case DC_COLORDEVICE: return p.color ? 1 : 0;
    case DC_NUP:
        if (output)
            std::memcpy(output, p.pagesPerSheet.data(), p.pagesPerSheet.size() * sizeof(uint32_t));
        return static_cast<int32_t>(p.pagesPerSheet.size());
    default: win::SetLastError(ERROR_NOT_SUPPORTED); return -1;
    }
}

bool DeclaredPrintSystem::EnumFormsA(PrinterHandle handle, uint32_t level, uint8_t* buffer, uint32_t size,
                                     uint32_t* needed, uint32_t* returned)
{
    if (!needed || !returned) {
        win::SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    *needed = 0;
    *returned = 0;
    const std::optional<PrinterDecl> p = PrinterOf(handle);
    if (!p) {
        win::SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    if (level != 1) {
        win::SetLastError(ERROR_INVALID_LEVEL);
        return false;
    }
    for (int pass = 0; pass < 2; ++pass) {
        uint8_t* target = pass == 0 ? nullptr : buffer;
        Packer packer(target, pass == 0 ? 0 : size, sizeof(FORM_INFO_1A) * p->forms.size());
        for (std::size_t i = 0; i < p->forms.size(); ++i) {
            const FormDecl& f = p->forms[i];
            FORM_INFO_1A info{};
            info.Flags = f.builtin ? FORM_BUILTIN : FORM_USER;
            info.pName = packer.Text(f.name);
            info.Size = {f.size.cx * 100, f.size.cy * 100};
            info.ImageableArea = {0, 0, f.size.cx * 100, f.size.cy * 100};
            if (target)
                std::memcpy(target + sizeof(FORM_INFO_1A) * i, &info, sizeof info);
        }
        if (pass == 0) {
            *needed = static_cast<uint32_t>(packer.Needed());
            if (!buffer || size < *needed) {
                win::SetLastError(ERROR_INSUFFICIENT_BUFFER);
                return false;
            }
        }
    }
    *returned = static_cast<uint32_t>(p->forms.size());
    return true;
}

bool DeclaredPrintSystem::GetDefaultPrinter(DefaultPrinter& printer, uint32_t& dialogError)
{
    const std::string name = Printers().defaultPrinter;
    const std::optional<PrinterDecl> p = name.empty() ? std::nullopt : FindPrinter(name.c_str());
    if (!p) {
        dialogError = PDERR_NODEFAULTPRN;
        return false;
    }
    dialogError = 0;
    printer.device = p->name;
    printer.driver = p->driver;
    printer.port = p->port;
    printer.devmode = MergeDevMode(*p, nullptr);
    return true;
}

gdi::DeviceCaps DeclaredPrintSystem::CapsFor(const PrinterDecl& p, const DEVMODEA& s)
{
    SIZE paper{s.dmPaperWidth, s.dmPaperLength};
    RECT margins{0, 0, 0, 0};
    if (const PaperDecl* decl = p.FindPaper(s.dmPaperSize)) {
        paper = decl->size;
        margins = decl->margins;
    } else if (!p.papers.empty()) {
        margins = p.papers.front().margins; // a size of the caller's own: the first paper's margins
    }
    if (paper.cx <= 0 || paper.cy <= 0)
        paper = p.papers.empty() ? SIZE{2100, 2970} : p.papers.front().size;
    if (s.dmOrientation == DMORIENT_LANDSCAPE) {
        // Turned a quarter counter-clockwise: the left margin goes to the bottom.
        paper = {paper.cy, paper.cx};
        margins = {margins.top, margins.right, margins.bottom, margins.left};
    }
    const auto dots = [](int32_t tenths, int32_t dpi) {
        return static_cast<int32_t>((int64_t{tenths} * dpi + 127) / 254);
    };
    if (margins.left + margins.right >= paper.cx || margins.top + margins.bottom >= paper.cy)
        margins = {0, 0, 0, 0}; // a size of the caller's own smaller than the margins
    const SIZE physical{std::max(1, dots(paper.cx, p.dpiX)), std::max(1, dots(paper.cy, p.dpiY))};
    const POINT offset{dots(margins.left, p.dpiX), dots(margins.top, p.dpiY)};
    const int32_t width = std::max(1, physical.cx - offset.x - dots(margins.right, p.dpiX));
    const int32_t height = std::max(1, physical.cy - offset.y - dots(margins.bottom, p.dpiY));
    gdi::DeviceCaps caps = gdi::DeviceCaps::Printer(width, height, p.dpiX, p.dpiY, physical, offset);
    caps.technology = p.technology;
    caps.bitsPixel = p.color ? 24 : 1;
    return caps;
}

std::unique_ptr<gdi::DeviceContext> DeclaredPrintSystem::MakeContext(const char* device, const DEVMODEA* devmode,
                                                                     bool information)
{
    const std::optional<PrinterDecl> p = FindPrinter(device);
    if (!p) {
        win::SetLastError(ERROR_INVALID_PRINTER_NAME);
        return nullptr;
    }
    const std::vector<uint8_t> merged = MergeDevMode(*p, devmode);
    DEVMODEA settings;
    std::memcpy(&settings, merged.data(), sizeof settings);
    const gdi::DeviceCaps caps = CapsFor(*p, settings);
    if (information)
        return std::make_unique<gdi::InformationContext>(caps);
    ContextPrinter printer{p->name, p->charsPerInch, p->linesPerInch, p->rotatedExtents};
    return std::make_unique<PrinterContext>(caps, std::move(printer), m_spooler);
}

std::unique_ptr<gdi::DeviceContext> DeclaredPrintSystem::CreateDCA(const char*, const char* device, const char*,
                                                                   const DEVMODEA* devmode)
{
    return MakeContext(device, devmode, false);
}

std::unique_ptr<gdi::DeviceContext> DeclaredPrintSystem::CreateICA(const char*, const char* device, const char*,
                                                                   const DEVMODEA* devmode)
{
    return MakeContext(device, devmode, true);
}

} // namespace spool
