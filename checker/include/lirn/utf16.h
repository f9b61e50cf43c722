// The halves of a surrogate pair, which an entry's UTF-16 units may hold alone: the
// checker's marks, the page's character counts and the terminal's columns all ask.
#pragma once

namespace lirn {

// The first unit of a pair, D800 to DBFF.
constexpr bool IsHighSurrogate(char16_t c) noexcept { return c >= 0xD800 && c <= 0xDBFF; }
// The second, DC00 to DFFF.
constexpr bool IsLowSurrogate(char16_t c) noexcept { return c >= 0xDC00 && c <= 0xDFFF; }
// Either, D800 to DFFF: one test of five bits, which a loop over many units turns into vectors.
constexpr bool IsSurrogate(char16_t c) noexcept { return (c & 0xF800) == 0xD800; }

}  // namespace lirn
