// Conversion between UTF-8 and the single-byte code page 437 texts the program prints.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tessal::platform {

// The code page 437 byte of a Unicode character, if it has one.
std::optional<unsigned char> Cp437FromUnicode(char32_t c);
// The Unicode character of a code page 437 byte.
char32_t UnicodeFromCp437(unsigned char byte);
// A UTF-8 text as code page 437; characters the code page lacks become the replacement, or
// are left out when there is none.
std::string Cp437FromUtf8(std::string_view utf8, std::optional<char> replacement = '?');
std::string Utf8FromCp437(std::string_view cp437);

}  // namespace tessal::platform
