#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/sys/Process.h"
#include "platform/sys/PathMapping.h"

using namespace std::chrono_literals;

// The first use of the process-wide state from many threads at once: the locale state is
// made under the process lock while a language cache, made under its own lock, reaches the
// string pool through that same process lock. Only a fresh process has none of them yet,
// so a helper program is started again and again; a hang ends in the time-out below.
TEST(StartupThreads, ManyThreadsAtProcessStartNeverDeadlock)
{
    for (int run = 0; run < 12; ++run) {
        uint32_t error = 0;
        sys::Process child = sys::Process::Start({sys::FromNativePath(NUV_HELPER_STARTUP_THREADS)}, "", &error);
        ASSERT_TRUE(child.IsStarted()) << error;
        const sys::Process::WaitResult result = child.Wait(120s);
        if (result != sys::Process::WaitResult::Exited)
            child.Kill();
        ASSERT_EQ(result, sys::Process::WaitResult::Exited) << "run " << run << " hung";
        ASSERT_EQ(child.ExitCode(), 0) << "run " << run;
    }
}
