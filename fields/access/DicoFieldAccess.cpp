#include "fields/access/DicoFieldAccess.h"

#include "dico/DDico.h"
#include "dico/IBufferProvider.h"

namespace {

constexpr uint32_t kEmptyIfEmpty = 0x02;
constexpr uint32_t kDisplayFlags = 0x01 | 0x04;

} // namespace

DicoFieldAccess::~DicoFieldAccess() = default;

VFieldAccess::Handle DicoFieldAccess::FindField(const Chaine& name)
{
    Chaine rubric, variable;
    if (!name.SplitAtFirst('.', rubric, variable))
        return 0;
    const int bracket = variable.FindChar('[');
    auto entry = std::make_unique<Entry>();
    ErFieldTable& field = entry->field;
    if (!field.BindToVariable(rubric, bracket < 0 ? variable : variable.Left(bracket), m_handler, nullptr))
        return 0;
    if (bracket >= 0 &&
        !field.InitFromVariableElement(field.GetVariable(), GetIndiceFromPath(variable), nullptr, true))
        return 0;
    // The rubric's own name, also when the text names it by an alias.
    entry->rubric = field.GetSubRoot() ? field.GetSubRoot()->GetDDFName() : rubric;
    m_fields.push_back(std::move(entry));
    return reinterpret_cast<Handle>(m_fields.back().get());
}

Chaine DicoFieldAccess::GetFieldText(Handle handle, void* renderArg, uint32_t fieldOptions)
{
    auto* entry = reinterpret_cast<Entry*>(handle);
    const auto* context = static_cast<const DicoRenderContext*>(renderArg);
    const void* record = entry && context && context->records ? context->records->FindRubricToReport(entry->rubric)
                                                              : nullptr;
    if (!record)
        return Chaine();
    ErFieldTable& field = entry->field;
    field.SetRecord(const_cast<void*>(record));
    if ((fieldOptions & kEmptyIfEmpty) && field.GetBuffer()->IsEmpty())
        return Chaine();
    Chaine text;
    field.Format(text, 0, -1, fieldOptions & kDisplayFlags);
    if (context->mode == kMarkNumbers && ErField::NormalizeFieldType(field.GetPrintType()) != 0 &&
        text.GetLength() >= 2)
        text.SetAt(0, '#');
    return text;
}
