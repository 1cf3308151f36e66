#include "toolslib/values/EVariant.h"

#include <charconv>
#include <string>
#include <string_view>

namespace {

std::string_view Number(const Chaine& text)
{
    std::string_view view(text.GetString(), static_cast<std::size_t>(text.GetLength()));
    while (!view.empty() && (view.front() == ' ' || view.front() == '\t'))
        view.remove_prefix(1);
    while (!view.empty() && (view.back() == ' ' || view.back() == '\t'))
        view.remove_suffix(1);
    if (!view.empty() && view.front() == '+')
        view.remove_prefix(1);
    return view;
}

template <class T>
T Parse(const Chaine& text)
{
    const std::string_view view = Number(text);
    T value{};
    const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
    return error == std::errc() && end == view.data() + view.size() ? value : T{};
}

Chaine Decimal(auto value)
{
    const std::string text = std::to_string(value);
    return Chaine(text.data(), static_cast<int>(text.size()));
}

} // namespace

EVariant::EVariant(bool value) : m_text(value ? "true" : "false") {}

EVariant::EVariant(int value) : m_text(Decimal(value)) {}

EVariant::EVariant(unsigned long value) : m_text(Decimal(value)) {}

EVariant::EVariant(const char* text) : m_text(text ? text : "") {}

EVariant::EVariant(const Chaine& text) : m_text(text) {}

bool EVariant::AsBool() const
{
    if (m_text.EqualsNoCase("true"))
        return true;
    if (m_text.EqualsNoCase("false"))
        return false;
    return AsInt64() != 0;
}

int64_t EVariant::AsInt64() const { return Parse<int64_t>(m_text); }

uint64_t EVariant::AsUInt64() const { return Parse<uint64_t>(m_text); }
