#include "engine/format/VariableFormat.h"

#include "dico/DVariable.h"
#include "dico/DicoValue.h"

namespace {

int8_t TypeOf(const DVariable* variable) { return static_cast<int8_t>(variable->GetValueType()); }

// The format stand-in works on the value's plain text: a value that cannot be read is
// formatted as an empty text, as the format library does with a missing value.
int FormatWith(const CListFormat* formats, const char* name, const DVariable* variable, const Chaine& text,
               FormattedValue& value)
{
    const CFormat* format = FindVariableFormat(formats, name, variable);
    if (!format)
        return 0;
    __DATAFORMAT result;
    format->FormatText(result, text);
    return StoreFormattedText(result, value);
}

} // namespace

const CFormat* FindVariableFormat(const CListFormat* formats, const char* name, const DVariable* variable)
{
    if (!formats || !variable)
        return nullptr;
    const CFormat* named = formats->GetFormat(Chaine(name ? name : ""));
    if (named && named->IsThisType(TypeOf(variable)))
        return named;
    return formats->GetDefault(TypeOf(variable));
}

int FormatVariableData(const CListFormat* formats, const char* name, const DVariable* variable, const void* data,
                       FormattedValue& value)
{
    Chaine text;
    if (variable && data)
        dico::ReadText(variable->GetValueType(), data, static_cast<uint32_t>(variable->GetSize()), text);
    return FormatWith(formats, name, variable, text, value);
}

int FormatVariableFromProvider(const CListFormat* formats, const char* name, const DVariable* variable,
                               const IBufferProvider* provider, int index, FormattedValue& value)
{
    Chaine text;
    if (variable)
        variable->GetValue(text, provider, index);
    return FormatWith(formats, name, variable, text, value);
}

int FormatVariableFromRecord(const CListFormat* formats, const char* name, const DVariable* variable,
                             const void* record, int index, FormattedValue& value)
{
    Chaine text;
    if (variable)
        variable->GetValue(text, record, index);
    return FormatWith(formats, name, variable, text, value);
}

int StoreFormattedText(const __DATAFORMAT& result, FormattedValue& value)
{
    value.text = result.text;
    value.present = 1;
    value.word = result.word;
    return 1;
}
