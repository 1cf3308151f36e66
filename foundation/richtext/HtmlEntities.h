#pragma once
// The named character references shared by the HTML encoder and decoder of plain texts.
#include <cstdint>
#include <span>
#include <string_view>

namespace html {

struct HtmlEntity {
    uint32_t code;
    std::string_view name;
    // Decoding gives this text when it is set, else the byte of the code.
    std::string_view replacement;
};

// In ascending order of code: the four markup characters, the Latin-1 set 0xA0 to 0xFF,
// then two ligatures that code page 1252 texts spell with two letters.
std::span<const HtmlEntity> Entities();

// The entity named exactly `name` (case counts), null when there is none.
const HtmlEntity* FindEntity(std::string_view name);

// The name of the entity whose code is the byte, empty when there is none.
std::string_view EntityName(unsigned char c);

} // namespace html
