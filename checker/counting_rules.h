// Whole-equation counts: one "=", one x, a number, permitted characters, balanced parentheses.
#pragma once

#include "equation.h"
#include "rule.h"

namespace lirn {

// Each step returns its rule's fault, or Pass.
Fault CheckOneEquals(const Equation& equation);       // R1
Fault CheckOneUnknown(const Equation& equation);      // R2
Fault CheckHasNumber(const Equation& equation);       // R3
Fault CheckPermittedChars(const Equation& equation);  // R4
Fault CheckBalancedWhole(const Equation& equation);   // R5
Fault CheckBalancedHalves(const Equation& equation);  // R6

// Where each broke. These rules are about counts, so each marker looks at the whole
// text again for every character that counts against it; R3 marks nothing.
void MarkOneEquals(const Fault& fault, RunState& run, Marks& marks);
void MarkOneUnknown(const Fault& fault, RunState& run, Marks& marks);
void MarkPermittedChars(const Fault& fault, RunState& run, Marks& marks);
void MarkBalancedWhole(const Fault& fault, RunState& run, Marks& marks);
void MarkBalancedHalves(const Fault& fault, RunState& run, Marks& marks);

inline constexpr std::u16string_view kOneEqualsMessages[] = {u"Lirnet skal ha ett likhetstegn."};
inline constexpr std::u16string_view kOneUnknownMessages[] = {u"Lirnet skal ha én nufe som x."};
inline constexpr std::u16string_view kHasNumberMessages[] = {u"Lirnet skal minst ha ett innfallig kest."};
inline constexpr std::u16string_view kPermittedMessages[] = {u"Bruk kun tegnene; x0123456789.+-·:/\\=()."};
inline constexpr std::u16string_view kBalancedWholeMessages[] = {u"Det skal være like mange `(` som `)` i lirnet."};
inline constexpr std::u16string_view kBalancedHalvesMessages[] = {
    u"Det skal være like mange `(` som `)` i hvert halvlirn."};

// What each rule marks is the smallest set of characters a student must look at to mend it.
inline constexpr RuleDescriptor kRuleR1{
    .id = Rule::R1, .name = "R1", .messages = kOneEqualsMessages,
    .step = [](RunState& r) { return CheckOneEquals(r.equation); }, .mark = MarkOneEquals,
    .marks = "every \"=\" after the first; nothing when there is none", .failing = u"x=2=3", .passing = u"x=2"};
inline constexpr RuleDescriptor kRuleR2{
    .id = Rule::R2, .name = "R2", .messages = kOneUnknownMessages,
    .step = [](RunState& r) { return CheckOneUnknown(r.equation); }, .mark = MarkOneUnknown,
    .marks = "every x after the first; nothing when there is none", .failing = u"x+x=2", .passing = u"2x=4"};
inline constexpr RuleDescriptor kRuleR3{
    .id = Rule::R3, .name = "R3", .messages = kHasNumberMessages,
    .step = [](RunState& r) { return CheckHasNumber(r.equation); },
    .marks = "nothing: the rule is about the whole entry", .failing = u"x=y", .passing = u"x=5"};
inline constexpr RuleDescriptor kRuleR4{
    .id = Rule::R4, .name = "R4", .messages = kPermittedMessages,
    .step = [](RunState& r) { return CheckPermittedChars(r.equation); }, .mark = MarkPermittedChars,
    .marks = "every character that is not permitted", .failing = u"x=2,5", .passing = u"x=2.5"};
inline constexpr RuleDescriptor kRuleR5{
    .id = Rule::R5, .name = "R5", .messages = kBalancedWholeMessages,
    .step = [](RunState& r) { return CheckBalancedWhole(r.equation); }, .mark = MarkBalancedWhole,
    .marks = "every parenthesis without a partner", .failing = u"2·(x+1=4", .passing = u"2·(x+1)=4"};
inline constexpr RuleDescriptor kRuleR6{
    .id = Rule::R6, .name = "R6", .messages = kBalancedHalvesMessages,
    .step = [](RunState& r) { return CheckBalancedHalves(r.equation); }, .mark = MarkBalancedHalves,
    .marks = "every parenthesis without a partner in its half", .failing = u"(2=x)", .passing = u"(x+1)=2"};

}  // namespace lirn
