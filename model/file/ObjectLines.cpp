#include "model/file/ObjectLines.h"

#include <cstdio>

#include "model/lexer/ModelField.h"
#include "model/file/ModelFileContext.h"
#include "model/file/ModelLineWriter.h"
#include "model/objects/ObjLocRemplacable.h"
#include "model/printvars/CPrintVarList.h"

namespace {

// File versions from which object lines hold a field, or stop converting an old form.
constexpr int kBitmapReferenceVersion = 3;   // the one version whose pictures list a reference size first
constexpr int kReferenceSizeVersion = 4;
constexpr int kOldFieldOption2Version = 5;
constexpr int kOldFieldNameVersion = 13;
constexpr int kObjectOptionVersion = 14;
constexpr int kOldFieldTextAVersion = 15;
constexpr int kFitModeVersion = 16;
constexpr int kOldFieldSkipVersion = 20;
constexpr int kFieldObjectVersion = 22;
constexpr int kChartRecordReadVersion = 23;
constexpr int kChartVersion = 24;
constexpr int kFieldOption3Version = 25;
constexpr int kNoteVersion = 26;
constexpr int kFieldOption4Version = 29;

constexpr uint16_t kNoExtraWord = 0xFFFF;
// What a field object line holds in place of two fields of old files.
constexpr char kFieldObjectFiller[] = "8\t4294967295\t";
constexpr int32_t kOldFieldPlainKind = 8;
constexpr int32_t kOldFieldRecapKind = 9;

class FieldReader {
public:
    FieldReader(const char*& cursor, const IData& data) : m_cursor(cursor), m_version(data.version) {}

