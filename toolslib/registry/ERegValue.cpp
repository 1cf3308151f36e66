#include "toolslib/registry/ERegValue.h"

#include <optional>

#include "platform/registry/Registry.h"
#include "toolslib/registry/RegText.h"

using regtext::ToChaine;
using regtext::View;

namespace {

std::optional<reg::Value> Read(const ERegKey& key, const Chaine& name)
{
    const auto store = key.Store();
    if (!store)
        return std::nullopt;
    return store->GetValue(View(key.GetPath()), View(name));
}

bool Write(const ERegKey& key, const Chaine& name, const reg::Value& value)
{
    const auto store = key.Store();
    return store && store->SetValue(View(key.GetPath()), View(name), value);
}

} // namespace

bool ERegValue::Exist() const { return Read(m_key, m_name).has_value(); }

uint32_t ERegValue::Get(uint32_t fallback) const
{
    const auto value = Read(m_key, m_name);
    return value && value->type == reg::ValueType::Number ? value->number : fallback;
}

Chaine ERegValue::Get(const Chaine& fallback) const
{
    const auto value = Read(m_key, m_name);
    return value && value->type == reg::ValueType::Text ? ToChaine(value->text) : fallback;
}

bool ERegValue::GetBool(bool fallback) const { return Get(fallback ? 1u : 0u) != 0; }

std::vector<uint32_t> ERegValue::GetDWORDs(const std::vector<uint32_t>& fallback) const
{
    const auto value = Read(m_key, m_name);
    if (!value || value->type != reg::ValueType::Bytes || value->bytes.size() % 4 != 0)
        return fallback;
    std::vector<uint32_t> numbers;
    numbers.reserve(value->bytes.size() / 4);
    for (std::size_t i = 0; i < value->bytes.size(); i += 4)
        numbers.push_back(uint32_t{value->bytes[i]} | uint32_t{value->bytes[i + 1]} << 8 |
                          uint32_t{value->bytes[i + 2]} << 16 | uint32_t{value->bytes[i + 3]} << 24);
    return numbers;
}

std::vector<uint8_t> ERegValue::GetBinary(const std::vector<uint8_t>& fallback) const
{
    const auto value = Read(m_key, m_name);
    return value && value->type == reg::ValueType::Bytes ? value->bytes : fallback;
}

uint32_t ERegValue::GetSize() const
{
    const auto value = Read(m_key, m_name);
    if (!value)
        return 0;
    switch (value->type) {
    case reg::ValueType::Text: return static_cast<uint32_t>(value->text.size() + 1);
    case reg::ValueType::Number: return 4;
    case reg::ValueType::Bytes: return static_cast<uint32_t>(value->bytes.size());
    case reg::ValueType::MultiText: {
        // Each text with its zero, and one more zero at the end.
        std::size_t size = 1;
        for (const std::string& text : value->texts)
            size += text.size() + 1;
        return static_cast<uint32_t>(size);
    }
    }
    return 0;
}

bool ERegValue::Set(uint32_t value) const { return Write(m_key, m_name, reg::Value::OfNumber(value)); }

bool ERegValue::Set(const Chaine& value) const { return Write(m_key, m_name, reg::Value::OfText(View(value))); }

bool ERegValue::Set(const void* bytes, uint32_t size) const
{
    const auto* first = static_cast<const uint8_t*>(bytes);
    return Write(m_key, m_name, reg::Value::OfBytes(size ? std::vector<uint8_t>(first, first + size) : std::vector<uint8_t>{}));
}

bool ERegValue::SetBool(bool value) const { return Set(value ? 1u : 0u); }

bool ERegValue::SetDWORDs(const std::vector<uint32_t>& values) const
{
    std::vector<uint8_t> bytes;
    bytes.reserve(values.size() * 4);
    for (const uint32_t n : values)
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<uint8_t>(n >> shift));
    return Write(m_key, m_name, reg::Value::OfBytes(std::move(bytes)));
}

bool ERegValue::Delete() const
{
    const auto store = m_key.Store();
    return store && store->DeleteValue(View(m_key.GetPath()), View(m_name));
}
