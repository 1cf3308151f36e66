#pragma once
// The drawing objects of a model: the common part of every object (its attribute records,
// object option and fit mode) and the kind codes by which the report engine draws them.
#include <cstdint>
#include <memory>

#include "model/records/AttributeRecords.h"
#include "platform/archive/Object.h"

class EWordCounter;

// Codes 9 to 11 are not used.
enum ObjKind : int32_t {
    kKindNone = 0,
    kKindGlobLineVert = 1,
    kKindLocLine = 2,
    kKindGlobRect = 3,
    kKindLocRect = 4,
    kKindLocText = 5,
    kKindLocBitmap = 6,
    kKindLocImage = 7,
    kKindLocChamp = 8,
    kKindLocCircle = 12,
    kKindGlobCircle = 13,
    kKindLocRtf = 14,
    kKindLocChart = 15,
};

class ObjBase : public CObject {
public:
    ~ObjBase() override = default;

    virtual int32_t GetKind() const = 0;
    // Adds one hit to the counter for each use of a field name; most objects use none.
    virtual void CollectFields(EWordCounter& counter) const;

    // Each record is absent until the object is given one.
    std::unique_ptr<motifClass> fill;
    std::unique_ptr<contourClass> border;
    std::unique_ptr<policeClass> font;
    std::unique_ptr<positionClass> position;
    std::unique_ptr<nombreClass> number;
    std::unique_ptr<chartClass> chart;
    int32_t objectOption = 1;
    // How pictures fill the object: 0, 1 and 4 stretch into the box, 4 keeping proportions.
    int32_t fitMode = 0;

protected:
    ObjBase() = default;
};
