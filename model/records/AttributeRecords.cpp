#include "model/records/AttributeRecords.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "model/lexer/ModelField.h"
#include "model/records/CTextBinFile.h"
#include "platform/archive/Exchange.h"

namespace {

constexpr uint16_t kRecordSchema = 1;

// Versions of the model file from which the records hold their later fields.
constexpr int kFontValueColourVersion = 2;
constexpr int kFontAngleVersion = 9;
constexpr int kFontWord1Version = 17;
constexpr int kFontWord2Version = 19;
constexpr int kCornerVersion = 20;
constexpr int kPitchVersion = 20;

// The printed text goes out whole: a text longer than the stack buffer is printed again
// into one of its size, never read past the buffer's end.
void WriteFormatted(CFile& file, const char* format, ...) __attribute__((format(printf, 2, 3)));
void WriteFormatted(CFile& file, const char* format, ...)
{
    char buffer[256];
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0) {
        va_end(again);
        throw std::runtime_error("a model record could not be printed");
    }
    if (static_cast<std::size_t>(n) < sizeof buffer) {
        va_end(again);
        file.Write(buffer, static_cast<uint32_t>(n));
        return;
    }
    std::vector<char> large(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(large.data(), large.size(), format, again);
    va_end(again);
    file.Write(large.data(), static_cast<uint32_t>(n));
}

void WriteField(CFile& file, const Chaine& text)
{
    Chaine field;
    // A text no form would read back is written empty, which keeps the fields in step.
    if (!AppendModelText(field, text))
        field.Empty();
    field += "\t";
    file.Write(field.GetString(), static_cast<uint32_t>(field.GetLength()));
}

// A 16-bit word in the archive for a wider field.
template <class T>
void ExchangeWord(CArchive& ar, T& value)
{
    uint16_t word = static_cast<uint16_t>(value);
    Exchange(ar, word);
    if (ar.IsLoading())
        value = static_cast<T>(word);
}

void ExchangeLogFont(CArchive& ar, LOGFONTA& f)
{
    Exchange(ar, f.lfHeight);
    Exchange(ar, f.lfWidth);
    Exchange(ar, f.lfEscapement);
    Exchange(ar, f.lfOrientation);
    Exchange(ar, f.lfWeight);
    Exchange(ar, f.lfItalic);
    Exchange(ar, f.lfUnderline);
    Exchange(ar, f.lfStrikeOut);
    Exchange(ar, f.lfCharSet);
    Exchange(ar, f.lfOutPrecision);
    Exchange(ar, f.lfClipPrecision);
    Exchange(ar, f.lfQuality);
    Exchange(ar, f.lfPitchAndFamily);
    if (ar.IsStoring()) {
        ar.Write(f.lfFaceName, LF_FACESIZE);
    } else {
        ar.ReadExact(f.lfFaceName, LF_FACESIZE);
        f.lfFaceName[LF_FACESIZE - 1] = 0;
    }
}

const bool kRegistered = (RegisterAttributeClasses(), true);

} // namespace

const CRuntimeClass motifClass::runtimeClass{"motifClass", kRecordSchema, &CreateSerialObject<motifClass>,
                                             &CObject::runtimeClass};
const CRuntimeClass contourClass::runtimeClass{"contourClass", kRecordSchema, &CreateSerialObject<contourClass>,
                                               &CObject::runtimeClass};
const CRuntimeClass policeClass::runtimeClass{"policeClass", kRecordSchema, &CreateSerialObject<policeClass>,
                                              &CObject::runtimeClass};
const CRuntimeClass nombreClass::runtimeClass{"nombreClass", kRecordSchema, &CreateSerialObject<nombreClass>,
                                              &CObject::runtimeClass};
const CRuntimeClass positionClass::runtimeClass{"positionClass", kRecordSchema,
                                                &CreateSerialObject<positionClass>, &CObject::runtimeClass};
const CRuntimeClass chartClass::runtimeClass{"chartClass", kRecordSchema, &CreateSerialObject<chartClass>,
                                             &CObject::runtimeClass};

void RegisterAttributeClasses()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (const CRuntimeClass* cls : {&policeClass::runtimeClass, &contourClass::runtimeClass,
                                         &motifClass::runtimeClass, &nombreClass::runtimeClass,
                                         &positionClass::runtimeClass, &chartClass::runtimeClass})
            CRuntimeClass::Register(cls);
    });
}

// --- fill ---

motifClass::motifClass(int styleArgument)
    : style(styleArgument == 1 ? kHollow : kSolid), colour(styleArgument == 1 ? 0 : 0xFFFFFF)
{
}

const CRuntimeClass* motifClass::GetRuntimeClass() const { return &runtimeClass; }

void motifClass::Set(int styleArgument, uint32_t newColour)
{
    style = styleArgument == 1 ? kHollow : kSolid;
    colour = newColour;
}

void motifClass::Serialize(CArchive& ar)
{
    Exchange(ar, style);
    Exchange(ar, colour);
    Exchange(ar, hatch);
}

void motifClass::Read(const char*& cursor, int version)
{
    style = ReadModelNumber<uint32_t>(cursor, version);
    colour = ReadModelNumber<uint32_t>(cursor, version);
    hatch = ReadModelNumber<uint32_t>(cursor, version);
}

void motifClass::Write(CFile& file) const
{
    WriteFormatted(file, "%u\t%u\t%u\t", style, colour, hatch);
}

// --- border ---

contourClass::contourClass(int styleArgument) : style(styleArgument == 0 ? kNoLine : kSolid) {}

const CRuntimeClass* contourClass::GetRuntimeClass() const { return &runtimeClass; }

void contourClass::Set(uint32_t newStyle, uint32_t width, uint32_t newColour)
{
    style = newStyle;
    widthX = width;
    widthY = 0;
    colour = newColour;
}

