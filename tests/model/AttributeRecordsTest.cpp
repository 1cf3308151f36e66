#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/records/AttributeRecords.h"
#include "tests/support/ArchiveBytes.h"

namespace {

std::string TextOf(const auto& record)
{
    CMemFile file;
    record.Write(file);
    return std::string(file.Bytes().begin(), file.Bytes().end());
}

std::vector<unsigned char> ArchiveOf(const CObject& record)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    const_cast<CObject&>(record).Serialize(ar);
    return file.Bytes();
}

template <class Record>
void LoadArchive(Record& record, const std::vector<unsigned char>& bytes)
{
    CMemFile file(bytes.data(), bytes.size());
    CArchive ar(&file, CArchive::load);
    record.Serialize(ar);
    EXPECT_EQ(ar.Remaining(), 0u);
}

// Reads `text` and returns what the record left unread.
template <class Record>
std::string ReadFrom(Record& record, const char* text, int version)
{
    const char* cursor = text;
    record.Read(cursor, version);
    return cursor;
}

TEST(AttributeRecords, Defaults)
{
    const policeClass font;
    EXPECT_EQ(sizeof font.logFont, 60u);
    EXPECT_EQ(font.logFont.lfHeight, -12);
    EXPECT_EQ(font.logFont.lfWeight, 400);
    EXPECT_EQ(font.logFont.lfCharSet, 1);
    EXPECT_EQ(font.logFont.lfClipPrecision, 16);
    EXPECT_STREQ(font.logFont.lfFaceName, "Arial");
    EXPECT_EQ(font.logFont.lfWidth + font.logFont.lfEscapement + font.logFont.lfOrientation, 0);
    EXPECT_EQ(font.logFont.lfItalic + font.logFont.lfUnderline + font.logFont.lfStrikeOut
                  + font.logFont.lfOutPrecision + font.logFont.lfQuality + font.logFont.lfPitchAndFamily,
              0);
    EXPECT_EQ(font.textColour, 0u);
    EXPECT_EQ(font.valueColour, 0);
    EXPECT_EQ(font.fontWord1, 0);
    EXPECT_EQ(font.fontWord2, 1);

    EXPECT_EQ(motifClass().style, motifClass::kHollow);
    EXPECT_EQ(motifClass().colour, 0u);
    EXPECT_EQ(motifClass(0).style, motifClass::kSolid);
    EXPECT_EQ(motifClass(0).colour, 0xFFFFFFu);
    EXPECT_EQ(contourClass().style, contourClass::kNoLine);
    EXPECT_EQ(contourClass(1).style, contourClass::kSolid);
    EXPECT_EQ(contourClass().cornerWidth, 20);
    EXPECT_EQ(contourClass().cornerHeight, 20);

    // Dynamic creation gives the same defaults as the object reader: hollow fill, no line.
    for (const char* name :
         {"motifClass", "contourClass", "policeClass", "nombreClass", "positionClass", "chartClass"}) {
        const CRuntimeClass* cls = CRuntimeClass::FromName(name);
        ASSERT_NE(cls, nullptr) << name;
        EXPECT_EQ(cls->schema, 1) << name;
    }
    const auto fill = CRuntimeClass::FromName("motifClass")->CreateObject();
    EXPECT_EQ(static_cast<motifClass&>(*fill).style, motifClass::kHollow);
    const auto border = CRuntimeClass::FromName("contourClass")->CreateObject();
    EXPECT_EQ(static_cast<contourClass&>(*border).style, contourClass::kNoLine);
}

TEST(AttributeRecords, Setters)
{
    motifClass fill(0);
    fill.Set(1, 0x123456);
    EXPECT_EQ(fill.style, motifClass::kHollow);
    EXPECT_EQ(fill.colour, 0x123456u);
    fill.Set(7, 0);
    EXPECT_EQ(fill.style, motifClass::kSolid);

    contourClass border;
    border.widthY = 9;
    border.Set(2, 3, 0xFF);
    EXPECT_EQ(border.style, 2u);
    EXPECT_EQ(border.widthX, 3u);
    EXPECT_EQ(border.widthY, 0u);
    EXPECT_EQ(border.colour, 0xFFu);
}

