#include <gtest/gtest.h>

#include "platform/win/SystemErrors.h"

namespace {

// The language is taken as a full int: va_start after a promoted type (a LANGID) is undefined.
std::optional<std::string> Message(uint32_t code, uint32_t language, ...)
{
    va_list args;
    va_start(args, language);
    std::optional<std::string> text =
        win::FormatSystemMessage(code, static_cast<win::LANGID>(language), &args);
    va_end(args);
    return text;
}

} // namespace

TEST(SystemErrors, TextsEndWithTheSystemLineBreak)
{
    EXPECT_EQ(Message(2, 0), "The system cannot find the file specified.\r\n");
    EXPECT_EQ(Message(5, 1033), "Access is denied.\r\n");
    EXPECT_EQ(Message(424242, 0), std::nullopt) << "unknown code";
    EXPECT_EQ(Message(2, 1036), std::nullopt) << "the system has no French texts";
}

TEST(SystemErrors, InsertsComeFromTheArguments)
{
    EXPECT_EQ(Message(193, 0, "x.exe"), "x.exe is not a valid Win32 application.\r\n");
    EXPECT_EQ(win::FormatSystemMessage(193, 0, nullptr), "%1 is not a valid Win32 application.\r\n")
        << "without arguments the insert stays as written";
}
