// Reading and writing model files: the first line and the version, section names, field
// indexes, attribute flags, header-only reads, the writer's versions and conversions, the
// data blocks, and files that are cut short or damaged.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "model/document/Modele.h"
#include "model/file/ModelFile.h"
#include "model/file/ObjectLines.h"
#include "model/objects/ObjLocRemplacable.h"
#include "platform/archive/File.h"
#include "tests/model/ModelFileText.h"
#include "tests/support/ScratchFolder.h"

namespace {

using namespace modeltext;

const char kSampleName[] = "Factures # Standard.zmd";

std::string SampleBytes()
{
    std::ifstream in(std::string(NUV_SAMPLES) + "/" + kSampleName, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

std::string LineObject(const char* x = "100") { return std::string("\t<LocLine>\t") + x + "\t2\t30\t4\t1\t0\t[\t0\t0\t0\t0\t0\t0\t]\r\n"; }

TEST(ModeleFileRead, FirstLineAndVersion)
{
    const std::string v30 = FileText(30, {SectionText(30, "Body")});
    const std::string v2 = FileText(2, {SectionText(2, "Body")}).substr(9);   // without "NUVZTAB"
    struct Case {
        std::string text;
        uint32_t flags;
        int result;
        const char* intent;
    } cases[] = {
        {v30, 0, 1, "the current version"},
        {v30, Modele::kReadFirstLineRequired, 1, "with its first line"},
        {v2, 0, 1, "a file may start with its version"},
        {v2, Modele::kReadFirstLineRequired, 0, "unless the first line is required"},
        {Replaced(v30, "30\tFam", "31\tFam"), 0, 0, "a later version is refused"},
        {Replaced(v30, "30\tFam", "18446744073709551646\tFam"), 0, 0, "however large"},
    };
    for (const Case& c : cases) {
        Modele m;
        EXPECT_EQ(Read(m, c.text, c.flags), c.result) << c.intent;
        if (c.result) {
            EXPECT_EQ(std::string(m.name), "Name") << c.intent;
        }
    }
}

TEST(ModeleFileRead, SectionNamesLoseTheirMarks)
{
    struct Case {
        const char* field;
        const char* name;
        const char* intent;
    } cases[] = {
        {">Body:", "Body", "as written"},
        {">>Body:", "Body", "a doubled '>' goes too"},
        {">:", "", "an empty name"},
        {">", "", "a name field too short for its marks"},
    };
    for (const Case& c : cases) {
        Modele m;
        const std::string text = FileText(30, {Replaced(SectionText(30, "X"), ">X:", c.field)});
        ASSERT_EQ(Read(m, text), 1) << c.intent;
        EXPECT_EQ(std::string(m.pageSheet->sections[0]->name), c.name) << c.intent;
    }
    Modele m;
    m.pageSheet->sections.Add(std::make_unique<Section>());
    m.pageSheet->sections[0]->name = "Body";
    EXPECT_NE(Written(m).find("\r\n\r\n\r\n>Body:\r\n+\r\n0\r\n"), std::string::npos);
}

TEST(ModeleFileRead, FieldIndexRewrite)
{
    struct Case {
        const char* name;
        const char* rewritten;
        const char* intent;
    } cases[] = {
        {"Lines[]", "Lines[0]", "an empty index is the first"},
        {"Lines[2][]", "Lines[2]", "the last index stays"},
        {"Lines[x][]", "Lines[0]", "an index that is no number is the first"},
        {"Lines[2]", "Lines[2]", "a name without [] is kept"},
        {"Client.Name", "Client.Name", "a name without index is kept"},
        {"[]", "[0]", "nothing but the empty index"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(RewriteFieldIndex(c.name)), c.rewritten) << c.intent;
}

TEST(ModeleFileRead, OnlyExactlyOneAnnouncesAnAttribute)
{
    // The border flag, then a whole border record that is read only when the flag counts.
    struct Case {
        const char* flag;
        bool border;
    } cases[] = {{"1", true}, {"1 ", false}, {"01", false}, {"", false}};
    for (const Case& c : cases) {
        const std::string object = std::string("\t<LocLine>\t1\t2\t3\t4\t1\t0\t[\t0\t") + c.flag
                                   + (c.border ? "\t0\t2\t255\t0\t20\t20\t" : "\t") + "0\t0\t0\t]\r\n";
        Modele m;
        ASSERT_EQ(Read(m, FileText(22, {SectionText(22, "Body", {object})})), 1) << '"' << c.flag << '"';
        const ObjLocBase* line = m.pageSheet->sections[0]->objects[0];
        ASSERT_TRUE(line);
        EXPECT_EQ(line->border != nullptr, c.border) << '"' << c.flag << '"';
        EXPECT_FALSE(line->font);
    }
}

TEST(ModeleFileRead, HeaderOnly)
{
    const std::string sample = SampleBytes();
    Modele m;
    ASSERT_EQ(Read(m, sample, Modele::kReadHeaderOnly), 1);
    EXPECT_EQ(m.headerOnly, 1u);
    EXPECT_EQ(m.modelId, 1234567890123456789u);
    EXPECT_EQ(m.sortAttribute.Variables().Size(), 2u);
    EXPECT_EQ(m.level, 0u);
    EXPECT_TRUE(m.pageSheet->sections.IsEmpty());
    EXPECT_TRUE(m.printVars.IsEmpty());
    EXPECT_TRUE(m.sectionMap.IsEmpty());

    // A text that ends within the header has only part of it.
    const std::size_t sortTag = sample.find("@<zttag><sortattributes>");
    for (const std::size_t cut : {std::size_t{100}, sortTag + 20, sortTag}) {
        Modele part;
        EXPECT_EQ(Read(part, sample.substr(0, cut), Modele::kReadHeaderOnly), 0) << cut;
    }
}

TEST(ModeleFileRead, LoadsTheWholeHeaderWhateverTheAnnotation)
{
    ScratchFolder folder;
    const std::string annotation(3000, 'a');
    const std::string text = Replaced(FileText(30, {SectionText(30, "Body")}), "@Note@", "@" + annotation + "@");
    folder.Write("long.zmd", text);
    Modele m;
    ASSERT_TRUE(LoadModelFile(folder.Windows("long.zmd"), m, Modele::kReadHeaderOnly));
    EXPECT_EQ(m.annotation.GetLength(), 3000);
    EXPECT_EQ(m.modelId, 42u);
    EXPECT_EQ(m.level, 23u);
    EXPECT_EQ(m.sortAttribute.Variables().Size(), 1u);

    Modele whole;
    ASSERT_TRUE(LoadModelFile(folder.Windows("long.zmd"), whole, 0));
    EXPECT_EQ(whole.pageSheet->sections.Size(), 1u);
    folder.Write("short.zmd", text.substr(0, 2000));
    Modele cut;
    EXPECT_FALSE(LoadModelFile(folder.Windows("short.zmd"), cut, Modele::kReadHeaderOnly));
    EXPECT_FALSE(LoadModelFile(folder.Windows("none.zmd"), cut, 0));
}

TEST(ModeleFileWrite, OnlyVersionsThatReadBack)
{
    const std::string sample = SampleBytes();
    for (int v = -1; v <= 31; ++v) {
        Modele m;
        ASSERT_EQ(Read(m, sample), 1);
        if (v > 0 && v < 23)
            m.headerValue = 0;   // not kept by those versions
        CMemFile file;
        const bool writable = v == 0 || v == 22 || (v >= 24 && v <= 30);
        ASSERT_EQ(m.Write(file, 0, 0, v), writable) << v;
        if (!writable) {
            EXPECT_EQ(file.GetLength(), 0u) << v;
            continue;
        }
        // What a version holds comes back, and writes again the same.
        const std::string once(file.Bytes().begin(), file.Bytes().end());
        Modele again;
        ASSERT_EQ(Read(again, once), 1) << v;
        EXPECT_EQ(again.pageSheet->sections.Size(), 11u) << v;
        EXPECT_EQ(again.pageSheet->globals.Size(), 2u) << v;
        EXPECT_EQ(again.printVars.Size(), 2u) << v;
        EXPECT_EQ(again.pageSheet->sections[6]->objects.Size(), 2u) << v;
        EXPECT_EQ(Written(again, v), once) << v;
    }
}

TEST(ModeleFileWrite, HorizontalShift)
{
    Modele m;
    ASSERT_EQ(Read(m, FileText(30, {SectionText(30, "Body", {LineObject("100"), LineObject("5")})},
                             {"<GlobRect>\t50\t300\t3\t4\t0\t0\t@@\t0\t0\t1\t0\t[\t0\t0\t0\t0\t0\t0\t]\r\n",
                              "<GlobLineVert>\t60\t1\t2\t0\t0\t1\t0\t[\t0\t0\t0\t0\t0\t0\t]\r\n"})),
              1);
    Modele shifted;
    ASSERT_EQ(Read(shifted, Written(m, 30, 20)), 1);
    const auto* line = dynamic_cast<const ObjLocLine*>(shifted.pageSheet->sections[0]->objects[0]);
    const auto* near = dynamic_cast<const ObjLocLine*>(shifted.pageSheet->sections[0]->objects[1]);
    const auto* rect = dynamic_cast<const ObjGlobRect*>(shifted.pageSheet->globals[0]);
    const auto* vertical = dynamic_cast<const ObjGlobLineVert*>(shifted.pageSheet->globals[1]);
    ASSERT_TRUE(line && near && rect && vertical);
    EXPECT_EQ(line->x, 80);
    EXPECT_EQ(line->width, 30);
    EXPECT_EQ(near->x, 0) << "a shift past the left edge stops at 0";
    EXPECT_EQ(rect->left, 30);
    EXPECT_EQ(rect->right, 280);
    EXPECT_EQ(vertical->x, 40);
    // The model itself keeps its coordinates.
    EXPECT_EQ(dynamic_cast<const ObjLocLine*>(m.pageSheet->sections[0]->objects[0])->x, 100);
}

TEST(ModeleFileWrite, PicturesAreWrittenHollowWithoutBorder)
{
    Modele m;
    auto section = std::make_unique<Section>();
    auto bitmap = std::make_unique<ObjLocBitmap>();
    bitmap->border = std::make_unique<contourClass>(1);   // solid
    bitmap->fill = std::make_unique<motifClass>(0);       // solid white
    bitmap->bitmap = std::make_unique<sys::GlobalBlock>("DIB", 3);
    ObjLocBitmap* kept = bitmap.get();
    section->objects.Add(std::move(bitmap));
    section->objects.Add(std::make_unique<ObjLocImage>());   // no attributes, no picture
    m.pageSheet->sections.Add(std::move(section));

    Modele back;
    ASSERT_EQ(Read(back, Written(m)), 1);
    for (const Modele* model : {&m, &back}) {
        for (unsigned i = 0; i < 2; ++i) {
            const ObjLocBase* o = model->pageSheet->sections[0]->objects[i];
            ASSERT_TRUE(o->fill && o->border);
            EXPECT_EQ(o->fill->style, motifClass::kHollow);
            EXPECT_EQ(o->fill->colour, 0u);
            EXPECT_EQ(o->border->style, contourClass::kNoLine);
            EXPECT_EQ(o->border->widthX, 1u);
            EXPECT_EQ(o->border->colour, 0u);
        }
    }
    EXPECT_EQ(kept->fill->style, motifClass::kHollow);
    const auto* bitmapBack = dynamic_cast<const ObjLocBitmap*>(back.pageSheet->sections[0]->objects[0]);
    ASSERT_TRUE(bitmapBack && bitmapBack->bitmap);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bitmapBack->bitmap->Lock()), 3), "DIB");
}

TEST(ModeleFileWrite, BlocksStayInStep)
{
    // An image without a picture still takes its place among the blocks.
    const std::string emf = MinimalEmf();
    Modele m;
    auto section = std::make_unique<Section>();
    section->objects.Add(std::make_unique<ObjLocImage>());
    auto image = std::make_unique<ObjLocImage>();
    image->picture = gdi::EnhMetaFile::FromBits(emf.data(), emf.size());
    ASSERT_TRUE(image->picture);
    section->objects.Add(std::move(image));
    auto rtf = std::make_unique<ObjLocRtf>();
    const std::string rich = "{\\rtf1 ${Facture.Numero}\\par\r\n}";
    rtf->richText = std::make_unique<sys::GlobalBlock>(rich.data(), rich.size());
    section->objects.Add(std::move(rtf));
    auto bitmap = std::make_unique<ObjLocBitmap>();
    bitmap->bitmap = std::make_unique<sys::GlobalBlock>("\r\n\0\r\n", 5);
    section->objects.Add(std::move(bitmap));
    m.pageSheet->sections.Add(std::move(section));

    const std::string written = Written(m);
    EXPECT_NE(written.find("3\t0\t1\t2\t\r\n\r\n<Bin>:\r\n0\r\n108\r\n"), std::string::npos)
        << "the wall map ends without a line end; the blocks follow the trailer in object order";
    Modele back;
    ASSERT_EQ(Read(back, written), 1);
    const ObjLocArray& objects = back.pageSheet->sections[0]->objects;
    EXPECT_FALSE(dynamic_cast<const ObjLocImage*>(objects[0])->picture);
    const auto* picture = dynamic_cast<const ObjLocImage*>(objects[1]);
    ASSERT_TRUE(picture->picture);
    EXPECT_EQ(std::string(picture->picture->Bits().begin(), picture->picture->Bits().end()), emf);
    EXPECT_EQ(std::string(dynamic_cast<const ObjLocRtf*>(objects[2])->RichText()), rich);
    const auto* bits = dynamic_cast<const ObjLocBitmap*>(objects[3]);
    ASSERT_TRUE(bits->bitmap);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bits->bitmap->Lock()), 5), std::string("\r\n\0\r\n", 5));
    EXPECT_EQ(Written(back), written);
}