TEST(AttributeRecords, OldVersionsReadFewerFields)
{
    {
        // Version 19: no corner size; four fields only.
        contourClass border;
        border.cornerWidth = border.cornerHeight = 7;
        EXPECT_EQ(ReadFrom(border, "5\t1\t0\t0\tnext\t", 19), "next\t");
        EXPECT_EQ(border.style, 5u);
        EXPECT_EQ(border.widthX, 1u);
        EXPECT_EQ(border.colour, 0u);
        EXPECT_EQ(border.rounded, 0);
        EXPECT_EQ(border.cornerWidth, 20);
        EXPECT_EQ(border.cornerHeight, 20);
    }
    {
        // Version 1: face, colour, weight, italic, height, strike-out, underline.
        policeClass font;
        EXPECT_EQ(ReadFrom(font, "Times New Roman\t255\t700\t1\t-16\t0\t1\tnext\t", 1), "next\t");
        EXPECT_STREQ(font.logFont.lfFaceName, "Times New Roman");
        EXPECT_EQ(font.textColour, 255u);
        EXPECT_EQ(font.logFont.lfWeight, 700);
        EXPECT_EQ(font.logFont.lfItalic, 1);
        EXPECT_EQ(font.logFont.lfHeight, -16);
        EXPECT_EQ(font.logFont.lfUnderline, 1);
        EXPECT_EQ(font.valueColour, 0);
        EXPECT_EQ(font.logFont.lfEscapement, 0);
        EXPECT_EQ(font.logFont.lfOrientation, 0);
        EXPECT_EQ(font.fontWord1, 0);
        EXPECT_EQ(font.fontWord2, 1);
    }
    struct Case {
        const char* intent;
        int version;
        int fields;   // fields a font record of that version consumes
    };
    const Case fonts[] = {
        {"value-colour flag from version 2", 2, 8},
        {"escapement and orientation from version 9", 9, 10},
        {"font word 1 from version 17", 17, 11},
        {"font word 2 from version 19", 19, 12},
    };
    for (const Case& c : fonts) {
        policeClass font;
        // Field k after the face holds k, so the first field left says how many were read.
        const std::string rest = ReadFrom(font, "F\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\t", c.version);
        EXPECT_EQ(rest.substr(0, rest.find('\t')), std::to_string(c.fields)) << c.intent;
    }
    {
        positionClass position;
        position.pitch = 3;
        EXPECT_EQ(ReadFrom(position, "1\t8\tnext", 19), "next");
        EXPECT_EQ(position.pitch, 0);
        EXPECT_EQ(ReadFrom(position, "2\t4\t-5\tnext", 20), "next");
        EXPECT_EQ(position.horizontal, positionClass::kRight);
        EXPECT_EQ(position.vertical, positionClass::kVCentre);
        EXPECT_EQ(position.pitch, -5);
    }
}

