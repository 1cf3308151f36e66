// The model file as a whole: the header, the print variables, the two sheets, the section
// and wall maps and the block trailer with the objects' data blocks.
//
// Reading follows the file version and converts what older versions stored differently.
// It is bounded by the text: a file is refused (0) when its version is above the current
// one, when its first line is missing under kReadFirstLineRequired, when the text ends
// before the header, the sheets or the trailer do, when the section map does not list the
// page sheet's sections, and when a block's size is not a count of the bytes that remain.
#include <cstring>

#include "model/document/Modele.h"
#include "model/lexer/ModelField.h"
#include "model/file/ModelFileContext.h"
#include "model/file/ModelLineWriter.h"
#include "model/file/ModelTags.h"
#include "model/objects/ObjLocRemplacable.h"

namespace {

constexpr char kFirstLine[] = "NUVZTAB\r\n";
constexpr std::size_t kFirstLineLength = sizeof kFirstLine - 1;
constexpr char kTrailer[] = "\r\n\r\n<Bin>:\r\n";

// File versions from which the header holds a field, or stops converting an old form.
constexpr int kOrientationVersion = 7;
constexpr int kPreviewVersion = 8;
constexpr int kLastUnmappedVersion = 9;
constexpr int kMapCountVersion = 11;
constexpr int kFlagsVersion = 14;
constexpr int kPaperVersion = 18;
constexpr int kHeaderValueReadVersion = 21;
constexpr int kPrintVarVersion = 22;
constexpr int kHeaderValueVersion = 23;
constexpr int kCaptionVersion = 26;
constexpr int kCountryVersion = 27;
constexpr int kPaperKeptVersion = 28;

constexpr uint16_t kOldLanguage = 1036;
constexpr uint16_t kA4 = 9;
constexpr uint16_t kLetter = 1;
constexpr uint16_t kLegal = 5;
constexpr int kWallPlaces = 3;

class HeaderReader {
public:
    HeaderReader(const char*& cursor, ITagger& tagger) : m_cursor(cursor), m_tagger(tagger) {}

    int version = 0;

    Chaine Text() { return ReadModelText(m_cursor, version, &m_tagger); }
    template <class T>
    T Number()
    {
        return ReadModelNumber<T>(m_cursor, version, &m_tagger);
    }

private:
    const char*& m_cursor;
    ITagger& m_tagger;
};

bool InRange(double value, double low, double high) { return value >= low && value <= high; }

// Old files did not say the paper: it follows from the page width, in inches and in
// centimetres.
uint16_t DerivedPaper(const Modele& m)
{
    if (m.labelFlag)
        return Modele::kUserPaper;
    if (m.resolutionX == 0)
        return m.paperCode;
    const double inches = static_cast<double>(m.pageWidth) / m.resolutionX;
    const double cm = inches * 2.54;
    const bool portrait = m.orientation == Modele::kPortrait;
    const bool landscape = m.orientation == Modele::kLandscape;
    if (InRange(cm, 20.95, 21.05) && portrait)
        return kA4;
    if (InRange(cm, 29.65, 29.75) && landscape)
        return kA4;
    if (InRange(inches, 8.45, 8.55) && portrait && m.paperCode == kA4)
        return kLetter;
    if (InRange(inches, 10.95, 11.05) && landscape)
        return kLetter;
    if (InRange(inches, 13.95, 14.05) && landscape)
        return kLegal;
    return m.paperCode;
}

// A label sheet without a paper size of its own gets the size of its labels and gaps.
void SizeLabelSheet(Modele& m)
{
    if (!m.labelFlag || (m.customPaperWidth != 0 && m.customPaperHeight != 0))
        return;
    m.paperCode = Modele::kUserPaper;
    const uint32_t across = (m.labelColumns - 1u) * m.labelGapX + uint32_t{m.labelWidth} * m.labelColumns
                            + 2u * m.labelLeftMargin;
    const uint32_t down = (m.labelRows - 1u) * m.labelGapY + uint32_t{m.labelHeight} * m.labelRows
                          + 2u * m.labelTopMargin;
    const bool portrait = m.orientation == Modele::kPortrait;
    m.customPaperWidth = portrait ? across : down;
    m.customPaperHeight = portrait ? down : across;
}

void Identity(PTableau<int32_t>& map, unsigned count)
{
    map.Free();
    for (unsigned i = 0; i < count; ++i)
        map.Add(static_cast<int32_t>(i));
}

// A block size: decimal digits, perhaps after blanks; anything else has no size.
bool BlockSize(const Chaine& field, std::size_t remaining, std::size_t& size)
{
    const char* p = field.GetString();
    while (*p == ' ')
        ++p;
    if (*p < '0' || *p > '9')
        return false;
    uint64_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + static_cast<uint64_t>(*p - '0');
        if (value > remaining)
            return false;
    }
    size = static_cast<std::size_t>(value);
    return true;
}

