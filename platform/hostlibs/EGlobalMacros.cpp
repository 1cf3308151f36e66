#include "platform/hostlibs/EGlobalMacros.h"

#include <algorithm>
#include <mutex>

#include "platform/sys/PathMapping.h"

namespace {

struct Macros {
    std::mutex lock;
    std::vector<std::string> names;
};

Macros& TheMacros()
{
    static Macros* macros = new Macros;
    return *macros;
}

auto Named(std::string_view name)
{
    return [folded = sys::FoldFileName(name)](const std::string& n) { return sys::FoldFileName(n) == folded; };
}

} // namespace

void EGlobalMacros::Define(std::string_view name)
{
    Macros& macros = TheMacros();
    std::lock_guard guard(macros.lock);
    if (!name.empty() && std::none_of(macros.names.begin(), macros.names.end(), Named(name)))
        macros.names.emplace_back(name);
}

void EGlobalMacros::Undefine(std::string_view name)
{
    Macros& macros = TheMacros();
    std::lock_guard guard(macros.lock);
    std::erase_if(macros.names, Named(name));
}

std::vector<std::string> EGlobalMacros::GetDefinedMacros()
{
    Macros& macros = TheMacros();
    std::lock_guard guard(macros.lock);
    return macros.names;
}
