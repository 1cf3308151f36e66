#pragma once
// A paper: the DEVMODE paper id, a name, a size in tenths of a millimetre and the form's
// flags. A value; copies share the name.
#include <cstdint>

#include "foundation/strings/Chaine.h"
#include "platform/gdi/GdiTypes.h"

class EPaperType {
public:
    bool Set(uint16_t id, const Chaine& name, SIZE size, uint32_t flags)
    {
        m_id = id;
        m_name = name;
        m_size = size;
        m_flags = flags;
        return true;
    }
    uint16_t GetID() const { return m_id; }
    const Chaine& GetName() const { return m_name; }
    SIZE GetSize() const { return m_size; }
    uint32_t GetFlags() const { return m_flags; }
    bool IsEmpty() const { return m_size.cx == 0 || m_size.cy == 0; }

    bool operator==(const EPaperType& o) const
    {
        return m_id == o.m_id && m_name == o.m_name && m_size == o.m_size && m_flags == o.m_flags;
    }
    bool operator!=(const EPaperType& o) const { return !(*this == o); }

private:
    uint16_t m_id = 0;
    Chaine m_name;
    SIZE m_size{0, 0};
    uint32_t m_flags = 0;
};
