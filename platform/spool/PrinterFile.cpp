#include "platform/spool/PrinterFile.h"

#include <charconv>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/hostlibs/Xml.h"

namespace spool {

namespace {

// Limits past which a value is taken for damage rather than a printer's.
constexpr int64_t kMaxPaper = 32767;   // tenths of a millimetre, as a DEVMODE holds them
constexpr int64_t kMaxDpi = 4800;
constexpr int64_t kMaxCopies = 9999;
constexpr std::size_t kMaxNameLength = 220;

struct Failure {
    std::string text;
};

class Reader {
public:
    explicit Reader(const xml::Element& e, std::string where) : m_e(e), m_where(std::move(where)) {}

    std::string Text(std::string_view name, bool required, std::size_t maxLength = kMaxNameLength) const
    {
        const std::optional<std::string> v = m_e.Attribute(name);
        if (!v) {
            if (required)
                Fail(std::string("has no ") + std::string(name));
            return {};
        }
        if (v->size() > maxLength)
            Fail(std::string(name) + " is longer than " + std::to_string(maxLength) + " characters");
        return *v;
    }

    int64_t Int(std::string_view name, int64_t fallback, int64_t min, int64_t max) const
    {
        const std::optional<std::string> v = m_e.Attribute(name);
        if (!v)
            return fallback;
        return Parse(name, *v, min, max);
    }

    bool Bool(std::string_view name, bool fallback) const
    {
        const std::optional<std::string> v = m_e.Attribute(name);
        if (!v)
            return fallback;
        if (*v == "true" || *v == "1")
            return true;
        if (*v == "false" || *v == "0")
            return false;
        Fail(std::string(name) + " is \"" + *v + "\", not true or false");
        return fallback;
    }

    std::vector<int64_t> List(std::string_view name, int64_t min, int64_t max) const
    {
        std::vector<int64_t> values;
        const std::optional<std::string> v = m_e.Attribute(name);
        if (!v)
            return values;
        std::istringstream in(*v);
        std::string word;
        while (in >> word)
            values.push_back(Parse(name, word, min, max));
        return values;
    }

    [[noreturn]] void Fail(const std::string& what) const { throw Failure{m_where + " " + what}; }

private:
    int64_t Parse(std::string_view name, const std::string& text, int64_t min, int64_t max) const
    {
        int64_t value = 0;
        const char* first = text.data();
        const char* last = first + text.size();
        int base = 10;
        if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
            first += 2;
            base = 16;
        }
        const auto [end, ec] = std::from_chars(first, last, value, base);
        if (ec != std::errc() || end != last || first == last)
            Fail(std::string(name) + " is \"" + text + "\", not a number");
        if (value < min || value > max)
            Fail(std::string(name) + " is " + text + ", outside " + std::to_string(min) + " to " + std::to_string(max));
        return value;
    }

    xml::Element m_e;
    std::string m_where;
};

std::vector<uint8_t> ParseHex(const Reader& r, const std::string& text)
{
    std::vector<uint8_t> bytes;
    int high = -1;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            continue;
        int v;
        if (c >= '0' && c <= '9')
            v = c - '0';
        else if (c >= 'a' && c <= 'f')
            v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            v = c - 'A' + 10;
        else
            r.Fail("private part holds '" + std::string(1, c) + "', not a hexadecimal digit");
        if (high < 0) {
            high = v;
        } else {
            bytes.push_back(static_cast<uint8_t>(high << 4 | v));
            high = -1;
        }
        if (bytes.size() > kMaxPrivateSize)
            r.Fail("private part is longer than " + std::to_string(kMaxPrivateSize) + " bytes");
    }
    if (high >= 0)
        r.Fail("private part has an odd number of hexadecimal digits");
    return bytes;
}

