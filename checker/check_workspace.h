// What a Checker keeps from check to check, which the run and the mends share; and the
// run itself, which a mend's rewrite is checked with.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "entry_positions.h"
#include "equation.h"
#include "lirn/check_run.h"
#include "lirn/finding.h"
#include "mends.h"
#include "scratch.h"

namespace lirn {

struct detail::CheckWorkspace {
    std::u16string equationText;
    Equation equation;
    std::vector<std::size_t> openings;  // R5's, R6's and R20's stack
    MixingStack groups;                 // R21's stack
    bool entryHasBlanks = false;        // of the entry last run
    EntryPositions kept;                // of the entry last run, for marks and mends
    Finding finding;                    // Check(entry)'s: its marks copied out, its mend given
    std::u16string ownMend;             // an entry that was the reused finding's mend
    MendScratch mends;
};

// The rule, message and marks of a check of the entry into outcome, without hint or mend.
void OutcomeInto(detail::CheckWorkspace& w, std::u16string_view entryText, Outcome& outcome);

}  // namespace lirn
