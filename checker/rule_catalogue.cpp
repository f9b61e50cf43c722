// The public catalogue: each rule of the run table as people read about it.
#include <array>
#include <cstddef>

#include "lirn/finding.h"
#include "run_table.h"

namespace lirn {
namespace {

constexpr std::array<RuleInfo, std::size(kRules)> BuildInfos() {
    std::array<RuleInfo, std::size(kRules)> infos{};
    for (std::size_t i = 0; i < infos.size(); ++i) {
        const RuleDescriptor& rule = kRules[i];
        infos[i] = {rule.name, rule.messages, rule.hints, rule.marks, rule.mends, rule.failing, rule.passing};
    }
    return infos;
}
constexpr std::array<RuleInfo, std::size(kRules)> kInfos = BuildInfos();

}  // namespace

std::span<const RuleInfo> RuleCatalogue() { return kInfos; }

}  // namespace lirn
