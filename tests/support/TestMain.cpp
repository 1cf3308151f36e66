// The main of every test program: puts the process in the test zone through the engine's
// environment overlay before any test (and any thread) starts, then runs the tests.
#include <gtest/gtest.h>

#include "platform/sys/Environment.h"
#include "tests/support/TestZone.h"

int main(int argc, char** argv)
{
    sys::SetEnvironmentVariable("TZ", testzone::kRule);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
