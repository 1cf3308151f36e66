// The sheet and section blocks of a model file.
#include "foundation/collections/EAssociative.h"
#include "model/document/Feuille.h"
#include "model/document/Section.h"
#include "model/lexer/ModelField.h"
#include "model/file/ModelFileContext.h"
#include "model/file/ModelLineWriter.h"
#include "model/file/ObjectLines.h"

namespace {

constexpr int kLinkVersion = 12;
constexpr int kPageBreakVersion = 24;

// Each link names the first section of that name (without case); a link that finds none,
// or finds the first section, is no link.
void ResolveLinks(SectionArray& sections)
{
    FDictionnaryNoCase<int32_t> firstByName;
    for (unsigned i = 0; i < sections.Size(); ++i) {
        const Section* section = sections[i];
        if (section && firstByName.Find(section->name, kFindExact) < 0)
            firstByName[static_cast<unsigned>(firstByName.Find(section->name, kFindOrAdd))].value =
                static_cast<int32_t>(i);
    }
    for (const auto& section : sections) {
        if (!section)
            continue;
        const int at = firstByName.Find(section->linkName, kFindExact);
        section->linkIndex = at < 0 ? 0 : firstByName.GetAt(static_cast<unsigned>(at)).value;
        if (section->linkIndex == 0)
            section->linkName.Empty();
    }
}

} // namespace

bool Feuille::Read(const char*& cursor, IData& data)
{
    const auto count = ReadModelNumber<uint32_t>(cursor, data.version);
    for (uint32_t i = 0; i < count; ++i) {
        if (AtTextEnd(cursor))
            return false;
        auto section = std::make_unique<Section>(0);
        const bool read = section->Read(cursor, data);
        sections.Add(std::move(section));
        if (!read)
            return false;
    }
    if (data.version >= kLinkVersion)
        ResolveLinks(sections);

    const auto globalCount = ReadModelNumber<uint32_t>(cursor, data.version);
    for (uint32_t i = 0; i < globalCount; ++i) {
        if (AtTextEnd(cursor))
            return false;
        const Chaine tag = ReadModelText(cursor, data.version);
        if (auto object = ReadGlobalObject(tag, cursor, data))
            globals.Add(std::move(object));
    }
    return true;
}

void Feuille::Write(ModelLineWriter& writer, OData& data)
{
    writer.Number(sections.Size(), "\r\n\r\n\r\n");
    for (const auto& section : sections) {
        if (section)
            section->Write(writer, data);
        else
            writer.Fail();
    }
    writer.Number(globals.Size(), "\r\n");
    for (const auto& object : globals) {
        if (object)
            WriteObjectLine(*object, writer, data);
        else
            writer.Fail();
    }
}

bool Section::Read(const char*& cursor, IData& data)
{
    // ">" name ":", where an old writer may have doubled the ">".
    const Chaine field = ReadModelText(cursor, data.version);
    name = field.GetLength() > 2 ? field.Mid(1, field.GetLength() - 2) : Chaine();
    if (name.StartsWith(">"))
        name = name.Mid(1);
    if (data.version >= kLinkVersion)
        linkName = ReadModelText(cursor, data.version).Mid(1);   // after the "+"

    const auto count = ReadModelNumber<uint32_t>(cursor, data.version);
    for (uint32_t i = 0; i < count; ++i) {
        if (AtTextEnd(cursor))
            return false;
        ReadModelText(cursor, data.version);   // the empty field that starts a local object line
        const Chaine tag = ReadModelText(cursor, data.version);
        if (auto object = ReadLocalObject(tag, cursor, data))
            objects.Add(std::move(object));
    }

    word3 = ReadModelNumber<uint16_t>(cursor, data.version);
    word4 = ReadModelNumber<uint16_t>(cursor, data.version);
    pageBreak = data.version >= kPageBreakVersion ? ReadModelNumber<int32_t>(cursor, data.version) : 0;
    word5 = ReadModelNumber<uint16_t>(cursor, data.version);
    value = ReadModelNumber<uint32_t>(cursor, data.version);
    height = ReadModelNumber<uint16_t>(cursor, data.version);
    word1 = ReadModelNumber<uint16_t>(cursor, data.version);
    word2 = ReadModelNumber<uint16_t>(cursor, data.version);
    printed = ReadModelNumber<uint16_t>(cursor, data.version);

    const auto fieldCount = ReadModelNumber<uint32_t>(cursor, data.version);
    for (uint32_t i = 0; i < fieldCount; ++i) {
        if (AtTextEnd(cursor))
            return false;
        fields.Add(ReadModelText(cursor, data.version));
    }
    return true;
}

void Section::Write(ModelLineWriter& writer, OData& data)
{
    // The name line follows empty lines, where only a plain field reads back; a leading '>'
    // would be taken for a doubled mark.
    if (name.StartsWith(">"))
        writer.Fail();
    writer.PlainOnly(Chaine(">") + name + ":", "\r\n").Text(Chaine("+") + linkName, "\r\n").Number(objects.Size(), "\r\n");
    for (const auto& object : objects) {
        if (object)
            WriteObjectLine(*object, writer, data);
        else
            writer.Fail();
    }
    writer.Number(word3).Number(word4);
    if (data.version >= kPageBreakVersion)
        writer.Signed(pageBreak);
    writer.Number(word5).Number(value).Number(height).Number(word1).Number(word2).Number(printed, "\t\r\n");
    writer.Number(fields.Size(), "\r\n");
    for (unsigned i = 0; i < fields.Size(); ++i)
        writer.Text(fields.GetAt(i), i + 1 < fields.Size() ? "\t" : "\r\n");
    writer.Literal("\r\n\r\n");
}
