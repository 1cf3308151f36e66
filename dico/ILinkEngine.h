#pragma once
// One report run's resolver of names that may cross the dictionary's links ("->"): it
// declares each name once, then hands the record that holds its value on every read.
#include "foundation/containers/PTableau.h"
#include "foundation/strings/Chaine.h"
#include "dico/LinkDescriptor.h"

class DDicoBase;
class IBufferProvider;

class ILinkEngine {
public:
    // The engine ends; the caller forgets it.
    virtual void Release() = 0;
    // Fills the descriptor's rubric and variable. Negative: the name cannot be resolved;
    // 0: a variable of the rubric named; 1: a variable reached through links.
    virtual int DeclareLink(const Chaine& name, LinkDescriptor& descriptor) = 0;
    // Negative stops the run's start.
    virtual int Start() = 0;
    // The record holding the descriptor's variable; null when none.
    virtual void* GetLinkedRecord(const LinkDescriptor& descriptor, const IBufferProvider* provider) = 0;
    // The same, with the link nodes crossed appended to `nodes`.
    virtual void* ResolveLink(const LinkDescriptor& descriptor, PTableau<const DDicoBase*>& nodes,
                              const IBufferProvider* provider) = 0;

protected:
    virtual ~ILinkEngine() = default;
};