TEST(ModeleFileWrite, FieldObjectsBeforeVersion29)
{
    Modele m;
    auto section = std::make_unique<Section>();
    auto field = std::make_unique<ObjLocChamp>();
    field->fieldName = "Client.Name";
    field->fieldOption4 = 1;
    section->objects.Add(std::move(field));
    auto plain = std::make_unique<ObjLocChamp>();
    plain->fieldName = "Client.City";
    plain->fieldOption3 = 3;
    section->objects.Add(std::move(plain));
    m.pageSheet->sections.Add(std::move(section));

    Modele at28;
    ASSERT_EQ(Read(at28, Written(m, 28)), 1);
    const ObjLocArray& objects = at28.pageSheet->sections[0]->objects;
    ASSERT_EQ(objects[0]->GetKind(), kKindLocText) << "a field with option 4 goes as a text";
    EXPECT_EQ(std::string(dynamic_cast<const ObjLocText*>(objects[0])->text), "Name");
    ASSERT_EQ(objects[1]->GetKind(), kKindLocChamp) << "without option 4 it stays a field";
    EXPECT_EQ(dynamic_cast<const ObjLocChamp*>(objects[1])->fieldOption3, 3u);
    EXPECT_TRUE(dynamic_cast<const ObjLocChamp*>(m.pageSheet->sections[0]->objects[0])->text.IsEmpty());

    Modele at29;
    ASSERT_EQ(Read(at29, Written(m, 29)), 1);
    const auto* kept = dynamic_cast<const ObjLocChamp*>(at29.pageSheet->sections[0]->objects[0]);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->fieldOption4, 1u);
}

