// Operand runs, decimal points, and parentheses around operands and halves.
#pragma once

#include "equation.h"
#include "rule.h"

namespace lirn {

// Each step returns its rule's fault, or Pass; a fault's payload is a FaultSpan of the
// first and last position to mark.
Fault CheckDecimalPoints(const Equation& equation);      // R8, R9, R10: at the run
Fault CheckOperandFragments(const Equation& equation);   // R17, R18
Fault CheckParenthesisedHalf(const Equation& equation);  // R19

// Where each broke, from the fault alone; R10 marks every point of its run.
void MarkDecimalPoints(const Fault& fault, RunState& run, Marks& marks);

// The rewrites: a 0 before a leading point, a final point gone, a point typed twice once,
// a "·" beside the x in a number.
void MendDecimalPoints(const Fault& fault, RunState& run, Edits& edits);
void MendUnknownAsDigit(const Fault& fault, RunState& run, Edits& edits);
void MendUnknownAsDigitInGroup(const Fault& fault, RunState& run, Edits& edits);
// R18 offers the product in parentheses where the plain mend leads to R21 breaking at what
// it put in, and only where that ends the mixing.
bool MixesAtTheProduct(const Mend& plain);
bool EndsTheMixing(const Mend& fuller);

inline constexpr std::u16string_view kPointFirstMessages[] = {u"Stikket skal ikke stå først i tall."};
inline constexpr std::u16string_view kPointLastMessages[] = {u"Stikket skal ikke stå sist i tall."};
inline constexpr std::u16string_view kOnePointMessages[] = {u"Det skal kun være ett stikk i tall."};
inline constexpr std::u16string_view kParenAroundNumberMessages[] = {u"Det skal ikke være parentes kring tall."};
inline constexpr std::u16string_view kUnknownAsDigitMessages[] = {u"Virkerer kan ikke brukes som enkelttal i tall."};
inline constexpr std::u16string_view kParenAroundHalfMessages[] = {
    u"Det skal ikke være parentes kring halvlirn med kun ett kest."};

// Templates as R1's are: a name in braces is filled from the entry; the first of each is said
// as it stands where the entry's own text is too long to show.
enum PointHint : std::uint8_t { kPointAny, kPointShown };
inline constexpr const auto& kPointFirstHints = text::R8_hint;
inline constexpr const auto& kPointLastHints = text::R9_hint;
inline constexpr const auto& kOnePointHints = text::R10_hint;
enum ParenAroundHint : std::uint8_t { kParenAroundAny, kParenAroundShown };
inline constexpr const auto& kParenAroundNumberHints = text::R17_hint;
enum UnknownAsDigitHint : std::uint8_t { kTimesAny, kTimesAfterNumber, kTimesBeforeNumber, kTimesAround, kPointForTimes };
inline constexpr const auto& kUnknownAsDigitHints = text::R18_hint;
inline constexpr const auto& kParenAroundHalfHints = text::R19_hint;

// R8 to R10 judge the operand runs one by one: the first run at fault decides which.
inline constexpr Step kDecimalPointsStep = [](RunState& r) { return CheckDecimalPoints(r.equation); };
inline constexpr RuleDescriptor kRuleR8{
    .id = Rule::R8, .name = "R8", .messages = kPointFirstMessages, .hints = kPointFirstHints, .step = kDecimalPointsStep,
    .mark = MarkDecimalPoints,
    .marks = "the decimal point that begins the number", .mend = MendDecimalPoints,
    .mends = "a 0 before the point, when a digit follows it; right after \")\", a \"·\" in its place",
    .unsureMends = "a \"·\" for the point after \")\"", .failing = u"x=.5", .passing = u"x=0.5"};
inline constexpr RuleDescriptor kRuleR9{
    .id = Rule::R9, .name = "R9", .messages = kPointLastMessages, .hints = kPointLastHints,
    .step = kDecimalPointsStep, .stepOfRuleBefore = true,
    .mark = MarkDecimalPoints,
    .marks = "the decimal point that ends the number", .mend = MendDecimalPoints,
    .mends = "the point goes, when a digit comes before it", .failing = u"x=5.", .passing = u"x=5"};
inline constexpr RuleDescriptor kRuleR10{
    .id = Rule::R10, .name = "R10", .messages = kOnePointMessages, .hints = kOnePointHints,
    .step = kDecimalPointsStep, .stepOfRuleBefore = true,
    .mark = MarkDecimalPoints,
    .marks = "every decimal point of the number", .mend = MendDecimalPoints,
    .mends = "two points side by side, the number's only ones, become one", .failing = u"x=1.2.3",
    .passing = u"x=1.23"};

// R17 and R18 judge the stretches of one operand scan.
inline constexpr Step kOperandFragmentsStep = [](RunState& r) { return CheckOperandFragments(r.equation); };
inline constexpr RuleDescriptor kRuleR17{
    .id = Rule::R17, .name = "R17", .messages = kParenAroundNumberMessages, .hints = kParenAroundNumberHints, .step = kOperandFragmentsStep,
    .mark = MarkFaultSpan,
    .marks = "the parentheses and the number between them", .mend = RemoveFaultParens,
    .mends = "the parentheses go; not where a number, x or another pair stands against them outside, nor "
             "where they hold x beside a number next to \":\", \"/\" or \"\\\"",
    .failing = u"x=(5)", .passing = u"x=5"};
inline constexpr RuleDescriptor kRuleR18{
    .id = Rule::R18, .name = "R18", .messages = kUnknownAsDigitMessages, .hints = kUnknownAsDigitHints,
    .step = kOperandFragmentsStep, .stepOfRuleBefore = true,
    .mark = MarkFaultSpan,
    .marks = "the number that x is written into", .mend = MendUnknownAsDigit,
    .fuller = {MendUnknownAsDigitInGroup, MixesAtTheProduct, EndsTheMixing},
    .mends = "a \"·\" between the number and x, or in place of a point between them; the product also in "
             "parentheses where that ends the mixing R21 would find next; none beside \":\", \"/\" or \"\\\", a sign between or not",
    .unsureMends = "a point become \"·\"",
    .failing = u"12x=5", .passing = u"12·x=5"};

inline constexpr RuleDescriptor kRuleR19{
    .id = Rule::R19, .name = "R19", .messages = kParenAroundHalfMessages, .hints = kParenAroundHalfHints,
    .step = [](RunState& r) { return CheckParenthesisedHalf(r.equation); }, .mark = MarkFaultSpan,
    .marks = "the parentheses and the signed operand between them", .mend = RemoveFaultParens,
    .mends = "the parentheses go; not where a number, x or another pair stands against them outside",
    .failing = u"x+1=(-5)", .passing = u"x+1=-5"};

}  // namespace lirn
