// lirn-check --summary: the class at a glance, written once every entry is checked.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "answers.h"
#include "lirn/tally.h"

namespace lirn_check {

// The library's tally of the answers, written for people or as one JSON object.
class ClassSummary {
public:
    ClassSummary(bool json, Source source);

    // Checks the entry on line number and counts it; gives its message.
    std::u16string_view Add(lirn::Checker& checker, std::u16string_view entry, std::uint64_t number) {
        return tally_.Add(checker, entry, number);
    }

    // The summary, to standard output.
    void Write() const;

private:
    std::string Text() const;
    std::string Json() const;

    bool json_;
    Source source_;
    lirn::Tally tally_;
};

}  // namespace lirn_check
