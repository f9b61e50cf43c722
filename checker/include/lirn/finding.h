// A check's finding: the broken rule, its message, and where in the entry it breaks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lirn/language.h"

namespace lirn {

// A stretch of the entry text that shows a fault: 1-based first and last
// positions, inclusive, in UTF-16 code units of the entry as typed (blanks
// count). A mark never splits a surrogate pair. 32 bits each: a finding may mark
// every other unit of a long entry, and the mend's marks as many again.
struct Mark {
    std::uint32_t first;
    std::uint32_t last;
    friend bool operator==(const Mark&, const Mark&) = default;
};

// The longest entry that Checker::Check marks, and that a mend may grow to, in UTF-16 units.
inline constexpr std::size_t kMostMarkedUnits = std::numeric_limits<std::uint32_t>::max();

// A rule shown by two entries alike but for what the rule asks: one breaks it, the
// other is written right.
struct Example {
    std::u16string_view failing;
    std::u16string_view passing;
};

// What a check of some entry gives, in short.
struct Outcome {
    std::string_view rule;        // empty for the verdict
    std::u16string_view message;
    std::vector<Mark> marks;      // in units of that entry
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

// How sure a mend is of what was meant. Safe: the rewrite keeps the meaning beyond doubt
// ("==" once, a comma between digits a point) and may be applied at one key. Unsure: the
// likely meaning, for the student to look at first (a parenthesis closed, a unit dropped).
enum class Applicability : std::uint8_t { Safe, Unsure };

// The entry rewritten as the fault shows was meant, and what checking it gives. It is
// offered only when the rewrite mends the fault where it was: the outcome is the verdict,
// another rule, or the same rule somewhere else.
struct Mend {
    std::u16string entry;       // as the student typed it, with the rewrite; blanks kept
    std::vector<Mark> changed;  // what the rewrite put in, in units of entry; what it only took out shows no mark
    Outcome outcome;
    Applicability applicability = Applicability::Safe;
};

struct Finding {
    std::string_view rule;        // "R1" … "R21"; empty for the verdict
    std::u16string_view message;  // the exact message, or "Lirnet er rett."; a fixed text
    std::vector<Mark> marks;      // sorted and disjoint; none for the verdict or a rule about the whole entry
    std::u16string hint;          // what to do with this entry, in everyday words; empty for the verdict
    std::u16string_view explanation;  // the message in a student's words; a fixed text, empty for the verdict
    // What the entry may not say as meant, the verdict's too: "/" is a power in Lirn. Often none.
    std::vector<std::u16string> notes;
    Example example;              // a pair that shows this fault; empty for the verdict
    std::optional<Mend> mend;     // none where no rewrite is clearly what was meant
};

// One rule as people read about it: its id, its messages in the order of first
// use with their explanations (one each), the hints that go with them (one per message,
// then those for particular faults, as written before the entry's own characters go in),
// what its marks show and its mend does, which of its mends are unsure, an entry that
// breaks it and one that keeps it, and the pairs its findings show.
struct RuleInfo {
    std::string_view id;
    std::span<const std::u16string_view> messages;
    std::span<const std::u16string_view> hints;
    std::string_view marks;
    std::string_view mends;  // what its mend rewrites, in words; empty for a rule with none
    std::u16string_view failing;
    std::u16string_view passing;
    std::span<const std::u16string_view> explanations;
    std::string_view unsureMends;  // the rewrites among mends that are Unsure, in words; empty when all are safe
    std::span<const Example> examples;  // every pair a finding of the rule may show, failing and passing first
};

// R1 to R21, in the order of the run, with their hints and explanations in the language.
std::span<const RuleInfo> RuleCatalogue(Language language = Language::Nb);

}  // namespace lirn
