#include "foundation/memory/EUnknown.h"

void* EUnknown::QueryInterface(const win::IID&, win::HRESULT* result)
{
    if (result)
        *result = win::E_NOINTERFACE;
    return nullptr;
}

int32_t ECountedUnknown::AddRef() { return m_refs.fetch_add(1, std::memory_order_relaxed) + 1; }

int32_t ECountedUnknown::Release()
{
    const int32_t left = m_refs.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0)
        delete this;
    return left;
}