void TakeBlock(const IData::Waiting& waiting, const char* bytes, std::size_t size)
{
    if (waiting.image) {
        waiting.image->picture = gdi::EnhMetaFile::FromBits(bytes, size);
        return;
    }
    // A block of no bytes is no block.
    auto block = size ? std::make_unique<sys::GlobalBlock>(bytes, size) : nullptr;
    if (waiting.bitmap)
        waiting.bitmap->bitmap = std::move(block);
    else if (waiting.richText)
        waiting.richText->richText = std::move(block);
}

} // namespace

int Modele::Read(const char*& cursor, const char* end, uint32_t flags)
{
    if (end - cursor >= static_cast<std::ptrdiff_t>(kFirstLineLength)
        && std::memcmp(cursor, kFirstLine, kFirstLineLength) == 0)
        cursor += kFirstLineLength;
    else if (flags & kReadFirstLineRequired)
        return 0;

    ModeleTagger tagger(modelId, sortAttribute);
    HeaderReader in(cursor, tagger);
    const Chaine first = in.Text();
    if (first[0] >= '0' && first[0] <= '9') {
        int version = 0;
        for (const char* p = first.GetString(); *p >= '0' && *p <= '9'; ++p) {
            version = version * 10 + (*p - '0');
            // However many digits follow, the version is too recent.
            if (version > kCurrentModelVersion)
                return 0;
        }
        in.version = version;
        family = in.Text();
    } else {
        in.version = 1;
        family = first;
    }
    const int v = in.version;

    name = in.Text();
    headerValue = v >= kHeaderValueReadVersion ? in.Number<uint32_t>() : 0;
    if (v < kHeaderValueVersion)
        headerValue = 0;
    if (v >= kCountryVersion) {
        country = in.Text();
        language = in.Number<uint16_t>();
    } else {
        country.Empty();
        language = kOldLanguage;
    }
    pageWidth = in.Number<uint32_t>();
    pageHeight = in.Number<uint32_t>();
    labelColumns = in.Number<uint16_t>();
    labelRows = in.Number<uint16_t>();
    pageSectionFlag = in.Number<uint16_t>();
    headerWord1 = in.Number<uint16_t>();
    headerWord2 = in.Number<uint16_t>();
    labelFlag = in.Number<uint16_t>();
    trailerWord1 = in.Number<uint16_t>();
    trailerWord2 = in.Number<uint16_t>();
    if (labelFlag) {
        labelColumns = labelColumns ? labelColumns : 1;
        labelRows = labelRows ? labelRows : 1;
    }

    if (v >= kCaptionVersion)
        annotation = in.Text();
    marginLeft = in.Number<uint32_t>();
    marginTop = in.Number<uint32_t>();
    marginRight = in.Number<uint32_t>();
    marginBottom = in.Number<uint32_t>();
    orientation = v >= kOrientationVersion ? in.Number<uint16_t>() : kPortrait;
    if (orientation != kPortrait && orientation != kLandscape)
        orientation = kPortrait;
    paperCode = v >= kPaperVersion ? in.Number<uint16_t>() : kA4;
    customPaperWidth = in.Number<uint32_t>();
    customPaperHeight = in.Number<uint32_t>();
    extension1 = v >= kCurrentModelVersion ? in.Number<uint32_t>() : 0;
    extension2 = v >= kCurrentModelVersion ? in.Number<uint32_t>() : 0;
    resolutionX = in.Number<uint32_t>();
    resolutionY = in.Number<uint32_t>();
    if (v < kPaperKeptVersion) {
        paperCode = DerivedPaper(*this);
        if (paperCode != kUserPaper || labelFlag) {
            customPaperWidth = 0;
            customPaperHeight = 0;
        }
    }

    labelLeftMargin = in.Number<uint16_t>();
    labelTopMargin = in.Number<uint16_t>();
    labelGapX = in.Number<uint16_t>();
    labelGapY = in.Number<uint16_t>();
    labelWidth = in.Number<uint16_t>();
    labelHeight = in.Number<uint16_t>();
    labelWord7 = in.Number<uint16_t>();
    SizeLabelSheet(*this);

    if (v >= kPreviewVersion)
        forPreview = in.Number<uint32_t>();
    if (v >= kFlagsVersion) {
        canDelete = in.Number<uint32_t>();
        canModify = in.Number<uint32_t>();
        adjustSize = in.Number<uint32_t>();
        optionWord1 = in.Number<uint32_t>();
        optionWord2 = in.Number<uint32_t>();
        level = in.Number<uint32_t>();
    } else {
        canDelete = canModify = adjustSize = 1;
        optionWord1 = optionWord2 = level = 0;
    }

    if (flags & kReadHeaderOnly) {
        // The field after the header makes the reader hand the sort-attribute tag over.
        if (v >= kCurrentModelVersion)
            in.Text();
        headerOnly = 1;
        // A text that ends within the header holds only part of it.
        return AtTextEnd(cursor) ? 0 : 1;
    }
    headerOnly = 0;

    if (v >= kPrintVarVersion) {
        const auto count = in.Number<uint32_t>();
        for (uint32_t i = 0; i < count; ++i) {
            if (AtTextEnd(cursor))
                return 0;
            const Chaine variableName = in.Text();
            const auto kind = in.Number<int32_t>();
            printVars.Create(kind, variableName);
            printVars.SetCount(variableName, in.Number<uint32_t>());
            CPrintVar& variable = *printVars.Get(variableName);
            variable.caption = v >= kCaptionVersion ? in.Text() : Chaine();
            variable.definition = in.Text();
            variable.function = in.Number<uint8_t>();
            variable.recapField = in.Text();
            variable.recapSection = in.Text();
            variable.sectionRef = in.Text();
            variable.valueType = in.Number<int8_t>();
        }
    }

    IData data(v, flags, printVars);
    if (!pageSheet->Read(cursor, data) || !wallSheet->Read(cursor, data))
        return 0;

    const unsigned sections = pageSheet->sections.Size();
    if (v <= kLastUnmappedVersion) {
        Identity(sectionMap, sections);
        Identity(wallMap, kWallPlaces);
    } else {
        const uint32_t count = v >= kMapCountVersion ? in.Number<uint32_t>() : sections;
        // A map for other sections would leave its values to be read as what follows them.
        if (count != sections)
            return 0;
        sectionMap.Free();
        for (uint32_t i = 0; i < count; ++i) {
            if (AtTextEnd(cursor))
                return 0;
            sectionMap.Add(in.Number<int32_t>());
        }
        if (v >= kMapCountVersion)
            in.Text();   // the wall count, always 3
        wallMap.Free();
        for (int i = 0; i < kWallPlaces; ++i)
            wallMap.Add(in.Number<int32_t>());
    }

    if (AtTextEnd(cursor))
        return 0;
    in.Text();   // "<Bin>:"
    for (const IData::Waiting& waiting : data.waiting) {
        if (AtTextEnd(cursor))
            return 0;
        const Chaine sizeField = in.Text();
        std::size_t size = 0;
        if (!BlockSize(sizeField, static_cast<std::size_t>(end - cursor), size))
            return 0;
        TakeBlock(waiting, cursor, size);
        cursor += size;
    }
    return 1;
}