TEST(ModeleFileWrite, ChartsBeforeVersion24AreRectangles)
{
    Modele m;
    auto section = std::make_unique<Section>();
    auto chart = std::make_unique<ObjLocChart>();
    chart->chartName = "Ventes@2024";
    chart->chart = std::make_unique<chartClass>();
    section->objects.Add(std::move(chart));
    m.pageSheet->sections.Add(std::move(section));
    Modele at22;
    ASSERT_EQ(Read(at22, Written(m, 22)), 1);
    const ObjLocBase* o = at22.pageSheet->sections[0]->objects[0];
    EXPECT_EQ(o->GetKind(), kKindLocRect);
    EXPECT_FALSE(o->chart);
    Modele at24;
    ASSERT_EQ(Read(at24, Written(m, 24)), 1);
    const auto* named = dynamic_cast<const ObjLocChart*>(at24.pageSheet->sections[0]->objects[0]);
    ASSERT_TRUE(named);
    EXPECT_EQ(std::string(named->chartName), "Ventes@2024") << "an '@' in the chart name reads back";
    EXPECT_TRUE(named->chart);
}

TEST(ModeleFileWrite, ModifiableFlag)
{
    Modele m;
    m.canModify = 0;
    Modele plain, forced;
    ASSERT_EQ(Read(plain, Written(m)), 1);
    ASSERT_EQ(Read(forced, Written(m, 30, 0, Modele::kWriteModifiable)), 1);
    EXPECT_EQ(plain.canModify, 0u);
    EXPECT_EQ(forced.canModify, 1u);
    EXPECT_EQ(m.canModify, 0u);
}

