// A finding's marks as people count characters, and the places they stand in words.
// Needs no library: the page compiles it to WebAssembly with the checker.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lirn/finding.h"
#include "lirn/language.h"
#include "lirn/utf16.h"

namespace lirn {

// Each takes the entry and its marks as Checker::Check gives them, in UTF-16 units.
// A character is a code point: a surrogate pair is one, as it is on screen, and every
// other code unit, a lone surrogate too, is one.

// The marks in characters, 1-based and inclusive, as lirn-check --format=json writes them.
std::vector<Mark> CodePointMarks(std::u16string_view entry, std::span<const Mark> marks);

// The same one mark at a time, for a writer that puts each out as it comes: millions of
// marks then cost no copy of them all. Counts on from the last mark, so the marks asked
// must come in order, as a finding gives them; one pass over the entry in all.
class CodePointCounter {
public:
    explicit CodePointCounter(std::u16string_view entry) : text_(entry) {}

    Mark operator()(const Mark& mark) {
        // No more characters than units, so they fit as the units did.
        const auto first = static_cast<std::uint32_t>(CountTo(mark.first - 1) + 1);
        return {first, static_cast<std::uint32_t>(CountTo(mark.last))};
    }

private:
    // Characters in the first `units` units.
    std::size_t CountTo(std::size_t units) {
        for (; unit_ < units && unit_ < text_.size(); ++unit_) {
            const bool secondHalf = unit_ > 0 && IsLowSurrogate(text_[unit_]) && IsHighSurrogate(text_[unit_ - 1]);
            if (!secondHalf) ++count_;
        }
        return count_;
    }

    std::u16string_view text_;
    std::size_t unit_ = 0;
    std::size_t count_ = 0;
};

// The marked places in characters, for a screen reader: "Tegn 4.", "Tegn 3–5.",
// "Tegn 3–4 og 8–9.", "Tegn 4, 7 og 10."; empty without marks.
// In the language asked; the sentence names one character or several, as English must.
std::u16string PlacesText(std::u16string_view entry, std::span<const Mark> marks, Language language = Language::Nb);

}  // namespace lirn
