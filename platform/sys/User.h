#pragma once
#include <string>

namespace sys {

// The login name of the current user (UTF-8), empty when it cannot be found.
std::string UserName();

} // namespace sys
