// The public catalogue: each rule of the run table as people read about it.
#include <array>
#include <cstddef>

#include "explanations.h"
#include "hints.h"
#include "lirn/finding.h"
#include "run_table.h"

namespace lirn {
namespace {

// At compile time, checks that every rule, in every language, has exactly as many explanations as
// messages, and that none of them is empty. If either fails, the static_assert below stops the
// build.
consteval bool EachMessageExplained() {
    for (const RuleDescriptor& rule : kRules) {
        for (const Language language : kLanguages) {
            const auto explanations = ExplanationsOf(rule.id).Utf8(language);
            if (explanations.size() != rule.messages.size()) return false;
            for (const std::string_view text : explanations) {
                if (text.empty()) return false;
            }
        }
    }
    return true;
}
static_assert(EachMessageExplained(), "every message of every rule needs its explanation");

using Infos = std::array<RuleInfo, std::size(kRules)>;

// Builds one RuleInfo per rule in kRules order. Hints and explanations come in the given language;
// names, messages, marks, mends and examples are the same for every language.
Infos BuildInfos(Language language) {
    Infos infos{};
    for (std::size_t i = 0; i < infos.size(); ++i) {
        const RuleDescriptor& rule = kRules[i];
        infos[i] = {rule.name,    rule.messages, rule.hints[language], rule.marks, rule.mends, rule.failing, rule.passing,
                    ExplanationsOf(rule.id)[language], rule.unsureMends, ExamplesOf(rule.id)};
    }
    return infos;
}
}  // namespace

std::span<const RuleInfo> RuleCatalogue(Language language) {
    // Ready for a caller's own statics.
    static const std::array<Infos, std::size(kLanguages)> infos = {BuildInfos(Language::Nb), BuildInfos(Language::Nn),
                                                                   BuildInfos(Language::En)};
    // The static array is built on the first call and lives for the program's life, so the
    // returned span never dangles. It is indexed by the language's number, so its order Nb, Nn, En
    // must follow the enum's values.
    return infos[static_cast<std::size_t>(language)];
}

}  // namespace lirn
