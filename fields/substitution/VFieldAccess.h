#pragma once
// What text substitution asks of whoever supplies the values of its variables: a handle
// per variable name when a text is parsed, the value's text each time it is rendered.
#include <cstdint>

#include "foundation/strings/Chaine.h"

class VFieldAccess {
public:
    // A pointer-sized value: a provider may hand out the address of its field.
    using Handle = uintptr_t;

    // 0 when no field has that name.
    virtual Handle FindField(const Chaine& name) = 0;
    // Gives back a handle of FindField; also called with 0.
    virtual void ReleaseField(Handle handle) = 0;
    // The rendering argument is the renderer's caller's, passed on unchanged.
    virtual Chaine GetFieldText(Handle handle, void* renderArg, uint32_t fieldOptions) = 0;

protected:
    // Providers are not deleted through this interface.
    ~VFieldAccess() = default;
};
