// A check's finding: the broken rule, its message, and where in the entry it breaks.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace lirn {

// A stretch of the entry text that shows a fault: 1-based first and last
// positions, inclusive, in UTF-16 code units of the entry as typed (blanks
// count). A mark never splits a surrogate pair.
struct Mark {
    std::size_t first;
    std::size_t last;
    friend bool operator==(const Mark&, const Mark&) = default;
};

// A rule shown by two entries alike but for what the rule asks: one breaks it, the
// other is written right.
struct Example {
    std::u16string_view failing;
    std::u16string_view passing;
};

struct Finding {
    std::string_view rule;        // "R1" … "R21"; empty for the verdict
    std::u16string_view message;  // the exact message, or "Lirnet er rett."; a fixed text
    std::vector<Mark> marks;      // sorted and disjoint; none for the verdict or a rule about the whole entry
    std::u16string_view hint;     // what to do, in everyday words; empty for the verdict
    Example example;              // the rule's own; empty for the verdict
};

// One rule as people read about it: its id, its messages in the order of first
// use, the hints that go with them (one per message, then those for particular
// faults), what its marks show, an entry that breaks it and one that keeps it.
struct RuleInfo {
    std::string_view id;
    std::span<const std::u16string_view> messages;
    std::span<const std::u16string_view> hints;
    std::string_view marks;
    std::u16string_view failing;
    std::u16string_view passing;
};

// R1 to R21, in the order of the run.
std::span<const RuleInfo> RuleCatalogue();

}  // namespace lirn