PaperDecl ReadPaper(const xml::Element& e, const std::string& where)
{
    const Reader r(e, where);
    PaperDecl p;
    p.id = static_cast<int16_t>(r.Int("id", 0, 1, 32767));
    if (p.id == 0)
        r.Fail("has no id");
    p.name = r.Text("name", false, 63);
    p.size.cx = static_cast<int32_t>(r.Int("width", 0, 1, kMaxPaper));
    p.size.cy = static_cast<int32_t>(r.Int("height", 0, 1, kMaxPaper));
    if (p.size.cx == 0 || p.size.cy == 0)
        r.Fail("has no size");
    const std::vector<int64_t> m = r.List("margins", 0, kMaxPaper);
    if (!m.empty()) {
        if (m.size() != 4)
            r.Fail("margins need four values (left, top, right, bottom)");
        p.margins = {static_cast<int32_t>(m[0]), static_cast<int32_t>(m[1]), static_cast<int32_t>(m[2]),
                     static_cast<int32_t>(m[3])};
        if (m[0] + m[2] >= p.size.cx || m[1] + m[3] >= p.size.cy)
            r.Fail("margins leave nothing of the paper");
    }
    return p;
}

FormDecl ReadForm(const xml::Element& e, const std::string& where)
{
    const Reader r(e, where);
    FormDecl f;
    f.name = r.Text("name", true, 63);
    f.size.cx = static_cast<int32_t>(r.Int("width", 0, 1, kMaxPaper));
    f.size.cy = static_cast<int32_t>(r.Int("height", 0, 1, kMaxPaper));
    if (f.size.cx == 0 || f.size.cy == 0)
        r.Fail("has no size");
    f.builtin = r.Bool("builtin", false);
    return f;
}

void ReadDevMode(const xml::Element& e, const std::string& where, PrinterDecl& p)
{
    const Reader r(e, where);
    DEVMODEA& d = p.defaults;
    d.dmOrientation = static_cast<int16_t>(r.Int("orientation", DMORIENT_PORTRAIT, 1, 2));
    d.dmPaperSize = static_cast<int16_t>(r.Int("paper", 0, 1, 32767));
    if (d.dmPaperSize != 0 && !p.FindPaper(d.dmPaperSize))
        r.Fail("names paper " + std::to_string(d.dmPaperSize) + ", which the printer does not declare");
    d.dmCopies = static_cast<int16_t>(r.Int("copies", 1, 1, p.maxCopies));
    d.dmDuplex = static_cast<int16_t>(r.Int("duplex", DMDUP_SIMPLEX, 1, 3));
    if (d.dmDuplex != DMDUP_SIMPLEX && !p.duplex)
        r.Fail("asks for duplex on a printer without duplex");
    d.dmCollate = static_cast<int16_t>(r.Int("collate", 0, 0, 1));
    if (d.dmCollate && !p.collate)
        r.Fail("asks for collation on a printer that does not collate");
    d.dmColor = static_cast<int16_t>(r.Int("color", 1, 1, 2));
    d.dmDefaultSource = static_cast<int16_t>(r.Int("source", 7, 1, 32767));
    d.dmScale = static_cast<int16_t>(r.Int("scale", 100, 1, 1000));
    if (const xml::Element priv = e.Child("private")) {
        const Reader pr(priv, where + " private part");
        p.privatePart = ParseHex(pr, pr.Text("bytes", true, 2 * kMaxPrivateSize + 1024));
        if (const std::optional<std::string> why =
                CheckPrivatePart(p.privatePart.data(), p.privatePart.size(), p.driverVersion))
            r.Fail(*why);
    }
}