    Chaine Text() { return ReadModelText(m_cursor, m_version); }
    void Skip(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            ReadModelField(m_scratch, m_cursor, m_version);
    }
    template <class T>
    T Number()
    {
        return ReadModelNumber<T>(m_cursor, m_version);
    }
    // Only a field of exactly "1" says that an attribute record follows.
    bool Flag()
    {
        ReadModelField(m_scratch, m_cursor, m_version);
        return m_scratch == "1";
    }
    const char*& Cursor() { return m_cursor; }

private:
    const char*& m_cursor;
    const int m_version;
    Chaine m_scratch;
};

template <class Record>
void ReadRecord(FieldReader& in, int version, std::unique_ptr<Record>& record, std::unique_ptr<Record> fresh)
{
    if (in.Flag()) {
        record = std::move(fresh);
        record->Read(in.Cursor(), version);
    } else {
        record.reset();
    }
}

void ReadTail(ObjBase& object, FieldReader& in, const IData& data)
{
    const int v = data.version;
    object.objectOption = v >= kObjectOptionVersion ? in.Number<int32_t>() : 1;
    const int32_t fit = v >= kFitModeVersion ? in.Number<int32_t>() : 0;
    object.fitMode = fit < 0 ? 0 : fit;
    in.Skip();   // "["
    ReadRecord(in, v, object.fill, std::make_unique<motifClass>(1));
    ReadRecord(in, v, object.border, std::make_unique<contourClass>(0));
    ReadRecord(in, v, object.font, std::make_unique<policeClass>());
    ReadRecord(in, v, object.position, std::make_unique<positionClass>());
    ReadRecord(in, v, object.number, std::make_unique<nombreClass>());
    if (v >= kChartRecordReadVersion)
        ReadRecord(in, v, object.chart, std::make_unique<chartClass>());
    in.Skip();   // "]"
}

void ReadRect(ObjLocRect& object, FieldReader& in, const IData& data)
{
    object.x = in.Number<uint16_t>();
    object.y = in.Number<uint16_t>();
    object.width = in.Number<uint16_t>();
    object.height = in.Number<uint16_t>();
    if (data.version >= kReferenceSizeVersion) {
        object.referenceWidth = in.Number<uint16_t>();
        object.referenceHeight = in.Number<uint16_t>();
    } else {
        object.referenceWidth = object.width;
        object.referenceHeight = object.height;
    }
    if (data.version >= kNoteVersion)
        object.note = in.Text();
    ReadTail(object, in, data);
}

void ReadText(ObjLocText& object, FieldReader& in, const IData& data)
{
    object.text = in.Text();
    in.Skip();   // "<LocRect>"
    ReadRect(object, in, data);
}

// A picture's reference size is its size: version 3 lists one before the rectangle, which
// the size then replaces.
void ReadPicture(ObjLocRect& object, FieldReader& in, const IData& data)
{
    if (data.version == kBitmapReferenceVersion)
        in.Skip(2);
    ReadRect(object, in, data);
    object.referenceWidth = object.width;
    object.referenceHeight = object.height;
}

// Old field objects show a calculation or a recap of the model's own: a new print variable
// named after the rubric with the first free number.
void MakeOldFieldVariable(ObjLocChamp& object, IData& data, int32_t kind, const Chaine& rubric, int32_t flag1,
                          int32_t flag2, const Chaine& definition, const Chaine& textA, const Chaine& textB)
{
    const bool recap = kind == kOldFieldRecapKind;
    const Chaine prefix = rubric + (recap ? ".Recap" : ".Calc");
    unsigned& next = data.oldFieldNumbers.try_emplace(prefix.GetString(), 1).first->second;
    Chaine name;
    for (;; ++next) {
        char own[16];
        std::snprintf(own, sizeof own, "%02u", next);
        name = prefix + own;
        if (!data.printVars.Contains(name))
            break;
    }
    CPrintVar& variable = data.printVars.Create(recap ? CPrintVar::kRecap : CPrintVar::kCalc, name);
    variable.function = static_cast<uint8_t>(flag2);
    variable.recapSection = textA;
    variable.definition = definition;
    variable.sectionRef = textB;
    variable.recapField = object.fieldName;
    variable.valueType = static_cast<int8_t>(flag1);
    object.fieldName = variable.name;
}

void ReadOldField(ObjLocChamp& object, FieldReader& in, IData& data)
{
    const int v = data.version;
    const Chaine rubric = in.Text();
    const Chaine variable = in.Text();
    if (v >= kOldFieldNameVersion) {
        object.fieldName = RewriteFieldIndex(in.Text());
    } else {
        object.fieldName = rubric;
        if (!rubric.IsEmpty() && !variable.IsEmpty())
            object.fieldName += ".";
        object.fieldName += variable;
    }
    if (v >= kOldFieldSkipVersion)
        in.Skip(3);
    const Chaine definition = in.Text();
    const Chaine textA = v >= kOldFieldTextAVersion ? in.Text() : Chaine();
    Chaine textB = in.Text();
    if (textB.GetLength() > 1 && textB[0] == '>')
        textB = textB.Mid(1);
    const auto kind = in.Number<int32_t>();
    const auto flag1 = in.Number<int32_t>();
    object.fieldOption1 = in.Number<uint32_t>();
    const auto flag2 = in.Number<int32_t>();
    object.fieldOption2 = v >= kOldFieldOption2Version ? in.Number<uint32_t>() : 0;
    if (kind != kOldFieldPlainKind)
        MakeOldFieldVariable(object, data, kind, rubric, flag1, flag2, definition, textA, textB);
    object.fieldOption3 = 0;
    in.Skip(2);
}

void ReadField(ObjLocChamp& object, FieldReader& in, IData& data)
{
    const int v = data.version;
    if (v >= kFieldObjectVersion) {
        object.fieldName = RewriteFieldIndex(in.Text());
        in.Skip(2);   // "8", "4294967295"
        object.fieldOption1 = in.Number<uint32_t>();
        object.fieldOption2 = in.Number<uint32_t>();
        object.fieldOption3 = v >= kFieldOption3Version ? in.Number<uint32_t>() : 0;
        object.fieldOption4 = v >= kFieldOption4Version ? in.Number<uint32_t>() : 0;
        in.Skip();   // "<LocText>"
    } else {
        ReadOldField(object, in, data);
    }
    ReadText(object, in, data);
}

// --- writing ---

void WriteTail(ObjBase& object, ModelLineWriter& out, const OData& data)
{
    out.Signed(object.objectOption).Signed(object.fitMode).Literal("[\t");
    const auto record = [&](const auto& attribute) {
        if (!attribute) {
            out.Literal("0\t");
            return;
        }
        out.Literal("1\t");
        out.WriteRecord(*attribute);
    };
    record(object.fill);
    record(object.border);
    record(object.font);
    record(object.position);
    record(object.number);
    if (data.version >= kChartVersion)
        record(object.chart);
    out.Literal("]\r\n");
}

void WriteRect(ObjLocRect& object, ModelLineWriter& out, const OData& data)
{
    out.Literal("<LocRect>\t").Number(data.Shifted(object.x)).Number(object.y).Number(object.width);
    out.Number(object.height).Number(object.referenceWidth).Number(object.referenceHeight);
    if (data.version >= kNoteVersion)
        out.Quoted(object.note);
    WriteTail(object, out, data);
}

void WriteText(ObjLocText& object, const Chaine& text, ModelLineWriter& out, const OData& data)
{
    out.Literal("<LocText>\t").Quoted(text);
    WriteRect(object, out, data);
}

// A picture is drawn as it is: the write leaves it hollow and without border, for good.
void MakePlain(ObjBase& object)
{
    if (!object.fill)
        object.fill = std::make_unique<motifClass>(1);
    object.fill->Set(1, 0);
    if (!object.border)
        object.border = std::make_unique<contourClass>(0);
    object.border->Set(contourClass::kNoLine, 1, 0);
}

void AddBlock(OData& data, const sys::GlobalBlock* block)
{
    const uint8_t* bytes = block ? block->Lock() : nullptr;
    data.AddBlock(bytes, bytes ? block->Size() : 0);
}

// The text a field object shows when it is written as a text: its name after the rubric
// (after the first '>', 0xBB or '.').
Chaine FieldCaption(const ObjLocChamp& object)
{
    const int at = object.fieldName.FindOneOf(">\xBB.");
    return at < 0 ? object.fieldName : object.fieldName.Mid(at + 1);
}

void WriteField(ObjLocChamp& object, ModelLineWriter& out, const OData& data)
{
    if (data.version < kFieldOption4Version && object.fieldOption4 != 0) {
        WriteText(object, object.text.IsEmpty() ? FieldCaption(object) : object.text, out, data);
        return;
    }
    out.Literal("<LocChamp>\t").Text(object.fieldName).Literal(kFieldObjectFiller);
    out.Number(object.fieldOption1).Number(object.fieldOption2);
    if (data.version >= kFieldOption3Version)
        out.Number(object.fieldOption3);
    if (data.version >= kFieldOption4Version)
        out.Number(object.fieldOption4);
    WriteText(object, object.text, out, data);
}

void WriteLocal(ObjLocBase& object, ModelLineWriter& out, OData& data)
{
    out.Literal("\t");
    switch (object.GetKind()) {
    case kKindLocLine: {
        auto& line = static_cast<ObjLocLine&>(object);
        out.Literal("<LocLine>\t").Number(data.Shifted(line.x)).Number(line.y).Number(line.width);
        out.Number(line.height);
        WriteTail(line, out, data);
        return;
    }
    case kKindLocRect: WriteRect(static_cast<ObjLocRect&>(object), out, data); return;
    case kKindLocCircle:
        out.Literal("<LocCircle>\t");
        WriteRect(static_cast<ObjLocRect&>(object), out, data);
        return;
    case kKindLocText: {
        auto& text = static_cast<ObjLocText&>(object);
        WriteText(text, text.text, out, data);
        return;
    }
    case kKindLocChamp: WriteField(static_cast<ObjLocChamp&>(object), out, data); return;
    case kKindLocRtf: {
        auto& rtf = static_cast<ObjLocRtf&>(object);
        out.Literal("<LocRtf>\t");
        AddBlock(data, rtf.richText.get());
        WriteRect(rtf, out, data);
        return;
    }
    case kKindLocBitmap: {
        auto& bitmap = static_cast<ObjLocBitmap&>(object);
        out.Literal("<LocBitmap>\t");
        AddBlock(data, bitmap.bitmap.get());
        MakePlain(bitmap);
        WriteRect(bitmap, out, data);
        return;
    }
    case kKindLocImage: {
        auto& image = static_cast<ObjLocImage&>(object);
        out.Literal("<LocImage>\t");
        if (data.version >= kNoteVersion)
            out.Number(image.imageOption);
        // Without a picture the block is empty, so the blocks after it stay in step.
        if (image.picture)
            data.AddBlock(image.picture->Bits().data(), image.picture->Bits().size());
        else
            data.AddBlock(nullptr, 0);
        MakePlain(image);
        WriteRect(image, out, data);
        return;
    }
    case kKindLocChart: {
        auto& chart = static_cast<ObjLocChart&>(object);
        // Older files know no chart object: it goes as its rectangle.
        if (data.version >= kChartVersion)
            out.Literal("<LocChart>\t").Quoted(chart.chartName);
        WriteRect(chart, out, data);
        return;
    }
    default: out.Fail(); return;
    }
}

void WriteGlobalRect(ObjGlobRect& rect, ModelLineWriter& out, const OData& data)
{
    out.Literal("<GlobRect>\t").Number(data.Shifted(rect.left)).Number(data.Shifted(rect.right));
    out.Number(rect.top).Number(rect.bottom).Number(rect.extraWord2).Number(rect.extraWord1);
    if (data.version >= kNoteVersion)
        out.Quoted(rect.note);
    out.Number(rect.firstSection).Number(rect.lastSection);
    WriteTail(rect, out, data);
}

void WriteGlobal(ObjGlobBase& object, ModelLineWriter& out, const OData& data)
{
    switch (object.GetKind()) {
    case kKindGlobLineVert: {
        auto& line = static_cast<ObjGlobLineVert&>(object);
        out.Literal("<GlobLineVert>\t").Number(data.Shifted(line.x)).Number(line.top).Number(line.bottom);
        out.Number(line.firstSection).Number(line.lastSection);
        WriteTail(line, out, data);
        return;
    }
    case kKindGlobRect: WriteGlobalRect(static_cast<ObjGlobRect&>(object), out, data); return;
    case kKindGlobCircle:
        out.Literal("<GlobCircle>\t");
        WriteGlobalRect(static_cast<ObjGlobRect&>(object), out, data);
        return;
    default: out.Fail(); return;
    }
}

} // namespace

