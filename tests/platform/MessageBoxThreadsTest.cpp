#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "platform/sys/MessageBox.h"

TEST(MessageBoxThreads, AWorkerThreadNeverShowsABox)
{
    const auto sink = std::make_shared<sys::ScriptedMessageSink>();
    const auto previous = sys::SetMessageSink(sink);
    sys::SetInteractive(true);
    sink->Answer(sys::IDYES);

    int workerAnswer = 0;
    std::thread worker([&] { workerAnswer = sys::MessageBox("from a worker", sys::MB_YESNO); });
    worker.join();
    EXPECT_EQ(workerAnswer, sys::IDNO) << "declined as if not interactive";
    EXPECT_TRUE(sink->Boxes().empty());

    EXPECT_EQ(sys::MessageBox("from the interface", sys::MB_YESNO), sys::IDYES)
        << "the thread that turned interaction on still shows, with the answer kept for it";
    EXPECT_EQ(sink->Boxes().size(), 1u);

    sys::SetInteractive(false);
    sys::SetMessageSink(previous);
}
