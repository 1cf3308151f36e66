#pragma once
// The logical font as models store it: the 60-byte ANSI layout, field for field.
#include <cstddef>
#include <cstdint>

constexpr int LF_FACESIZE = 32;

struct LOGFONTA {
    int32_t lfHeight;
    int32_t lfWidth;
    int32_t lfEscapement;
    int32_t lfOrientation;
    int32_t lfWeight;
    uint8_t lfItalic;
    uint8_t lfUnderline;
    uint8_t lfStrikeOut;
    uint8_t lfCharSet;
    uint8_t lfOutPrecision;
    uint8_t lfClipPrecision;
    uint8_t lfQuality;
    uint8_t lfPitchAndFamily;
    char lfFaceName[LF_FACESIZE];
};

using LOGFONT = LOGFONTA;

static_assert(sizeof(LOGFONTA) == 60, "LOGFONTA is archived byte for byte");
static_assert(offsetof(LOGFONTA, lfItalic) == 20 && offsetof(LOGFONTA, lfFaceName) == 28);