void contourClass::Serialize(CArchive& ar)
{
    Exchange(ar, style);
    Exchange(ar, widthX);
    Exchange(ar, widthY);
    Exchange(ar, colour);
    ExchangeWord(ar, rounded);
}

void contourClass::Read(const char*& cursor, int version)
{
    style = ReadModelNumber<uint32_t>(cursor, version);
    widthX = ReadModelNumber<uint32_t>(cursor, version);
    colour = ReadModelNumber<uint32_t>(cursor, version);
    rounded = ReadModelNumber<int32_t>(cursor, version);
    if (version >= kCornerVersion) {
        cornerWidth = ReadModelNumber<int32_t>(cursor, version);
        cornerHeight = ReadModelNumber<int32_t>(cursor, version);
    } else {
        cornerWidth = 20;
        cornerHeight = 20;
    }
}

void contourClass::Write(CFile& file) const
{
    WriteFormatted(file, "%u\t%u\t%u\t%i\t%d\t%d\t", style, widthX, colour, rounded, cornerWidth, cornerHeight);
}

// --- font ---

policeClass::policeClass() : logFont{}
{
    logFont.lfHeight = -12;
    logFont.lfWeight = 400;
    logFont.lfCharSet = 1;
    logFont.lfClipPrecision = 16;
    std::strcpy(logFont.lfFaceName, "Arial");
}

const CRuntimeClass* policeClass::GetRuntimeClass() const { return &runtimeClass; }

void policeClass::Serialize(CArchive& ar)
{
    Exchange(ar, valueColour);
    Exchange(ar, textColour);
    ExchangeLogFont(ar, logFont);
}

void policeClass::Read(const char*& cursor, int version)
{
    // The face name keeps what fits: 31 characters and the terminating zero.
    ReadModelText(cursor, version).CopyToBuffer(logFont.lfFaceName, LF_FACESIZE);
    textColour = ReadModelNumber<uint32_t>(cursor, version);
    logFont.lfWeight = ReadModelNumber<int32_t>(cursor, version);
    logFont.lfItalic = ReadModelNumber<uint8_t>(cursor, version);
    logFont.lfHeight = ReadModelNumber<int32_t>(cursor, version);
    logFont.lfStrikeOut = ReadModelNumber<uint8_t>(cursor, version);
    logFont.lfUnderline = ReadModelNumber<uint8_t>(cursor, version);
    if (version >= kFontValueColourVersion)
        valueColour = ReadModelNumber<int32_t>(cursor, version);
    if (version >= kFontAngleVersion) {
        logFont.lfEscapement = ReadModelNumber<int32_t>(cursor, version);
        logFont.lfOrientation = ReadModelNumber<int32_t>(cursor, version);
    }
    fontWord1 = version >= kFontWord1Version ? ReadModelNumber<int32_t>(cursor, version) : 0;
    fontWord2 = version >= kFontWord2Version ? ReadModelNumber<int32_t>(cursor, version) : 1;
}

void policeClass::Write(CFile& file) const
{
    WriteField(file, Chaine(logFont.lfFaceName, LF_FACESIZE, true));
    WriteFormatted(file, "%u\t%i\t%i\t%i\t%i\t%i\t%i\t%i\t%i\t%i\t%i\t", textColour, logFont.lfWeight,
                   logFont.lfItalic, logFont.lfHeight, logFont.lfStrikeOut, logFont.lfUnderline, valueColour,
                   logFont.lfEscapement, logFont.lfOrientation, fontWord1, fontWord2);
}

// --- number format ---

const CRuntimeClass* nombreClass::GetRuntimeClass() const { return &runtimeClass; }

void nombreClass::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << mask;
    else
        ar >> mask;
    ExchangeWord(ar, option);
}

void nombreClass::Read(const char*& cursor, int version)
{
    mask = ReadModelText(cursor, version);
    option = ReadModelNumber<uint32_t>(cursor, version);
}

void nombreClass::Write(CFile& file) const
{
    WriteField(file, mask);
    WriteFormatted(file, "%u\t", option);
}

// --- position ---

const CRuntimeClass* positionClass::GetRuntimeClass() const { return &runtimeClass; }

void positionClass::Serialize(CArchive& ar)
{
    ExchangeWord(ar, horizontal);
    ExchangeWord(ar, vertical);
}

void positionClass::Read(const char*& cursor, int version)
{
    horizontal = ReadModelNumber<uint32_t>(cursor, version);
    vertical = ReadModelNumber<uint32_t>(cursor, version);
    pitch = version >= kPitchVersion ? ReadModelNumber<int32_t>(cursor, version) : 0;
}

void positionClass::Write(CFile& file) const
{
    WriteFormatted(file, "%u\t%u\t%d\t", horizontal, vertical, pitch);
}

// --- chart ---

const CRuntimeClass* chartClass::GetRuntimeClass() const { return &runtimeClass; }

void chartClass::Read(const char*& cursor, int)
{
    const char* end = std::strchr(cursor, '\t');
    const std::size_t length = end ? static_cast<std::size_t>(end - cursor) : std::strlen(cursor);
    CMemFile text(cursor, length);
    CTextBinFile file(text);
    // A damaged chart leaves the chart empty; the model reads on behind its text.
    static_cast<void>(m_chart.LoadFromArchive(&file, false));
    cursor += end ? length + 1 : length;
}

void chartClass::Write(CFile& file) const
{
    CTextBinFile text(file);
    // The model is written into a memory image first, which takes every write; a failed
    // allocation throws past here rather than coming back as false.
    static_cast<void>(m_chart.SaveToArchive(&text, false, false));
    file.Write("\t", 1);
}
