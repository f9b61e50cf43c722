// The checker: blanks out, rules R1 to R21 in their fixed order, first failure wins.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>
#include <string>
#include <string_view>

#include "lirn/finding.h"
#include "lirn/language.h"

namespace lirn {

namespace detail {
struct CheckWorkspace;
}  // namespace detail

inline constexpr std::u16string_view VerdictText = u"Lirnet er rett.";

// The halves of an equation text, as views into it.
struct Halves {
    std::u16string_view unknownHalf;  // the half that holds x
    std::u16string_view knownHalf;    // the other half; empty when "=" stands first or last
    friend bool operator==(const Halves&, const Halves&) = default;
};

// The entry text without its blanks (U+0020 only).
std::u16string RemoveBlanks(std::u16string_view entryText);

// The pieces around "=" sorted into the half with x and the other one; later pieces win.
Halves SplitHalves(std::u16string_view equationText);

// Checks entry after entry with buffers that keep their size, so that a long
// entry costs no allocation once one as long has been checked; but for a mend of more
// than kKeptEdits edits, whose edits are given back before it is checked.
class Checker {
public:
    Checker();
    ~Checker();
    Checker(const Checker&) = delete;
    Checker& operator=(const Checker&) = delete;
    // Moves its buffers; the Checker moved from checks on with buffers of its own.
    Checker(Checker&& other) noexcept;
    Checker& operator=(Checker&& other) noexcept;

    // The message of the first rule the entry breaks, or "Lirnet er rett.";
    // a fixed text that stays valid for ever.
    std::u16string_view CheckEquation(std::u16string_view entryText);

    // The same check with its rule and marks; the marks cost time only when a rule breaks.
    // Throws std::length_error for an entry of more than kMostMarkedUnits units, which
    // marks cannot hold; CheckEquation takes it. A rewrite that grows past them is no mend.
    Finding Check(std::u16string_view entryText);
    // The same into finding, whose marks, mended entry and their buffers are reused: a
    // caller that checks entry after entry into one Finding costs no allocation once its
    // findings have been as large, however the allocator treats memory given back.
    void Check(std::u16string_view entryText, Finding& finding);

    // A mend's edits past this many are given back once its rewrite is written: a long
    // entry's may be millions, which would otherwise be held while the rewrite is checked.
    static constexpr std::size_t kKeptEdits = std::size_t{1} << 16;

    // The language of the hints, explanations and notes of what Check finds from now on;
    // Bokmål until set. The messages are the same in every language.
    void SetLanguage(Language language) { language_ = language; }
    Language language() const { return language_; }

private:
    detail::CheckWorkspace& Workspace();

    std::unique_ptr<detail::CheckWorkspace> workspace_;
    Language language_ = Language::Nb;
};

// The same for a single entry.
std::u16string CheckEquation(std::u16string_view entryText);
Finding Check(std::u16string_view entryText, Language language = Language::Nb);

}  // namespace lirn
