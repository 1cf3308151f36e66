#include "dico/DVariable.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "dico/DDico.h"
#include "dico/DFormula.h"
#include "dico/DKey.h"
#include "dico/DLink.h"
#include "dico/DRubric.h"
#include "dico/DicoValue.h"
#include "dico/IBufferProvider.h"

DVariable::DVariable(DDicoHandler* handler, const Chaine& name, int kind, int valueType, int size)
    : DDicoBase(handler, name), m_nodeKind(kind), m_valueType(valueType), m_declaredSize(size)
{
}

DDicoBase* DVariable::GetSubRoot() const
{
    const DRubric* rubric = GetRubric();
    return rubric ? rubric->GetSubRoot() : nullptr;
}

int DVariable::GetSize() const { return static_cast<int>(dico::SlotSize(m_valueType, m_declaredSize)); }

bool DVariable::IsBlob() const { return dico::IsBlob(m_valueType); }

bool DVariable::CanChangeType() const
{
    if (m_hasPlace)
        return false;
    const DRubric* rubric = GetRubric();
    return !(m_inLayout && rubric && rubric->IsLaidOut());
}

bool DVariable::SetTypeInfo(int valueType, int storageClass, int size, int precision)
{
    if (!CanChangeType())
        return false;
    m_valueType = valueType;
    m_storage = storageClass;
    m_declaredSize = size;
    m_precision = precision;
    return true;
}

bool DVariable::SetValueType(int valueType)
{
    if (!CanChangeType())
        return false;
    m_valueType = valueType;
    return true;
}

bool DVariable::SetStorageClass(int storageClass)
{
    if (!CanChangeType())
        return false;
    m_storage = storageClass;
    return true;
}

bool DVariable::SetArrayDim(int dim)
{
    if (dim < 0 || !CanChangeType())
        return false;
    m_dim = dim;
    return true;
}

void DVariable::SetDefault(const uint8_t (&bytes)[8]) { std::memcpy(m_default, bytes, sizeof m_default); }

void* DVariable::GetFieldAdrInMappedRecord(const void* record, int index) const
{
    return Address(record, nullptr, index);
}

void* DVariable::Address(const void* record, const IBufferProvider* provider, int index) const
{
    if (!record || index < 0 || index >= m_dim)
        return nullptr;
    const size_t step = static_cast<size_t>(GetSize()) * static_cast<size_t>(index);
    unsigned char* place = nullptr;
    if (m_hasPlace) {
        place = static_cast<unsigned char*>(const_cast<void*>(record)) + GetPlaceOffset() + step;
    } else {
        DDico* dico = GetDico();
        if (!dico)
            return nullptr;
        void* base = m_storage == kDicoReferenced
                         ? dico->Records().Affected(record, this)
                         : dico->Records().Buffer(record, this, m_storage == kDicoCalculated);
        if (!base)
            return nullptr;
        place = static_cast<unsigned char*>(base) + step;
    }
    if (m_storage == kDicoCalculated)
        Compute(record, provider, place);
    return place;
}

namespace {

// The calculations of one thread: those under way, and the values of those done since the
// outermost one began, by variable and record. Each calculation is computed once per
// outermost read, so formulas that name others several times stay linear, and one that
// comes back to a calculation under way (a ring) counts 0 there.
struct Computations {
    struct Hash {
        size_t operator()(const std::pair<const DVariable*, const void*>& k) const
        {
            return std::hash<const void*>()(k.first) * 31 + std::hash<const void*>()(k.second);
        }
    };
    using Key = std::pair<const DVariable*, const void*>;
    std::unordered_set<Key, Hash> underWay;
    std::unordered_map<Key, long double, Hash> done;
};

thread_local Computations t_computations;

} // namespace

