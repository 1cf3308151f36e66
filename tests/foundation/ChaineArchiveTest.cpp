#include <gtest/gtest.h>

#include "foundation/strings/Chaine.h"
#include "platform/archive/Archive.h"
#include "tests/support/ChainePrinter.h"

namespace {

TEST(ChaineArchive, WideStringsReadAsCodePage1252)
{
    // 0xFF 0xFFFE marks a string of UTF-16 units: "\u00E9t\u00E9" is "\xE9t\xE9" in code page 1252.
    const unsigned char bytes[] = {0xFF, 0xFE, 0xFF, 3, 0xE9, 0, 't', 0, 0xE9, 0};
    CMemFile file(bytes, sizeof bytes);
    CArchive ar(&file, CArchive::load);
    Chaine text;
    ar >> text;
    EXPECT_STREQ(text, "\xE9t\xE9");
}

} // namespace