TEST(AttributeRecords, TextFormsRoundTrip)
{
    motifClass fill(0);
    fill.hatch = 3;
    EXPECT_EQ(TextOf(fill), "0\t16777215\t3\t");
    motifClass fillBack;
    ReadFrom(fillBack, TextOf(fill).c_str(), 30);
    EXPECT_EQ(fillBack.colour, 0xFFFFFFu);
    EXPECT_EQ(fillBack.hatch, 3u);

    contourClass border(1);
    border.Set(0, 2, 0x0000FF);
    border.rounded = 1;
    border.cornerWidth = -4;
    EXPECT_EQ(TextOf(border), "0\t2\t255\t1\t-4\t20\t");
    contourClass borderBack;
    EXPECT_EQ(ReadFrom(borderBack, TextOf(border).c_str(), 30), "");
    EXPECT_EQ(borderBack.cornerWidth, -4);
    EXPECT_EQ(borderBack.rounded, 1);

    policeClass font;
    std::strcpy(font.logFont.lfFaceName, "@Arial Unicode MS");
    font.textColour = 0x00FF00;
    font.logFont.lfItalic = 1;
    font.logFont.lfEscapement = 900;
    font.valueColour = 1;
    font.fontWord1 = 2;
    EXPECT_EQ(TextOf(font), "@\\@Arial Unicode MS@\t65280\t400\t1\t-12\t0\t0\t1\t900\t0\t2\t1\t");
    policeClass fontBack;
    EXPECT_EQ(ReadFrom(fontBack, TextOf(font).c_str(), 30), "");
    EXPECT_STREQ(fontBack.logFont.lfFaceName, "@Arial Unicode MS");
    EXPECT_EQ(fontBack.logFont.lfEscapement, 900);
    EXPECT_EQ(fontBack.fontWord1, 2);

    nombreClass number;
    number.mask = "@@@ #,##0.00";
    number.option = 2;
    nombreClass numberBack;
    EXPECT_EQ(ReadFrom(numberBack, TextOf(number).c_str(), 30), "");
    EXPECT_STREQ(numberBack.mask, "@@@ #,##0.00");
    EXPECT_EQ(numberBack.option, 2u);
}

TEST(AttributeRecords, ALongFaceNameIsCut)
{
    policeClass font;
    const std::string face(40, 'F');
    ReadFrom(font, (face + "\t0\t").c_str(), 30);
    EXPECT_EQ(std::string(font.logFont.lfFaceName), std::string(31, 'F'));
}

TEST(AttributeRecords, ArchiveForms)
{
    contourClass border;
    border.Set(1, 2, 3);
    border.widthY = 4;
    border.rounded = 1;
    border.cornerWidth = 99;   // not archived
    EXPECT_EQ(ArchiveOf(border), ArchiveBytes().U32(1).U32(2).U32(4).U32(3).U16(1).bytes);

    motifClass fill(0);
    EXPECT_EQ(ArchiveOf(fill), ArchiveBytes().U32(0).U32(0xFFFFFF).U32(0).bytes);

    positionClass position;
    position.horizontal = positionClass::kCentre;
    position.vertical = positionClass::kBottom;
    position.pitch = 5;   // not archived
    EXPECT_EQ(ArchiveOf(position), ArchiveBytes().U16(1).U16(8).bytes);

    nombreClass number;
    number.mask = "0.00";
    number.option = 0x10002;   // a 16-bit word in the archive
    EXPECT_EQ(ArchiveOf(number), ArchiveBytes().Str("0.00").U16(2).bytes);

    policeClass font;
    font.valueColour = 1;
    font.textColour = 0xFF;
    font.logFont.lfUnderline = 1;
    ArchiveBytes expected;
    expected.U32(1).U32(0xFF).U32(static_cast<uint32_t>(-12)).U32(0).U32(0).U32(0).U32(400);
    expected.U8(0).U8(1).U8(0).U8(1).U8(0).U8(16).U8(0).U8(0);
    for (const char c : std::string("Arial") + std::string(27, '\0'))
        expected.U8(static_cast<uint8_t>(c));
    EXPECT_EQ(ArchiveOf(font), expected.bytes);
    ASSERT_EQ(expected.bytes.size(), 68u);

    policeClass fontBack;
    std::strcpy(fontBack.logFont.lfFaceName, "Courier");
    LoadArchive(fontBack, expected.bytes);
    EXPECT_STREQ(fontBack.logFont.lfFaceName, "Arial");
    EXPECT_EQ(fontBack.logFont.lfUnderline, 1);
    contourClass borderBack;
    LoadArchive(borderBack, ArchiveOf(border));
    EXPECT_EQ(borderBack.widthY, 4u);
    EXPECT_EQ(borderBack.rounded, 1);
    nombreClass numberBack;
    LoadArchive(numberBack, ArchiveOf(number));
    EXPECT_STREQ(numberBack.mask, "0.00");
    EXPECT_EQ(numberBack.option, 2u);
}

} // namespace
