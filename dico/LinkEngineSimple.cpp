#include "dico/LinkEngineSimple.h"

#include <string_view>

#include "dico/DDico.h"
#include "dico/DKey.h"
#include "dico/DLink.h"
#include "dico/IBufferProvider.h"
#include "dico/LinkEngineFactory.h"

namespace {

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// The name without its options and its index.
std::string_view BareName(const Chaine& name)
{
    std::string_view text(name.GetString(), static_cast<size_t>(name.GetLength()));
    text = Trimmed(text.substr(0, text.find(',')));
    if (!text.empty() && text.back() == ']') {
        const size_t open = text.rfind('[');
        if (open != std::string_view::npos)
            text = Trimmed(text.substr(0, open));
    }
    return text;
}

Chaine Part(std::string_view text) { return Chaine(text.data(), static_cast<int>(text.size())); }

const DRubric* RubricOf(const DDicoBase* node)
{
    while (node && node->GetKind() != kDicoCategoryRubric)
        node = node->GetParent();
    return static_cast<const DRubric*>(node);
}

// A run-time variable made for one loaded model carries the model's context after its name
// ("name\xB0<context>"); it answers to its plain name too.
const DVariable* FindContextVariable(const DDicoBase* node, const Chaine& name)
{
    const Chaine prefix = name + "\xB0";
    for (int i = 0; i < node->GetChildCount(); ++i) {
        const DDicoBase* child = node->GetChildAt(i);
        if (child->GetKind() == kDicoCategoryVariable && child->GetDDFName().BeginsWithNoCase(prefix))
            return static_cast<const DVariable*>(child);
        if (child->GetNodeKind() == kDicoRunTimePart || child->GetNodeKind() == kDicoGroup)
            if (const DVariable* found = FindContextVariable(child, name))
                return found;
    }
    return nullptr;
}

} // namespace

ILinkEngine* LinkEngineFactorySimple::CreateLinkEngine(DDico* dictionary)
{
    // The engine ends itself in Release, as the run's link engines do.
    return dictionary ? new LinkEngineSimple(dictionary) : nullptr;
}

void LinkEngineSimple::Release() { delete this; }

int LinkEngineSimple::DeclareLink(const Chaine& name, LinkDescriptor& descriptor)
{
    const std::string_view bare = BareName(name);
    const size_t dot = bare.rfind('.');
    if (!m_dico || dot == std::string_view::npos)
        return -1;
    std::string_view links = bare.substr(0, dot);
    const Chaine variableName = Part(Trimmed(bare.substr(dot + 1)));

    DDicoLock lock(m_dico->GetDicoHandler());
    size_t arrow = links.find("->");
    const DRubric* rubric = m_dico->FindRubric(Part(Trimmed(links.substr(0, arrow))));
    PTableau<const DDicoBase*> path;
    while (rubric && arrow != std::string_view::npos) {
        links.remove_prefix(arrow + 2);
        arrow = links.find("->");
        const DDicoBase* link = rubric->FindChild(Part(Trimmed(links.substr(0, arrow))));
        if (!link || link->GetKind() != kDicoCategoryLink)
            return -1;
        const DKey* key = static_cast<const DLink*>(link)->GetLinkedKey();
        rubric = key ? RubricOf(key) : nullptr;
        path.Add(link);
    }
    if (!rubric)
        return -1;
    const DVariable* variable = rubric->FindVariable(variableName);
    if (!variable && !FindContextVariable(rubric, variableName))
        return -1;
    descriptor.rubric = rubric->GetDDFName();
    // A model's own variable keeps the name it is written with: the model knows its context.
    descriptor.variable = variable ? variable->GetDDFName() : variableName;
    descriptor.path = path;
    return path.IsEmpty() ? 0 : 1;
}

void* LinkEngineSimple::GetLinkedRecord(const LinkDescriptor& descriptor, const IBufferProvider* provider)
{
    if (!provider || descriptor.rubric.IsEmpty())
        return nullptr;
    // The dictionary's records are written through the addresses it hands out.
    return const_cast<void*>(provider->FindRubricToReport(descriptor.rubric));
}

void* LinkEngineSimple::ResolveLink(const LinkDescriptor& descriptor, PTableau<const DDicoBase*>& nodes,
                                    const IBufferProvider* provider)
{
    for (unsigned i = 0; i < descriptor.path.Size(); ++i)
        nodes.Add(descriptor.path.GetAt(i));
    return GetLinkedRecord(descriptor, provider);
}
