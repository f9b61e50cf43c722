// The hint a fault gives in this entry: what to do, said with the entry's own characters;
// and the pair of entries that shows the fault found.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "lirn/finding.h"
#include "rule.h"

namespace lirn {

// Written while the run is still the fault's: marks are the finding's, in entry units.
void WriteHint(const Fault& fault, RunState& run, std::u16string_view entry, std::span<const Mark> marks,
               std::u16string& hint);

// The failing and passing entries that show this fault: the rule's own, or one of a kind
// it has several of, as R4's comma or star.
Example ExampleOf(const Fault& fault, RunState& run);

// Every pair ExampleOf may give for the rule, its own first.
std::span<const Example> ExamplesOf(Rule rule);

}  // namespace lirn