std::unique_ptr<ObjGlobBase> ReadGlobalObject(const Chaine& tag, const char*& cursor, IData& data)
{
    FieldReader in(cursor, data);
    const int v = data.version;
    const auto readBase = [&](ObjGlobBase& object) {
        object.firstSection = in.Number<uint16_t>();
        object.lastSection = in.Number<uint16_t>();
        ReadTail(object, in, data);
    };
    const auto readRect = [&](ObjGlobRect& rect) {
        rect.left = in.Number<uint16_t>();
        rect.right = in.Number<uint16_t>();
        rect.top = in.Number<uint16_t>();
        rect.bottom = in.Number<uint16_t>();
        if (v >= kReferenceSizeVersion) {
            rect.extraWord2 = in.Number<uint16_t>();
            rect.extraWord1 = in.Number<uint16_t>();
        } else {
            rect.extraWord2 = kNoExtraWord;
            rect.extraWord1 = kNoExtraWord;
        }
        if (v >= kNoteVersion)
            rect.note = in.Text();
        readBase(rect);
    };
    if (tag == "<GlobLineVert>") {
        auto line = std::make_unique<ObjGlobLineVert>();
        line->x = in.Number<uint16_t>();
        line->top = in.Number<uint16_t>();
        line->bottom = in.Number<uint16_t>();
        readBase(*line);
        return line;
    }
    if (tag == "<GlobRect>") {
        auto rect = std::make_unique<ObjGlobRect>();
        readRect(*rect);
        return rect;
    }
    if (tag == "<GlobCircle>") {
        auto circle = std::make_unique<ObjGlobCircle>();
        in.Skip();   // "<GlobRect>"
        readRect(*circle);
        return circle;
    }
    return nullptr;
}

