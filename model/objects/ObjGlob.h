#pragma once
// Global objects: they belong to the page sheet and span from one of its sections to another.
#include <cstdint>

#include "foundation/strings/Chaine.h"
#include "model/objects/ObjBase.h"
#include "model/objects/TArray.h"

class ObjGlobBase : public ObjBase {
public:
    int32_t GetKind() const override { return kKindNone; }

    // Indexes of the page sheet's sections between which the object extends.
    uint16_t firstSection = 0;
    uint16_t lastSection = 0;
};

class ObjGlobLineVert : public ObjGlobBase {
public:
    int32_t GetKind() const override { return kKindGlobLineVert; }

    uint16_t x = 0;
    uint16_t top = 0;
    uint16_t bottom = 0;
};

class ObjGlobRect : public ObjGlobBase {
public:
    int32_t GetKind() const override { return kKindGlobRect; }

    uint16_t left = 0;
    uint16_t right = 0;
    uint16_t top = 0;
    uint16_t bottom = 0;
    uint16_t extraWord1 = 0;
    uint16_t extraWord2 = 0;
    Chaine note;
};

class ObjGlobCircle : public ObjGlobRect {
public:
    int32_t GetKind() const override { return kKindGlobCircle; }
};

class ObjGlobArray : public TArray<ObjGlobBase> {};
