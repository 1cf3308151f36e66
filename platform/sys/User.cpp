#include "platform/sys/User.h"

#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace sys {

std::string UserName()
{
    std::vector<char> buffer(4096);
    passwd pw{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &pw, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_name)
        return {};
    return found->pw_name;
}

} // namespace sys