TEST(ModeleFileWrite, TextsThatWouldNotReadBack)
{
    struct Case {
        std::function<void(Modele&)> change;
        bool written;
        const char* intent;
    } cases[] = {
        {[](Modele& m) { m.name.Empty(); }, true, "an empty name at the end of its line"},
        {[](Modele& m) { m.pageSheet->sections[0]->fields.Add(""); }, true, "an empty last field name"},
        {[](Modele& m) { m.family = "Fa\tm"; }, true, "a plain text with a TAB goes quoted"},
        {[](Modele& m) { m.annotation = "C:\\"; }, false, "a quoted text ending with a backslash"},
        {[](Modele& m) { m.pageSheet->sections[0]->name = "Bo\r\ndy"; }, false, "a section name with a line end"},
        {[](Modele& m) { m.annotation = "<zttag><muid id=\"1\"/></zttag>"; }, false, "a text that reads as a tag"},
    };
    for (const Case& c : cases) {
        Modele m;
        m.name = "Name";
        m.pageSheet->sections.Add(std::make_unique<Section>());
        m.pageSheet->sections[0]->name = "Body";
        m.pageSheet->sections[0]->fields.Add("A.B");
        c.change(m);
        CMemFile file;
        ASSERT_EQ(m.Write(file, 0, 0, 30), c.written) << c.intent;
        if (!c.written)
            continue;
        Modele back;
        ASSERT_EQ(Read(back, std::string(file.Bytes().begin(), file.Bytes().end())), 1) << c.intent;
        EXPECT_EQ(std::string(back.name), std::string(m.name)) << c.intent;
        EXPECT_EQ(std::string(back.family), std::string(m.family)) << c.intent;
        EXPECT_EQ(back.pageSheet->sections[0]->fields.Size(), m.pageSheet->sections[0]->fields.Size()) << c.intent;
    }
}

