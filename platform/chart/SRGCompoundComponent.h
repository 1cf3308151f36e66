#pragma once
// Chart components that hold other components: compounds, compound displays, axis managers.
#include <array>
#include <cstdint>

#include "platform/chart/SRGraphComponent.h"

class SRGCompoundComponent : public SRGraphComponent {
public:
    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override;
    void Serialize(CArchive& ar) override;
    SRGComponentList* NestedComponents() override { return &components; }

    SRGComponentList components;
    std::array<uint32_t, 10> compoundWords{};
};

class SRGCompoundDisplay : public SRGCompoundComponent {
public:
    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override;
    void Serialize(CArchive& ar) override;

    std::array<uint32_t, 5> displayWords{};
    std::array<double, 2> displayValues{};
};

// Archives only its components and its own words: none of the component base's fields.
class SRGAxisManager : public SRGraphComponent {
public:
    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override;
    void Serialize(CArchive& ar) override;
    SRGComponentList* NestedComponents() override { return &components; }

    SRGComponentList components;
    std::array<uint32_t, 10> managerWords{};
};
