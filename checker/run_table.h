// The rules in the order of the run: one array that is both the run table and the
// catalogue, so that order, ids and texts cannot drift apart.
#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <string_view>

#include "counting_rules.h"
#include "doubled_parens.h"
#include "mixing_rules.h"
#include "operand_rules.h"
#include "placement_rules.h"
#include "rule.h"

namespace lirn {

inline constexpr RuleDescriptor kRules[] = {
    kRuleR1,  kRuleR2,  kRuleR3,  kRuleR4,  kRuleR5,  kRuleR6,  kRuleR7,
    kRuleR8,  kRuleR9,  kRuleR10, kRuleR11, kRuleR12, kRuleR13, kRuleR14,
    kRuleR15, kRuleR16, kRuleR17, kRuleR18, kRuleR19, kRuleR20, kRuleR21,
};

namespace detail {

// "R1" … "R21" for the rule at index i.
consteval bool NamedByPlace(std::size_t i, std::string_view name) {
    const std::size_t number = i + 1;
    if (number < 10) return name.size() == 2 && name[0] == 'R' && name[1] == char('0' + number);
    return name.size() == 3 && name[0] == 'R' && name[1] == char('0' + number / 10) && name[2] == char('0' + number % 10);
}

// Each rule at its own place, named for it, with its messages and hints; the rules that
// share a step agree on the halves. That they share the step itself, and that only a
// rule with a chooser has more hints than messages, is test_run_table's to check:
// function pointers do not compare in the constant evaluation of every build.
consteval bool RulesAreInOrder() {
    for (std::size_t i = 0; i < std::size(kRules); ++i) {
        const RuleDescriptor& rule = kRules[i];
        if (static_cast<std::size_t>(rule.id) != i + 1 || !NamedByPlace(i, rule.name)) return false;
        if (rule.messages.empty() || rule.failing.empty()) return false;
        for (const std::u16string_view message : rule.messages) {
            if (message.empty()) return false;
        }
        // A hint for every message, and more for a chooser to pick from.
        for (const Language language : kLanguages) {
            if (rule.hints.Utf8(language).size() < rule.messages.size()) return false;
            if (rule.hints.Utf8(language).size() != rule.hints.Utf8(Language::Nb).size()) return false;
            for (const std::string_view hint : rule.hints.Utf8(language)) {
                if (hint.empty()) return false;
            }
        }
        if (rule.stepOfRuleBefore && (i == 0 || kRules[i - 1].formsHalves != rule.formsHalves)) return false;
    }
    return true;
}
static_assert(RulesAreInOrder(), "kRules must hold R1 to R21 in order, each with its messages and hints");

consteval std::size_t CountSteps() {
    std::size_t steps = 0;
    for (const RuleDescriptor& rule : kRules) steps += !rule.stepOfRuleBefore;
    return steps;
}

struct RunStep {
    Step step;
    bool formsHalves;
};

consteval std::array<RunStep, CountSteps()> BuildSteps() {
    std::array<RunStep, CountSteps()> steps{};
    std::size_t n = 0;
    for (const RuleDescriptor& rule : kRules) {
        if (!rule.stepOfRuleBefore) steps[n++] = {rule.step, rule.formsHalves};
    }
    return steps;
}

}  // namespace detail

// What the run walks: each step once, in the order of its first rule.
inline constexpr auto kRunSteps = detail::BuildSteps();

inline const RuleDescriptor& DescriptorOf(Rule rule) { return kRules[static_cast<std::size_t>(rule) - 1]; }

// The message a fault gives; empty for Pass.
inline std::u16string_view MessageOf(const Fault& fault) {
    return fault ? DescriptorOf(fault.rule).messages[fault.message] : std::u16string_view();
}

}  // namespace lirn