std::unique_ptr<ObjLocBase> ReadLocalObject(const Chaine& tag, const char*& cursor, IData& data)
{
    FieldReader in(cursor, data);
    if (tag == "<LocLine>") {
        auto line = std::make_unique<ObjLocLine>();
        line->x = in.Number<uint16_t>();
        line->y = in.Number<uint16_t>();
        line->width = in.Number<uint16_t>();
        line->height = in.Number<uint16_t>();
        ReadTail(*line, in, data);
        return line;
    }
    if (tag == "<LocRect>") {
        auto rect = std::make_unique<ObjLocRect>();
        ReadRect(*rect, in, data);
        return rect;
    }
    if (tag == "<LocCircle>") {
        auto circle = std::make_unique<ObjLocCircle>();
        in.Skip();
        ReadRect(*circle, in, data);
        return circle;
    }
    if (tag == "<LocText>") {
        auto text = std::make_unique<ObjLocText>();
        ReadText(*text, in, data);
        return text;
    }
    if (tag == "<LocRtf>") {
        auto rtf = std::make_unique<ObjLocRtf>();
        data.Reserve(rtf.get());
        in.Skip();
        ReadRect(*rtf, in, data);
        return rtf;
    }
    if (tag == "<LocChamp>") {
        auto field = std::make_unique<ObjLocChamp>();
        ReadField(*field, in, data);
        return field;
    }
    if (tag == "<LocBitmap>") {
        auto bitmap = std::make_unique<ObjLocBitmap>();
        in.Skip();
        data.Reserve(bitmap.get());
        ReadPicture(*bitmap, in, data);
        return bitmap;
    }
    if (tag == "<LocImage>") {
        auto image = std::make_unique<ObjLocImage>();
        data.Reserve(image.get());
        image->imageOption = data.version >= kNoteVersion ? in.Number<uint32_t>() : 0;
        in.Skip();
        ReadPicture(*image, in, data);
        return image;
    }
    if (tag == "<LocChart>") {
        auto chart = std::make_unique<ObjLocChart>();
        chart->chartName = in.Text();
        in.Skip();
        ReadRect(*chart, in, data);
        return chart;
    }
    return nullptr;
}

void WriteObjectLine(ObjBase& object, ModelLineWriter& writer, OData& data)
{
    if (auto* local = dynamic_cast<ObjLocBase*>(&object))
        WriteLocal(*local, writer, data);
    else if (auto* global = dynamic_cast<ObjGlobBase*>(&object))
        WriteGlobal(*global, writer, data);
    else
        writer.Fail();
}

Chaine RewriteFieldIndex(const Chaine& name)
{
    const int pair = name.Find("[]");
    if (pair < 0)
        return name;
    Chaine rest(name);
    rest.Delete(pair, 2);
    const int last = rest.ReverseFindChar('[');
    const Chaine index = last < 0 ? Chaine() : rest.Mid(last + 1);
    const bool numbered = !index.IsEmpty() && index[0] >= '0' && index[0] <= '9';
    const int first = rest.FindChar('[');
    return (first < 0 ? rest : rest.Left(first)) + (numbered ? Chaine("[") + index : Chaine("[0]"));
}
