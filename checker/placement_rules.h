// Where operations, signs, half boundaries and parentheses may stand.
#pragma once

#include <cstdint>

#include "equation.h"
#include "rule.h"

namespace lirn {

// Where each rule's step found its fault.
struct OperationCrowd {  // R7
    Pos first;           // the first operation of the crowd
};
struct BoundaryHalf {  // R11 and R12
    Pos half;          // 0 the unknown half, 1 the known
};
struct SignsBetweenOpenings {  // R13
    Pos firstSign;
};
struct DoubleSignStart {  // R14
    Pos before;           // the "=" or "(" the two signs follow; 0 at the start of the text
};
struct ClosingBeforeOpening {  // R15, of the first half at fault
    Pos closing;               // its first ")"
    Pos opening;               // its first "(", or 0
};
// R16's is a FaultSpan: the two characters tested, left and right.

// Each step returns its rule's fault, or Pass.
Fault CheckLoneOperations(const Equation& equation);                   // R7
Fault CheckHalfBoundaries(TextView unknownHalf, TextView knownHalf);  // R11, R12
Fault CheckSignBetweenOpenings(const Equation& equation);              // R13
Fault CheckSignBeforeFirstOperand(const Equation& equation);           // R14
Fault CheckOpeningFirst(const Equation& equation);                     // R15
Fault CheckParenAdjacency(const Equation& equation);                   // R16

// Where each broke, from the fault alone; R7's marks run on to the last operation of the crowd.
void MarkLoneOperations(const Fault& fault, RunState& run, Marks& marks);
void MarkHalfBoundaries(const Fault& fault, RunState& run, Marks& marks);
void MarkSignBetweenOpenings(const Fault& fault, RunState& run, Marks& marks);
void MarkSignBeforeFirstOperand(const Fault& fault, RunState& run, Marks& marks);
void MarkOpeningFirst(const Fault& fault, RunState& run, Marks& marks);

// The rewrites: a doubled operation once, two signs as the one they make, a "·" where a
// parenthesis meets a number or another.
void MendLoneOperations(const Fault& fault, RunState& run, Edits& edits);
void MendSignBetweenOpenings(const Fault& fault, RunState& run, Edits& edits);
void MendSignBeforeFirstOperand(const Fault& fault, RunState& run, Edits& edits);
void MendParenAdjacency(const Fault& fault, RunState& run, Edits& edits);

inline constexpr std::u16string_view kLoneOperationsMessages[] = {
    u"Hver gjerning skal stå for seg selv, men kan ha et ejomtegn på høyresiden."};
inline constexpr std::u16string_view kHalfStartMessages[] = {
    u"Ejom, tall eller begynnelsesparentes skal stå først i halvlirn."};
inline constexpr std::u16string_view kHalfEndMessages[] = {u"Tall eller endelsesparentes skal stå sist i halvlirn."};
inline constexpr std::u16string_view kSignBetweenOpeningsMessages[] = {u"Kun ett ejom mellom begynnelsesparenteser."};
inline constexpr std::u16string_view kSignBeforeFirstOperandMessages[] = {u"Kun ett ejom fremfor første kest i lag."};
inline constexpr std::u16string_view kOpeningFirstMessages[] = {u"Alltid skal `(` stå før `)` i halvlirn."};

// R16's six, in the order its scans give them.
enum ParenAdjacencyMessage : std::uint8_t {
    kLeftOfNumber, kRightOfNumber, kLeftOfOperation, kRightOfOperation, kLeftOfParen, kRightOfParen,
};
inline constexpr std::u16string_view kParenAdjacencyMessages[] = {
    u"Alltid `(` dersom parentes står til venstre for tall.",
    u"Alltid `(` dersom parentes står til høyre for tall.",
    u"Alltid `(` dersom parentes står til venstre for gjerning.",
    u"Alltid `(` dersom parentes står til høyre for gjerning.",
    u"Alltid `(` dersom parentes står til venstre for `(`.",
    u"Alltid `(` dersom parentes står til høyre for `(`.",
};

// Templates as R1's are: a name in braces is filled from the entry; the first of each is said
// as it stands where the entry's own text is too long or too odd to show.
enum LoneOperationsHint : std::uint8_t { kCrowdAny, kCrowdSameTwice, kCrowdTwoKinds };
inline constexpr const auto& kLoneOperationsHints = text::R7_hint;
enum HalfBoundaryHint : std::uint8_t { kBoundaryAny, kBoundaryShown, kBoundaryQuoted };
inline constexpr const auto& kHalfStartHints = text::R11_hint;
inline constexpr const auto& kHalfEndHints = text::R12_hint;
enum SignsHint : std::uint8_t { kSignsAny, kSignsShown, kSignsTwoMinus };
inline constexpr const auto& kSignBetweenOpeningsHints = text::R13_hint;
inline constexpr const auto& kSignBeforeFirstOperandHints = text::R14_hint;
inline constexpr const auto& kOpeningFirstHints = text::R15_hint;
// R16's first six are its messages'; those after them show the entry's own characters.
enum ParenAdjacencyHint : std::uint8_t { kAfterGroupShown = 6, kBeforeGroupShown, kOpensWithShown, kClosesWithShown, kBetweenGroupsShown };
inline constexpr const auto& kParenAdjacencyHints = text::R16_hint;

inline constexpr RuleDescriptor kRuleR7{
    .id = Rule::R7, .name = "R7", .messages = kLoneOperationsMessages, .hints = kLoneOperationsHints,
    .step = [](RunState& r) { return CheckLoneOperations(r.equation); }, .mark = MarkLoneOperations,
    .marks = "the operations that stand together", .mend = MendLoneOperations,
    .mends = "the same operation typed more than once stands once; a run of signs alone the sign of their product",
    .unsureMends = "a run of signs with \"--\" in it",
    .failing = u"x=2·:3", .passing = u"x=2:3"};

// R11 and R12 judge both ends of the unknown half, then of the known one, in one step.
inline constexpr Step kHalfBoundariesStep = [](RunState& r) {
    return CheckHalfBoundaries(r.halves.unknownHalf, r.halves.knownHalf);
};
inline constexpr RuleDescriptor kRuleR11{
    .id = Rule::R11, .name = "R11", .messages = kHalfStartMessages, .hints = kHalfStartHints, .step = kHalfBoundariesStep,
    .formsHalves = true, .mark = MarkHalfBoundaries,
    .marks = "the first character of the half", .failing = u"x=·3", .passing = u"x=-3"};
inline constexpr RuleDescriptor kRuleR12{
    .id = Rule::R12, .name = "R12", .messages = kHalfEndMessages, .hints = kHalfEndHints,
    .step = kHalfBoundariesStep, .stepOfRuleBefore = true,
    .formsHalves = true, .mark = MarkHalfBoundaries,
    .marks = "the last character of the half", .failing = u"x=3+", .passing = u"x=3+1"};

// R13's and R14's: the signs as the one their product is.
inline constexpr std::string_view kSignRunMends =
    "the signs become the sign of their product, which goes where it is a plus after \"=\", \"(\" or the start, "
    "but for ++ as \"+\"";
inline constexpr std::string_view kSignRunUnsure = "signs with \"--\" in them";
inline constexpr RuleDescriptor kRuleR13{
    .id = Rule::R13, .name = "R13", .messages = kSignBetweenOpeningsMessages, .hints = kSignBetweenOpeningsHints,
    .step = [](RunState& r) { return CheckSignBetweenOpenings(r.equation); }, .mark = MarkSignBetweenOpenings,
    .marks = "the \"(\", the two signs and the \"(\" after them", .mend = MendSignBetweenOpenings,
    .mends = kSignRunMends, .unsureMends = kSignRunUnsure, .failing = u"(+-(x+1))=1", .passing = u"-(x+1)=1"};
inline constexpr RuleDescriptor kRuleR14{
    .id = Rule::R14, .name = "R14", .messages = kSignBeforeFirstOperandMessages, .hints = kSignBeforeFirstOperandHints,
    .step = [](RunState& r) { return CheckSignBeforeFirstOperand(r.equation); }, .mark = MarkSignBeforeFirstOperand,
    .marks = "the two signs, with the \"=\" or \"(\" they follow", .mend = MendSignBeforeFirstOperand,
    .mends = kSignRunMends, .unsureMends = kSignRunUnsure, .failing = u"x=+-3", .passing = u"x=-3"};
inline constexpr RuleDescriptor kRuleR15{
    .id = Rule::R15, .name = "R15", .messages = kOpeningFirstMessages, .hints = kOpeningFirstHints,
    .step = [](RunState& r) { return CheckOpeningFirst(r.equation); }, .mark = MarkOpeningFirst,
    .marks = "the half's first \")\" and its first \"(\"", .failing = u"x)+(3=5", .passing = u"(x+1)+3=5"};
inline constexpr RuleDescriptor kRuleR16{
    .id = Rule::R16, .name = "R16", .messages = kParenAdjacencyMessages, .hints = kParenAdjacencyHints,
    .step = [](RunState& r) { return CheckParenAdjacency(r.equation); }, .mark = MarkFaultSpan,
    .marks = "the parenthesis and the character beside it that it may not stand next to", .mend = MendParenAdjacency,
    .mends = "a \"·\" between a number or \")\" and \"(\", and between \")\" and a number",
    .unsureMends = "a \"·\" between \")\" and a number, which may be a power: (x+1)2 for (x+1)/2", .failing = u"x=3(2+1)",
    .passing = u"x=3·(2+1)"};

}  // namespace lirn
