#include <gtest/gtest.h>

#include <memory>

#include "platform/sys/MessageBox.h"

namespace {

// Puts the process's interactivity and sink back as they were.
class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_wasInteractive = sys::IsInteractive();
        m_previous = sys::SetMessageSink(sink);
    }
    void TearDown() override
    {
        sys::SetMessageSink(m_previous);
        sys::SetInteractive(m_wasInteractive);
    }
    std::shared_ptr<sys::ScriptedMessageSink> sink = std::make_shared<sys::ScriptedMessageSink>();

private:
    bool m_wasInteractive = false;
    std::shared_ptr<sys::MessageSink> m_previous;
};

} // namespace

TEST_F(MessageBoxTest, NotInteractiveShowsNothingAndDeclines)
{
    sys::SetInteractive(false);
    sink->Answer(sys::IDYES);
    struct Case { uint32_t style; int answer; const char* intent; };
    const Case cases[] = {
        {sys::MB_OK | sys::MB_ICONINFORMATION, sys::IDOK, "a plain message is simply acknowledged"},
        {sys::MB_YESNO | sys::MB_ICONQUESTION, sys::IDNO, "a question is answered No"},
        {sys::MB_YESNOCANCEL, sys::IDCANCEL, "Cancel where there is one"},
        {sys::MB_OKCANCEL, sys::IDCANCEL, "OK is never assumed when Cancel exists"},
        {sys::MB_RETRYCANCEL, sys::IDCANCEL, "no retry loop"},
        {sys::MB_ABORTRETRYIGNORE, sys::IDABORT, "abort rather than ignore"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sys::MessageBox("text", c.style), c.answer) << c.intent;
    EXPECT_TRUE(sink->Boxes().empty()) << "silent when not interactive";
}

TEST_F(MessageBoxTest, InteractiveAnswersFromTheScript)
{
    sys::SetInteractive(true);
    sink->Answer(sys::IDYES);
    EXPECT_EQ(sys::MessageBox("Continuer ?", sys::MB_YESNO | sys::MB_ICONQUESTION), sys::IDYES);
    EXPECT_EQ(sys::MessageBox("Encore ?", sys::MB_YESNO), sys::IDNO) << "a used-up script declines";
    const auto boxes = sink->Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "Continuer ?");
    EXPECT_EQ(boxes[0].style, sys::MB_YESNO | sys::MB_ICONQUESTION);

    sys::SetMessageSink(nullptr);
    EXPECT_EQ(sys::MessageBox("x", sys::MB_YESNO), sys::IDNO) << "no sink: nothing to show on";
}
