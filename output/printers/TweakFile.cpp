#include "output/printers/TweakFile.h"

#include <charconv>
#include <cmath>

#include "foundation/containers/PTableau.h"
#include "foundation/numbers/NumberText.h"
#include "platform/hostlibs/Xml.h"

namespace {

constexpr const char* kCapNames[kDriverCapsCount] = {
    "DontUseDriverForEMF", "DontPrintEMF", "RotateExtent",    "NoDuplex",        "NoCollate", "NoNup",
    "UseFaxProtocol",      "UseConvProtocol", "IsCharPrinter", "DontHandlePaper", "IsAmyuni",
};

bool SameName(const std::string& a, const char* b) { return Chaine(a.c_str()).EqualsNoCase(b); }

// A boolean as the values of the tools library read it: "true", "false" (any case) or a
// whole decimal number.
std::optional<bool> ParseBool(const std::string& text)
{
    const Chaine value(text.c_str());
    if (value.EqualsNoCase("true"))
        return true;
    if (value.EqualsNoCase("false"))
        return false;
    long long number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return number != 0;
}

std::string Quote(const std::string& text) { return "\"" + text + "\""; }

} // namespace

const char* TweakFile::CapName(unsigned bit) { return bit < kDriverCapsCount ? kCapNames[bit] : ""; }

bool TweakFile::Parse(std::string_view text, PrinterTweaks& tweaks, std::vector<std::string>& problems)
{
    tweaks = PrinterTweaks{};
    if (text.size() > kMaxFileSize) {
        problems.push_back("the file is larger than a tweak file can be");
        return false;
    }
    xml::Document document;
    if (!document.Parse(text)) {
        problems.push_back("the file is not well-formed XML, or declares a DTD");
        return false;
    }
    const xml::Element root = document.Root();
    if (!root || !SameName(root.Name(), "tweaks")) {
        problems.push_back("the root element is not \"tweaks\"");
        return false;
    }
    for (const xml::Element& tweak : root.Children()) {
        if (!SameName(tweak.Name(), "tweak")) {
            problems.push_back("element " + Quote(tweak.Name()) + " ignored");
            continue;
        }
        const std::optional<std::string> name = tweak.Attribute("name");
        const std::optional<std::string> val = tweak.Attribute("val");
        if (!name || !val) {
            problems.push_back("a tweak without a name or a value ignored");
            continue;
        }
        bool known = false;
        // The first element of a name counts, as the reader of single values does.
        for (unsigned bit = 0; bit < kDriverCapsCount && !known; ++bit) {
            if (!SameName(*name, kCapNames[bit]))
                continue;
            known = true;
            if (tweaks.caps[bit])
                continue;
            const std::optional<bool> value = ParseBool(*val);
            if (value)
                tweaks.caps[bit] = value;
            else
                problems.push_back("tweak " + Quote(*name) + " has the value " + Quote(*val) + ", not a boolean");
        }
        const struct {
            const char* name;
            std::optional<Chaine>* slot;
        } texts[] = {{"FaxProtocol", &tweaks.faxProtocol},
                     {"ConvProtocols", &tweaks.convProtocols},
                     {"OffsetCorrect", &tweaks.offsetCorrect},
                     {"SizeCorrect", &tweaks.sizeCorrect}};
        for (const auto& t : texts) {
            if (known || !SameName(*name, t.name))
                continue;
            known = true;
            if (!*t.slot)
                *t.slot = Chaine(val->c_str());
        }
        if (!known)
            problems.push_back("unknown tweak " + Quote(*name) + " ignored");
    }
    return true;
}

std::string TweakFile::Write(const PrinterTweaks& tweaks)
{
    xml::Document document;
    xml::Element root = document.CreateRoot("tweaks");
    const auto add = [&root](const char* name, const Chaine& value) {
        xml::Element tweak = root.AppendChild("tweak");
        tweak.SetAttribute("name", name);
        tweak.SetAttribute("val", std::string_view(value.GetString(), static_cast<std::size_t>(value.GetLength())));
    };
    for (unsigned bit = 0; bit < kDriverCapsCount; ++bit)
        add(kCapNames[bit], tweaks.caps[bit].value_or(false) ? "true" : "false");
    add("FaxProtocol", tweaks.faxProtocol.value_or(Chaine()));
    add("ConvProtocols", tweaks.convProtocols.value_or(Chaine()));
    add("OffsetCorrect", tweaks.offsetCorrect.value_or(FormatPair(0.0, 0.0)));
    add("SizeCorrect", tweaks.sizeCorrect.value_or(FormatPair(1.0, 1.0)));
    return "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n" + root.WriteCompact() + "\r\n";
}

Chaine TweakFile::FormatPair(double a, double b)
{
    char text[128];
    char* p = std::to_chars(text, text + 60, a, std::chars_format::fixed, 6).ptr;
    *p++ = ';';
    p = std::to_chars(p, text + sizeof text - 1, b, std::chars_format::fixed, 6).ptr;
    return Chaine(text, static_cast<int>(p - text));
}

std::optional<std::pair<double, double>> TweakFile::ParsePair(const Chaine& text)
{
    double values[2];
    for (int i = 0; i < 2; ++i) {
        Chaine field = text.GetField(';', i);
        field.TrimLeftChar(' ').TrimRightChar(' ');
        const char* end = nullptr;
        values[i] = ParseDouble(field.GetString(), &end);
        if (field.IsEmpty() || !end || *end != 0 || !std::isfinite(values[i]))
            return std::nullopt;
    }
    if (text.Split(';').Size() != 2)
        return std::nullopt;
    return std::make_pair(values[0], values[1]);
}
