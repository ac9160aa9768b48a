// The two Cyrillic code pages of the layout files and the program's texts:
// 866 (DOS) and 1251 (Windows), both ways to and from UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

enum class CodePage { Dos866, Win1251 };

// The character of a byte (bytes 00h..7Fh are ASCII in both).
char32_t to_unicode(CodePage page, uint8_t byte);
// The byte of a character; -1 when the code page has none.
int from_unicode(CodePage page, char32_t ch);
// Bytes of the code page as UTF-8 text.
std::string to_utf8(CodePage page, std::string_view bytes);
// UTF-8 text as bytes of the code page; characters it lacks (and malformed
// UTF-8 bytes) become `missing`.
std::string from_utf8(CodePage page, std::string_view text, char missing = '?');

} // namespace platform
