// The public catalogue: each rule of the run table as people read about it.
#include <array>
#include <cstddef>

#include "explanations.h"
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

constexpr std::array<RuleInfo, std::size(kRules)> BuildInfos() {
    std::array<RuleInfo, std::size(kRules)> infos{};
    for (std::size_t i = 0; i < infos.size(); ++i) {
        const RuleDescriptor& rule = kRules[i];
        infos[i] = {rule.name,    rule.messages, rule.hints,   rule.marks, rule.mends, rule.failing, rule.passing,
                    ExplanationsOf(rule.id), rule.unsureMends};
    }
    return infos;
}
constexpr std::array<RuleInfo, std::size(kRules)> kInfos = BuildInfos();

}  // namespace

std::span<const RuleInfo> RuleCatalogue() { return kInfos; }

}  // namespace lirn
