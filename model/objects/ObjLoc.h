#pragma once
// Local objects: they belong to one section and are placed inside it. The replaceable
// texts (texts, fields, rich texts) are in ObjLocRemplacable.h.
#include <cstdint>
#include <memory>

#include "foundation/strings/Chaine.h"
#include "model/objects/ObjBase.h"
#include "model/objects/TArray.h"
#include "platform/gdi/EnhMetaFile.h"
#include "platform/sys/GlobalMemory.h"

class CZTSRGraph;

class ObjLocBase : public ObjBase {
public:
    int32_t GetKind() const override { return kKindNone; }
};

// Runs from (x, y) to (x + width, y + height).
class ObjLocLine : public ObjLocBase {
public:
    int32_t GetKind() const override { return kKindLocLine; }

    uint16_t x = 0;
    uint16_t y = 0;
    uint16_t width = 0;
    uint16_t height = 0;
};

class ObjLocRect : public ObjLocBase {
public:
    int32_t GetKind() const override { return kKindLocRect; }

    uint16_t x = 0;
    uint16_t y = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    uint16_t referenceHeight = 0;
    uint16_t referenceWidth = 0;
    Chaine note;
};

class ObjLocCircle : public ObjLocRect {
public:
    int32_t GetKind() const override { return kKindLocCircle; }
};

class ObjLocBitmap : public ObjLocRect {
public:
    int32_t GetKind() const override { return kKindLocBitmap; }

    // A packed device-independent bitmap (see Dib.h).
    std::unique_ptr<sys::GlobalBlock> bitmap;
};

class ObjLocImage : public ObjLocRect {
public:
    int32_t GetKind() const override { return kKindLocImage; }

    std::unique_ptr<gdi::EnhMetaFile> picture;
    uint32_t imageOption = 1;
};

class ObjLocChart : public ObjLocRect {
public:
    int32_t GetKind() const override { return kKindLocChart; }

    // The chart of the object's chart record; null without one.
    CZTSRGraph* GetGraph() const { return chart ? &chart->Chart() : nullptr; }

    // The key under which the model's chart index finds the object.
    Chaine chartName;
};

class ObjLocArray : public TArray<ObjLocBase> {};
