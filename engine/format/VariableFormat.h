#pragma once
// Display formats applied to the values of dictionary variables that field objects print:
// the format the object names when it takes the variable's type, else the list's default for
// that type. Each entry point returns 1 when it stored a text, 0 when no format applies (the
// value record is then left as it was).
#include <cstdint>

#include "foundation/strings/Chaine.h"
#include "toolslib/formats/CListFormat.h"

class DVariable;
class IBufferProvider;

// What a formatted value leaves for the run: the text, whether one was stored, the format's
// word.
struct FormattedValue {
    Chaine text;
    int32_t present = 0;
    uint32_t word = 0;
};

const CFormat* FindVariableFormat(const CListFormat* formats, const char* name, const DVariable* variable);

// `data` is the address of the value itself.
int FormatVariableData(const CListFormat* formats, const char* name, const DVariable* variable, const void* data,
                       FormattedValue& value);
int FormatVariableFromProvider(const CListFormat* formats, const char* name, const DVariable* variable,
                               const IBufferProvider* provider, int index, FormattedValue& value);
int FormatVariableFromRecord(const CListFormat* formats, const char* name, const DVariable* variable,
                             const void* record, int index, FormattedValue& value);

// The result's text and word into the value record, marked present; returns 1.
int StoreFormattedText(const __DATAFORMAT& result, FormattedValue& value);