bool Modele::Write(CFile& file, int shift, uint32_t flags, int version)
{
    const int v = version == 0 ? kCurrentModelVersion : version;
    if (!IsWritableModelVersion(v))
        return false;
    CMemFile bytes;
    ModelLineWriter out(bytes);

    out.Literal(kFirstLine).Number(static_cast<uint64_t>(v)).Text(family).Text(name, "\r\n");
    out.Number(headerValue);
    if (v >= kCountryVersion)
        out.Text(country).Number(language);
    out.Number(pageWidth).Number(pageHeight).Number(labelColumns).Number(labelRows).Number(pageSectionFlag);
    out.Number(headerWord1).Number(headerWord2).Number(labelFlag).Number(trailerWord1).Number(trailerWord2, "\r\n");
    if (v >= kCurrentModelVersion)
        out.Literal(ModelIdTagLine(modelId));
    if (v >= kCaptionVersion)
        out.Quoted(annotation, "\r\n");
    out.Number(marginLeft).Number(marginTop).Number(marginRight).Number(marginBottom, "\r\n");
    out.Signed(static_cast<int16_t>(orientation)).Signed(static_cast<int16_t>(paperCode), "\r\n");
    out.Number(customPaperWidth).Number(customPaperHeight, "\r\n");
    if (v >= kCurrentModelVersion)
        out.Number(extension1).Number(extension2, "\r\n");
    out.Number(resolutionX).Number(resolutionY, "\r\n");
    out.Number(labelLeftMargin).Number(labelTopMargin).Number(labelGapX).Number(labelGapY);
    out.Number(labelWidth).Number(labelHeight).Number(labelWord7, "\r\n");
    out.Number(forPreview, "\r\n");
    out.Number(canDelete).Number((flags & kWriteModifiable) ? 1u : canModify).Number(adjustSize);
    out.Number(optionWord1).Number(optionWord2).Number(level, "\r\n");
    if (v >= kCurrentModelVersion)
        out.Literal(SortAttributeTagLine(sortAttribute));

    out.Number(printVars.Size(), "\r\n");
    for (unsigned i = 0; i < printVars.Size(); ++i) {
        const CPrintVar variable = printVars.At(i);
        out.Text(variable.name).Signed(variable.kind).Signed(static_cast<int32_t>(printVars.GetCount(variable.name)));
        if (v >= kCaptionVersion)
            out.Quoted(variable.GetCaption(true));
        out.Quoted(variable.definition).Number(variable.function).Text(variable.recapField);
        out.Text(variable.recapSection).Text(variable.sectionRef).Signed(variable.valueType, "\r\n");
    }

    OData data(v, shift, flags);
    pageSheet->Write(out, data);
    wallSheet->Write(out, data);

    const unsigned sections = pageSheet->sections.Size();
    out.Literal("\r\n").Number(sections);
    for (unsigned i = 0; i < sections; ++i)
        out.Signed(i < sectionMap.Size() ? sectionMap.GetAt(i) : static_cast<int32_t>(i));
    out.Literal("\r\n").Number(kWallPlaces);
    for (unsigned i = 0; i < kWallPlaces; ++i)
        out.Signed(i < wallMap.Size() ? wallMap.GetAt(i) : static_cast<int32_t>(i));
    out.Literal(kTrailer);
    for (const OData::Block& block : data.blocks) {
        out.Number(block.size, "\r\n");
        out.WriteBytes(block.bytes, block.size);
    }
    out.Flush();
    if (!out.Ok())
        return false;

    try {
        ModelLineWriter target(file);
        target.WriteBytes(bytes.Bytes().data(), bytes.Bytes().size());
        file.Flush();
    } catch (const CFileException&) {
        return false;
    }
    return true;
}
