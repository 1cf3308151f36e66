#include "engine/model/PrnFieldAccess.h"

#include "dico/DDico.h"
#include "dico/ILinkEngine.h"
#include "engine/model/CExtendedModele.h"
#include "engine/request/SPrintBase.h"

namespace {

// Without a link engine a name is read as "Rubric.Variable" of the dictionary itself.
bool DescribeDirectly(const Chaine& name, LinkDescriptor& link)
{
    const int dot = name.ReverseFindChar('.');
    if (dot <= 0)
        return false;
    link.rubric = name.Left(dot);
    link.variable = name.Mid(dot + 1);
    const int bracket = link.variable.FindChar('[');
    if (bracket >= 0)
        link.variable = link.variable.Left(bracket);
    link.variable.TrimLeftChar(' ');
    link.variable.TrimRightChar(' ');
    return true;
}

} // namespace

PrnFieldAccess::PrnFieldAccess(ILinkEngine* engine, DDico* dico, CExtendedModele* model)
    : m_engine(engine), m_dico(dico), m_model(model)
{
}

PrnFieldAccess::~PrnFieldAccess() = default;

bool PrnFieldAccess::BindField(const Chaine& name, BoundField& bound) const
{
    if (m_engine ? m_engine->DeclareLink(name, bound.link) != 0 : !DescribeDirectly(name, bound.link))
        return false;
    return m_dico && bound.field.BindToVariable(bound.link.rubric, bound.link.variable, m_dico->GetDicoHandler(),
                                                nullptr);
}

VFieldAccess::Handle PrnFieldAccess::FindField(const Chaine& name)
{
    const Chaine qualified = m_model ? m_model->QualifyNames(name) : name;
    auto bound = std::make_unique<BoundField>();
    if (!BindField(qualified, *bound))
        return 0;
    m_fields.push_back(std::move(bound));
    return reinterpret_cast<Handle>(m_fields.back().get());
}

Chaine PrnFieldAccess::GetFieldText(Handle handle, void* renderArg, uint32_t fieldOptions)
{
    const auto* bound = reinterpret_cast<const BoundField*>(handle);
    const auto* block = static_cast<const PrnLinkBlock*>(renderArg);
    if (!bound || !block)
        return Chaine();
    void* record = nullptr;
    if (block->linkEngine)
        record = block->linkEngine->GetLinkedRecord(bound->link, block->request);
    else if (block->request)
        record = const_cast<void*>(block->request->FindRubricToReport(bound->link.rubric));
    if (!record)
        return Chaine();
    // The bound field is shared by every run of the model: each rendering points a copy of
    // it at its own record, so that two runs never format each other's values.
    ErFieldTable field(bound->field);
    field.SetRecord(record);
    if ((fieldOptions & 0x2) && field.GetBuffer()->IsEmpty())
        return Chaine();
    unsigned flags = 0;
    if (fieldOptions & 0x1)
        flags |= 1;
    if (fieldOptions & 0x4)
        flags |= 4;
    Chaine text;
    field.Format(text, 0, -1, flags);
    return text;
}

int32_t PrnFieldAccess::AddRef() { return m_refs.fetch_add(1) + 1; }

int32_t PrnFieldAccess::Release()
{
    const int32_t left = m_refs.fetch_sub(1) - 1;
    if (left > 0)
        return left;
    delete this;
    return 0;
}
