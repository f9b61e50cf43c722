#include "hints.h"

#include "run_table.h"

namespace lirn {

void WriteHint(const Fault& fault, RunState& run, std::u16string_view, std::span<const Mark>, std::u16string& hint) {
    hint.assign(HintOf(fault, run));
}

Example ExampleOf(const Fault& fault, RunState&) {
    const RuleDescriptor& rule = DescriptorOf(fault.rule);
    return {rule.failing, rule.passing};
}

}  // namespace lirn