void DVariable::Compute(const void* record, const IBufferProvider* provider, void* place) const
{
    // Chains of calculations deeper than this count 0 where they are cut.
    constexpr size_t kMaxDepth = 16;
    Computations& state = t_computations;
    const Computations::Key key{this, record};
    long double value = 0;
    DDico* dico = GetDico();
    if (const auto it = state.done.find(key); it != state.done.end()) {
        value = it->second;
    } else if (dico && state.underWay.size() < kMaxDepth && state.underWay.insert(key).second) {
        // Leaves the state as it found it, when the formula ends and when it throws.
        struct Finish {
            Computations& state;
            const Computations::Key& key;
            ~Finish()
            {
                state.underWay.erase(key);
                if (state.underWay.empty())
                    state.done.clear();
            }
        } finish{state, key};
        const DRubric* own = GetRubric();
        const DFormula formula(0, own, this, 0, nullptr);
        value = formula.Evaluate([&](const Chaine& name, int index) -> std::optional<long double> {
            const DVariable* var = dico->FormulaVariable(own, name);
            if (!var)
                return std::nullopt;
            const void* source = record;
            if (var->GetRubric() != own)
                source = provider ? provider->FindRubricToReport(var->GetRubric()->GetDDFName()) : nullptr;
            const void* address = var->Address(source, provider, index);
            if (!address)
                return std::nullopt;
            return dico::ReadNumber(var->GetValueType(), address, static_cast<uint32_t>(var->GetSize()));
        });
        // Kept for the rest of the outermost calculation only.
        if (state.underWay.size() > 1)
            state.done.emplace(key, value);
    }
    dico::WriteNumber(m_valueType, place, static_cast<uint32_t>(GetSize()), value);
}

void* DVariable::NewBuffer(const void* record, int size) const
{
    DDico* dico = GetDico();
    if (!dico || !record)
        return nullptr;
    const uint32_t whole = GetValueSize();
    return dico->Records().NewBuffer(record, this, size < 0 ? whole : std::max<uint32_t>(static_cast<uint32_t>(size), whole));
}

void DVariable::Zero(void* address) const
{
    if (!address)
        return;
    dico::Clear(m_valueType, address, static_cast<uint32_t>(GetSize()), static_cast<uint32_t>(std::max(m_dim, 1)));
    if (DDico* dico = GetDico())
        dico->Records().SetStepCount(address, 0);
}

bool DVariable::DeleteBuffer(void* address) const
{
    DDico* dico = GetDico();
    return dico && address && dico->Records().DeleteBuffer(this, address);
}

int DVariable::GetValue(Chaine& text, const void* record, int index) const
{
    const void* address = Address(record, nullptr, index);
    return address && dico::ReadText(m_valueType, address, static_cast<uint32_t>(GetSize()), text) ? 1 : 0;
}

int DVariable::GetValue(Chaine& text, const IBufferProvider* provider, int index) const
{
    const DRubric* rubric = GetRubric();
    if (!provider || !rubric)
        return 0;
    const void* address = Address(provider->FindRubricToReport(rubric->GetDDFName()), provider, index);
    return address && dico::ReadText(m_valueType, address, static_cast<uint32_t>(GetSize()), text) ? 1 : 0;
}

DSegmentAttached::DSegmentAttached(DDicoHandler* handler, DVariable* attached)
    : DVariable(handler, attached->GetDDFName(), kDicoKeySegment, attached->GetValueType(), attached->GetDeclaredSize()),
      m_attached(attached)
{
    SetHeader(attached->GetHeader());
    SetItemFlags(attached->GetFlags());
}

DSubLinkAttached::DSubLinkAttached(DDicoHandler* handler, DVariable* attached)
    : DVariable(handler, attached->GetDDFName(), kDicoLinkSegment, attached->GetValueType(), attached->GetDeclaredSize()),
      m_attached(attached)
{
    SetHeader(attached->GetHeader());
    SetItemFlags(attached->GetFlags());
}

DDicoBase* DSubLinkAttached::GetSubRoot() const { return m_attached->GetSubRoot(); }
