#pragma once
// The dictionary's own link engine. A name is "Rubric.Variable" or, across links,
// "Rubric->Link->Link.Variable": each "->Link" follows a link of the current rubric to the
// rubric of its linked key. An index in brackets and substitution options after a ',' are
// left out; a variable that a loaded model made for itself answers to its name without the
// model's context. This stand-in has no database behind it: the record at the end of the links is
// the one the run's request holds for the rubric reached.
#include "dico/ILinkEngine.h"

class DDico;
class DRubric;

class LinkEngineSimple : public ILinkEngine {
public:
    explicit LinkEngineSimple(const DDico* dico) : m_dico(dico) {}

    void Release() override;
    int DeclareLink(const Chaine& name, LinkDescriptor& descriptor) override;
    int Start() override { return 0; }
    void* GetLinkedRecord(const LinkDescriptor& descriptor, const IBufferProvider* provider) override;
    void* ResolveLink(const LinkDescriptor& descriptor, PTableau<const DDicoBase*>& nodes,
                      const IBufferProvider* provider) override;

private:
    ~LinkEngineSimple() override = default;

    const DDico* m_dico;
};
