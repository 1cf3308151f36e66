#include "toolslib/system/EOperatingSystem.h"

const EOperatingSystem& EOperatingSystem::Local()
{
    static const EOperatingSystem local(kOsCurrent, true);
    return local;
}
