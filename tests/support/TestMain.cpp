// The main of every test program: puts the process in the test zone before any test (and any
// thread) starts, then runs the tests. The engine reads the zone through its environment
// overlay; the C library's clock (sys::GetLocalTime when not fixed) reads the process
// environment, set here too while the process still has one thread.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/sys/Environment.h"
#include "tests/support/TestZone.h"

// ThreadSanitizer cannot see the atomics inside cairo, which is built without it: its pools of
// freed states, and the FreeType faces of its font cache, pass memory between threads through
// them, and look like races.
extern "C" const char* __tsan_default_suppressions()
{
    return "called_from_lib:libcairo.so.2\nrace:libcairo.so.2\n"
           "called_from_lib:libfreetype.so.6\nrace:libfreetype.so.6\n";
}

int main(int argc, char** argv)
{
    ::setenv("TZ", testzone::kRule, 1);
    ::tzset();
    sys::SetEnvironmentVariable("TZ", testzone::kRule);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
