// A class's answers counted by the rule each breaks: what lirn-check --summary and the
// page's class overview both show, counted and ordered in one place so that they agree.
// Needs no library: the page compiles it to WebAssembly with the checker.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lirn/check_run.h"

namespace lirn {

// An answer left empty: nothing, or blanks (U+0020) alone. It is counted apart from the
// rules, though checking it gives R1, as the rules say of an entry without "=".
bool IsUnanswered(std::u16string_view entry);

// A share of a whole as people read it, in whole percents rounded half up and a blank
// before the sign, as Norwegian writes it: "33 %", "<1 %" for a share that rounds to none
// but is not none, ">99 %" for one that rounds to all but is not all, "0 %" of nothing.
std::string ShareText(std::uint64_t count, std::uint64_t whole);

class Tally {
public:
    struct MessageCount {
        std::u16string_view message;          // a fixed text of the catalogue
        std::span<const std::uint64_t> lines;  // as given to Add, in that order; the tally's own
    };
    struct RuleCount {
        std::string_view rule;
        std::uint64_t count = 0;
        std::vector<MessageCount> messages;  // those given, in the order of the rule's own
    };

    // Checks the entry with the caller's checker, whose buffers are kept, and counts it
    // under its line number; gives the message the checker gives, R1's for an answer left
    // empty too.
    std::u16string_view Add(Checker& checker, std::u16string_view entry, std::uint64_t line);

    std::uint64_t Entries() const { return entries_; }
    std::uint64_t Right() const { return right_; }
    std::uint64_t Unanswered() const { return unanswered_.size(); }
    std::uint64_t Wrong() const { return entries_ - right_ - Unanswered(); }
    const std::vector<std::uint64_t>& UnansweredLines() const { return unanswered_; }

    // The rules broken, the most often first and equal counts in the order of the rules;
    // good until the next Add.
    std::vector<RuleCount> Rules() const;

private:
    std::uint64_t entries_ = 0;
    std::uint64_t right_ = 0;
    std::vector<std::uint64_t> unanswered_;
    // The lines of each message, by its place among all the rules' messages in the order
    // of the catalogue.
    std::vector<std::vector<std::uint64_t>> lines_;
};

}  // namespace lirn
