// A fault's mend: the rule's rewrites of the entry written, made and checked, and the
// one offered that mends the fault.
#pragma once

#include <string_view>

#include "lirn/check_run.h"
#include "lirn/finding.h"
#include "rule.h"

namespace lirn {

// What the mends keep from check to check, so that their capacity carries over.
struct MendScratch {
    Edits edits;        // the plain mend's, in equation units
    Edits fullerEdits;  // the fuller mend's, where the rule has one
    Edits entryEdits;   // the same in entry units, for an entry with blanks
    Edits fullerEntryEdits;
    Mend fuller;  // the fuller of two mends, while it is weighed
};

// The rule's mend of the fault found in the entry, into finding.mend; none where the rule
// has none or its rewrite leaves the fault where it was. The rewrites are written while run
// is still the fault's, then checked with w's run, which ends that state. finding holds the
// fault's rule and marks, in entry units.
void MendFault(detail::CheckWorkspace& w, RunState& run, const RuleDescriptor& rule, const Fault& fault,
               std::u16string_view entryText, Finding& finding);

}  // namespace lirn
