// The rules as a table: each rule's id, messages, marker and examples, defined once.
#pragma once

#include <span>

#include "lirn/finding.h"
#include "marks.h"
#include "rule_result.h"

namespace lirn {

struct RuleEntry {
    RuleInfo info;
    Marker mark;  // null for a rule about the whole entry
};

std::span<const RuleEntry> RuleEntries();

// The rule that gives this message; every message belongs to one rule.
const RuleEntry& EntryFor(RuleResult message);

}  // namespace lirn
