// A finding's marks as people count characters, and the places they stand in words.
// Needs no library: the page compiles it to WebAssembly with the checker.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lirn/finding.h"

namespace lirn {

// Each takes the entry and its marks as Checker::Check gives them, in UTF-16 units.
// A character is a code point: a surrogate pair is one, as it is on screen, and every
// other code unit, a lone surrogate too, is one.

// The marks in characters, 1-based and inclusive, as lirn-check --format=json writes them.
std::vector<Mark> CodePointMarks(std::u16string_view entry, std::span<const Mark> marks);

// The marked places in characters, for a screen reader: "Tegn 4.", "Tegn 3–5.",
// "Tegn 3–4 og 8–9.", "Tegn 4, 7 og 10."; empty without marks.
std::u16string PlacesText(std::u16string_view entry, std::span<const Mark> marks);

}  // namespace lirn
