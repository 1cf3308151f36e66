#include "platform/win/StringBlock.h"

namespace win {

std::vector<uint8_t> BuildStringBlock(const std::array<std::u16string, 16>& strings)
{
    std::vector<uint8_t> block;
    auto put = [&block](char16_t c) {
        block.push_back(static_cast<uint8_t>(c & 0xFF));
        block.push_back(static_cast<uint8_t>(c >> 8));
    };
    for (const std::u16string& s : strings) {
        put(static_cast<char16_t>(s.size()));
        for (const char16_t c : s)
            put(c);
    }
    return block;
}

} // namespace win