PrinterDecl ReadPrinter(const xml::Element& e, int index)
{
    const std::string where = "printer " + std::to_string(index + 1);
    const Reader r(e, where);
    PrinterDecl p;
    p.name = r.Text("name", true);
    if (p.name.empty())
        r.Fail("has an empty name");
    const std::string named = where + " (\"" + p.name + "\")";
    const Reader n(e, named);
    p.port = n.Text("port", false);
    p.driver = n.Text("driver", true);
    p.driverVersion = static_cast<uint16_t>(n.Int("driverVersion", 0x0100, 0, 0xFFFF));
    const std::string technology = n.Text("technology", false);
    if (technology.empty() || technology == "raster")
        p.technology = DT_RASPRINTER;
    else if (technology == "charstream")
        p.technology = DT_CHARSTREAM;
    else if (technology == "plotter")
        p.technology = DT_PLOTTER;
    else
        n.Fail("technology is \"" + technology + "\", not raster, charstream or plotter");
    p.dpiX = static_cast<int32_t>(n.Int("dpi", 300, 1, kMaxDpi));
    p.dpiY = static_cast<int32_t>(n.Int("dpiY", p.dpiX, 1, kMaxDpi));
    p.charsPerInch = static_cast<int32_t>(n.Int("cpi", 10, 1, 100));
    p.linesPerInch = static_cast<int32_t>(n.Int("lpi", 6, 1, 100));
    if (p.dpiX < p.charsPerInch || p.dpiY < p.linesPerInch)
        n.Fail("has a character cell smaller than a dot");
    p.maxCopies = static_cast<int32_t>(n.Int("maxCopies", 1, 1, kMaxCopies));
    p.duplex = n.Bool("duplex", false);
    p.collate = n.Bool("collate", false);
    p.emf = n.Bool("emf", true);
    p.color = n.Bool("color", false);
    p.rotatedExtents = n.Bool("rotatedExtents", false);
    const std::vector<int64_t> nup = n.List("nup", 1, 100);
    if (!nup.empty())
        p.pagesPerSheet.assign(nup.begin(), nup.end());
    std::set<int16_t> ids;
    for (const xml::Element& child : e.Children()) {
        const std::string name = child.Name();
        if (name == "paper") {
            p.papers.push_back(ReadPaper(child, named + " paper " + std::to_string(p.papers.size() + 1)));
            if (!ids.insert(p.papers.back().id).second)
                n.Fail("declares paper " + std::to_string(p.papers.back().id) + " twice");
        } else if (name == "form") {
            p.forms.push_back(ReadForm(child, named + " form " + std::to_string(p.forms.size() + 1)));
        } else if (name != "devmode") {
            n.Fail("holds an unknown element <" + name + ">");
        }
    }
    if (p.papers.empty())
        n.Fail("declares no paper");
    if (const xml::Element devmode = e.Child("devmode"))
        ReadDevMode(devmode, named + " devmode", p);
    CompleteDefaults(p);
    return p;
}

} // namespace

std::optional<PrinterSet> ParsePrinterFile(std::string_view text, std::string& error)
{
    xml::Document doc;
    if (!doc.Parse(text)) {
        error = "the printers file is not well-formed XML";
        return std::nullopt;
    }
    const xml::Element root = doc.Root();
    if (!root || root.Name() != "printers") {
        error = "the printers file has no <printers> element";
        return std::nullopt;
    }
    try {
        PrinterSet set;
        int index = 0;
        for (const xml::Element& e : root.Children()) {
            if (e.Name() != "printer")
                throw Failure{"the printers file holds an unknown element <" + e.Name() + ">"};
            set.printers.push_back(ReadPrinter(e, index++));
            for (std::size_t i = 0; i + 1 < set.printers.size(); ++i)
                if (set.printers[i].name == set.printers.back().name)
                    throw Failure{"printer \"" + set.printers.back().name + "\" is declared twice"};
        }
        set.defaultPrinter = Reader(root, "the printers file").Text("default", false);
        if (!set.defaultPrinter.empty()) {
            bool found = false;
            for (const PrinterDecl& p : set.printers)
                found = found || p.name == set.defaultPrinter;
            if (!found)
                throw Failure{"the default printer \"" + set.defaultPrinter + "\" is not declared"};
        }
        return set;
    } catch (const Failure& f) {
        error = f.text;
        return std::nullopt;
    }
}

std::optional<PrinterSet> ReadPrinterFile(const std::string& path, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "the printers file " + path + " cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::optional<PrinterSet> set = ParsePrinterFile(text.str(), error);
    if (!set)
        error = path + ": " + error;
    return set;
}

} // namespace spool
