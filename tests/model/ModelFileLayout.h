#pragma once
// Model file texts for tests and fuzz loops, written field by field in the layout each file
// version has: the header lines, sheet and section blocks, the maps and the block trailer,
// and the object lines of the common kinds.
#include <cstdint>
#include <string>
#include <vector>

namespace modeltext {

// Fields joined by TAB, then CR LF.
inline std::string Line(const std::vector<std::string>& fields)
{
    std::string s;
    for (std::size_t i = 0; i < fields.size(); ++i)
        s += (i ? "\t" : "") + fields[i];
    return s + "\r\n";
}

// The header values a test may change; every other value is fixed and distinct.
struct Header {
    std::string width = "800";
    std::string orientation = "1";
    std::string paper = "9";
    std::string customWidth = "0";
    std::string customHeight = "0";
    std::string resolution = "96";
    std::string labelFlag = "0";
    std::string labelColumns = "0";
    std::string labelRows = "0";
    std::vector<std::string> labelWords = {"0", "0", "0", "0", "0", "0", "0"};
    std::string sortTag = "@<zttag><sortattributes><sort><action code=\"1\"/><key><variable pos=\"0\" "
                          "ddf=\"Fam.Key\"/></key></sort></sortattributes></zttag>@\r\n";
};

// Lines 1 to 14 of a file of version v: family "Fam", name "Name", header value 77, country
// "CH" and language 4108, page height 1000, page-section flag 1, header words 5 and 6,
// trailer words 8 and 9, margins 10 to 13, extension pair 3 and 4, resolution 96, the
// for-preview flag 1, the flags 0, 0, 0, 21, 22, 23, model id 42.
inline std::string HeaderText(int v, const Header& h = {})
{
    std::string s = "NUVZTAB\r\n";
    s += v == 1 ? Line({"Fam", "Name"}) : Line({std::to_string(v), "Fam", "Name"});
    std::vector<std::string> line3;
    if (v >= 21)
        line3.push_back("77");
    if (v >= 27) {
        line3.push_back("CH");
        line3.push_back("4108");
    }
    for (const std::string& f : {h.width, std::string("1000"), h.labelColumns, h.labelRows, std::string("1"),
                                 std::string("5"), std::string("6"), h.labelFlag, std::string("8"), std::string("9")})
        line3.push_back(f);
    s += Line(line3);
    if (v >= 30)
        s += "@<zttag><muid id=\"42\"/></zttag>@\r\n";
    if (v >= 26)
        s += "@Note@\r\n";
    s += Line({"10", "11", "12", "13"});
    std::vector<std::string> line7;
    if (v >= 7)
        line7.push_back(h.orientation);
    if (v >= 18)
        line7.push_back(h.paper);
    s += Line(line7);
    s += Line({h.customWidth, h.customHeight});
    if (v >= 30)
        s += Line({"3", "4"});
    s += Line({h.resolution, h.resolution});
    s += Line(h.labelWords);
    if (v >= 8)
        s += Line({"1"});
    if (v >= 14)
        s += Line({"0", "0", "0", "21", "22", "23"});
    if (v >= 30)
        s += h.sortTag;
    return s;
}

// A section block: its name, its object lines as given, height 50, value 7, words 1 to 5
// set to 1 to 5, printed, page break -1 where the version has one.
inline std::string SectionText(int v, const std::string& name, const std::vector<std::string>& objects = {},
                               const std::vector<std::string>& fields = {}, const std::string& link = "")
{
    std::string s = ">" + name + ":\r\n";
    if (v >= 12)
        s += "+" + link + "\r\n";
    s += std::to_string(objects.size()) + "\r\n";
    for (const std::string& o : objects)
        s += o;
    s += "3\t4\t";
    if (v >= 24)
        s += "-1\t";
    s += "5\t7\t50\t1\t2\t1\t\r\n";
    s += std::to_string(fields.size()) + "\r\n";
    if (!fields.empty())
        s += Line(fields);
    return s + "\r\n\r\n";
}

inline std::string SheetText(const std::vector<std::string>& sections, const std::vector<std::string>& globals = {})
{
    std::string s = std::to_string(sections.size()) + "\r\n\r\n\r\n";
    for (const std::string& section : sections)
        s += section;
    s += std::to_string(globals.size()) + "\r\n";
    for (const std::string& g : globals)
        s += g;
    return s;
}

// The map lines of a version: none up to 9; from 10 the section map (with its count from
// 11) and the wall map (with its count from 11).
inline std::string MapsText(int v, const std::vector<int>& sectionMap, const std::vector<int>& wallMap = {0, 1, 2})
{
    if (v <= 9)
        return "";
    std::string s = "\r\n";
    if (v >= 11)
        s += std::to_string(sectionMap.size()) + "\t";
    for (int e : sectionMap)
        s += std::to_string(e) + "\t";
    s += "\r\n";
    if (v >= 11)
        s += "3\t";
    for (int e : wallMap)
        s += std::to_string(e) + "\t";
    return s;
}

inline std::string TrailerText(const std::vector<std::string>& blocks = {})
{
    std::string s = "\r\n\r\n<Bin>:\r\n";
    for (const std::string& b : blocks)
        s += std::to_string(b.size()) + "\r\n" + b;
    return s;
}

// A whole file of version v: the header, the page sheet of the given sections (identity
// map), an empty wall sheet, the trailer.
inline std::string FileText(int v, const std::vector<std::string>& sections, const std::vector<std::string>& globals = {},
                            const std::vector<std::string>& blocks = {}, const Header& h = {},
                            const std::string& printVars = "0\r\n")
{
    std::vector<int> identity;
    for (std::size_t i = 0; i < sections.size(); ++i)
        identity.push_back(static_cast<int>(i));
    return HeaderText(v, h) + (v >= 22 ? printVars : "") + SheetText(sections, globals) + SheetText({})
           + MapsText(v, identity) + TrailerText(blocks);
}

// The smallest enhanced metafile: a header record and an end record.
inline std::string MinimalEmf()
{
    std::string b(108, '\0');
    const auto put = [&](std::size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = static_cast<char>(v >> (8 * i));
    };
    put(0, 1);
    put(4, 88);
    put(40, 0x464D4520);
    put(44, 0x10000);
    put(48, 108);
    put(52, 2);
    put(88, 14);
    put(92, 20);
    put(104, 20);
    return b;
}

// A tail with no attribute record, in the form of version v.
inline std::string Tail(int v, const std::string& option = "1", const std::string& fit = "0")
{
    std::string s;
    if (v >= 14)
        s += option + "\t";
    if (v >= 16)
        s += fit + "\t";
    s += "[\t0\t0\t0\t0\t0\t";
    if (v >= 23)
        s += "0\t";
    return s + "]\r\n";
}

// A tail with only a font record of the given fields.
inline std::string FontTail(int v, const std::string& fontFields)
{
    std::string s = v >= 14 ? "1\t" : "";
    if (v >= 16)
        s += "0\t";
    s += "[\t0\t0\t1\t" + fontFields + "0\t0\t";
    if (v >= 23)
        s += "0\t";
    return s + "]\r\n";
}

// "<LocRect>" and the rectangle 1, 2, 30, 40 of version v, with reference size 60 x 80 from
// version 4 and the note "n" from 26.
inline std::string Rect(int v)
{
    std::string s = "<LocRect>\t1\t2\t30\t40\t";
    if (v >= 4)
        s += "60\t80\t";
    if (v >= 26)
        s += "@n@\t";
    return s;
}

inline std::string TextObject(int v, const std::string& tail) { return "\t<LocText>\t@t@\t" + Rect(v) + tail; }
inline std::string LineObject(int v) { return "\t<LocLine>\t1\t2\t3\t4\t" + Tail(v); }

// An old field object (before version 22) on rubric "Rub", variable "Var", field name
// `name` (read from 13), definition "def", texts "A" (read from 15) and ">B", the given
// kind, flag values 3 and 4, field options 11 and 12 (the second read from 5).
inline std::string OldField(int v, const std::string& kind, const std::string& name = "Lines[]",
                            const std::string& rubric = "Rub")
{
    std::string s = "\t<LocChamp>\t" + rubric + "\tVar\t";
    if (v >= 13)
        s += name + "\t";
    if (v >= 20)
        s += "x1\tx2\tx3\t";
    s += "@def@\t";
    if (v >= 15)
        s += "@A@\t";
    s += "@>B@\t" + kind + "\t3\t11\t4\t";
    if (v >= 5)
        s += "12\t";
    return s + "X\tY\t@t@\t" + Rect(v) + Tail(v);
}

// A field object from version 22: field options 11 to 14 as the version has them.
inline std::string FieldObject(int v, const std::string& name)
{
    std::string s = "\t<LocChamp>\t" + name + "\t8\t4294967295\t11\t12\t";
    if (v >= 25)
        s += "13\t";
    if (v >= 29)
        s += "14\t";
    return s + "<LocText>\t@t@\t" + Rect(v) + Tail(v);
}

} // namespace modeltext
