// The public catalogue: each rule of the run table as people read about it.
#include <array>
#include <cstddef>

#include "explanations.h"
#include "hints.h"
#include "lirn/finding.h"
#include "run_table.h"

namespace lirn {
namespace {

consteval bool EachMessageExplained() {
    for (const RuleDescriptor& rule : kRules) {
        const auto explanations = ExplanationsOf(rule.id);
        if (explanations.size() != rule.messages.size()) return false;
        for (const std::u16string_view text : explanations) {
            if (text.empty()) return false;
        }
    }
    return true;
}
static_assert(EachMessageExplained(), "every message of every rule needs its explanation");

std::array<RuleInfo, std::size(kRules)> BuildInfos() {
    std::array<RuleInfo, std::size(kRules)> infos{};
    for (std::size_t i = 0; i < infos.size(); ++i) {
        const RuleDescriptor& rule = kRules[i];
        infos[i] = {rule.name,    rule.messages, rule.hints,   rule.marks, rule.mends, rule.failing, rule.passing,
                    ExplanationsOf(rule.id), rule.unsureMends, ExamplesOf(rule.id)};
    }
    return infos;
}
}  // namespace

std::span<const RuleInfo> RuleCatalogue() {
    static const std::array<RuleInfo, std::size(kRules)> infos = BuildInfos();  // ready for a caller's own statics
    return infos;
}

}  // namespace lirn