TEST(ModeleFileWrite, FailedWritesAreReported)
{
    Modele m;
    CFile full;
    if (full.Open("/dev/full", CFile::modeWrite)) {
        EXPECT_FALSE(m.Write(full, 0, 0, 30)) << "a full disk";
    }
    CFile closed;
    EXPECT_FALSE(m.Write(closed, 0, 0, 30)) << "a file that is not open";

    ScratchFolder folder;
    EXPECT_FALSE(SaveModelFile(folder.Windows("missing\\m.zmd"), m, 0, 0, 30)) << "a folder that does not exist";
    folder.Write("m.zmd", "old");
    EXPECT_FALSE(SaveModelFile(folder.Windows("m.zmd"), m, 0, 0, 23)) << "a version that does not read back";
    std::ifstream old(folder.Native("m.zmd"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), "old");

    m.name = "Saved";
    ASSERT_TRUE(SaveModelFile(folder.Windows("m.zmd"), m, 0, 0, 0));
    Modele back;
    ASSERT_TRUE(LoadModelFile(folder.Windows("m.zmd"), back, Modele::kReadFirstLineRequired));
    EXPECT_EQ(std::string(back.name), "Saved");
}

// Damaged samples are refused; none makes the reader leave its text (AddressSanitizer).
TEST(ModeleFileCorrupt, DamagedFilesAreRefused)
{
    const std::string sample = SampleBytes();
    const std::string maps = "\r\n11\t0\t1\t2\t";
    struct Case {
        std::string text;
        const char* intent;
    } cases[] = {
        {Replaced(sample, maps, "\r\n10\t0\t1\t2\t"), "a section map of fewer sections"},
        {Replaced(sample, maps, "\r\n12\t0\t1\t2\t"), "a section map of more sections"},
        {Replaced(sample, "<Bin>:\r\n56\r\n", "<Bin>:\r\n-56\r\n"), "a negative block size"},
        {Replaced(sample, "<Bin>:\r\n56\r\n", "<Bin>:\r\n57\r\n"), "a block larger than the rest of the file"},
        {Replaced(sample, "<Bin>:\r\n56\r\n", "<Bin>:\r\n18446744073709551672\r\n"), "a block size past 64 bits"},
        {Replaced(sample, "<Bin>:\r\n56\r\n", "<Bin>:\r\nx\r\n"), "a block size that is no number"},
        {sample.substr(0, sample.find("\r\n\r\n<Bin>:")), "no trailer"},
        {sample.substr(0, sample.find("<Bin>:") + 8), "a trailer without its block"},
        {Replaced(sample, "11\r\n\r\n\r\n>HautPremiere", "4294967295\r\n\r\n\r\n>HautPremiere"), "a section count past the file"},
        {Replaced(sample, "+\r\n2\r\n\t<LocBitmap>", "+\r\n4294967295\r\n\t<LocBitmap>"), "an object count past the file"},
        {Replaced(sample, "\r\n2\r\nFacture.Calc01", "\r\n4294967295\r\nFacture.Calc01"), "a print-variable count past the file"},
        {Replaced(sample, "\r\n3\r\nClient.Nom", "\r\n4294967295\r\nClient.Nom"), "a field-name count past the file"},
        {Replaced(sample, "Standard", std::string("Stan\0ard", 8)), "a NUL byte in the text"},
    };
    for (const Case& c : cases) {
        Modele m;
        EXPECT_EQ(Read(m, c.text), 0) << c.intent;
    }
}

TEST(ModeleFileCorrupt, CutFilesAreRefused)
{
    const std::string sample = SampleBytes();
    // Every byte of the header and of the trailer, a byte in five between them.
    for (std::size_t n = 0; n < sample.size(); ++n) {
        if (n > 400 && n + 120 < sample.size() && n % 5 != 0)
            continue;
        const std::string cut = sample.substr(0, n);
        Modele m;
        ASSERT_EQ(Read(m, cut), 0) << "cut at " << n;
    }
}

TEST(ModeleFileCorrupt, LongFaceNamesAreCut)
{
    const std::string face(40, 'F');
    Modele m;
    ASSERT_EQ(Read(m, Replaced(SampleBytes(), "Courier New", face)), 1);
    const auto* text = dynamic_cast<const ObjLocText*>(m.pageSheet->sections[7]->objects[1]);
    ASSERT_TRUE(text && text->font);
    EXPECT_EQ(std::string(text->font->logFont.lfFaceName), face.substr(0, 31));
}

} // namespace
