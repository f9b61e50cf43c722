// Whole-equation counts: one "=", one x, a number, permitted characters, balanced parentheses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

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

// The rewrites: "==" to "=", a lone letter to x where there is none, look-alikes to what
// they stand for, a ")" that closes the one "(" a half leaves open.
void MendOneEquals(const Fault& fault, RunState& run, Edits& edits);
void MendOneUnknown(const Fault& fault, RunState& run, Edits& edits);
void MendPermittedChars(const Fault& fault, RunState& run, Edits& edits);
void MendFractionForNumber(const Fault& fault, RunState& run, Edits& edits);
void MendBalancedWhole(const Fault& fault, RunState& run, Edits& edits);
void MendBalancedHalves(const Fault& fault, RunState& run, Edits& edits);

inline constexpr std::u16string_view kOneEqualsMessages[] = {u"Lirnet skal ha ett likhetstegn."};
inline constexpr std::u16string_view kOneUnknownMessages[] = {u"Lirnet skal ha én nufe som x."};
inline constexpr std::u16string_view kHasNumberMessages[] = {u"Lirnet skal minst ha ett innfallig kest."};
inline constexpr std::u16string_view kPermittedMessages[] = {u"Bruk kun tegnene; x0123456789.+-·:/\\=()."};
inline constexpr std::u16string_view kBalancedWholeMessages[] = {u"Det skal være like mange `(` som `)` i lirnet."};
inline constexpr std::u16string_view kBalancedHalvesMessages[] = {
    u"Det skal være like mange `(` som `)` i hvert halvlirn."};

// A rule's hints are templates: a name in braces is filled from the entry, as the comment
// beside each says; one without names is said as it stands, where what the entry holds is
// too long or too odd to show. The first of each rule's is its first message's.
enum OneEqualsHint : std::uint8_t { kEqualsSeveral, kEqualsNone, kEqualsTwice, kEqualsTwiceOne, kEqualsTwiceMany, kEqualsSteps, kEqualsFirstStep };
inline constexpr const auto& kOneEqualsHints = text::R1_hint;
enum OneUnknownHint : std::uint8_t { kUnknownSeveral, kUnknownNone, kUnknownCollect, kUnknownCombine, kUnknownCapital, kUnknownLetter };
inline constexpr const auto& kOneUnknownHints = text::R2_hint;
enum HasNumberHint : std::uint8_t { kNumberAny, kNumberFraction, kNumberLetters, kNumberInWords };
inline constexpr const auto& kHasNumberHints = text::R3_hint;
// R4's first hint is for any character; the others for the look-alikes students type, then
// those that show the entry's own characters.
enum PermittedHint : std::uint8_t {
    kAnyCharacter, kDecimalComma, kTimesLookAlike, kDivideLookAlike, kMinusLookAlike, kInvisible, kCaret,
    kSuperscript, kBrackets, kCapitalX, kLetter,
    kCommaShown, kTimesShown, kDivideShown, kMinusSeveral, kInvisibleSeveral, kPowerShown, kBracketsShown,
    kAnyShown, kFractionShown, kUnitShown, kSecondUnknown, kAnswerShown, kNumberWord, kMinusShown,
};
inline constexpr const auto& kPermittedHints = text::R4_hint;

// A character students type for one that R4 permits: the hint R4 gives for it, and what R4's
// mend puts in its place; an empty replacement, for what cannot be seen, takes it out. The
// comma is a decimal point only between two digits, and elsewhere no look-alike.
struct LookAlike {
    char16_t unit;
    PermittedHint hint;
    std::u16string_view replacement;
    bool onlyBetweenDigits = false;
};

// The one list of them, which R4's hint, its mend and the table in docs/rules.md are read from.
inline constexpr LookAlike kLookAlikes[] = {
    {u',', kDecimalComma, u".", true},
    {u'*', kTimesLookAlike, u"\u00B7"},
    {u'\u00D7', kTimesLookAlike, u"\u00B7"},  // ×
    {u'\u2219', kTimesLookAlike, u"\u00B7"},  // ∙
    {u'\u22C5', kTimesLookAlike, u"\u00B7"},  // ⋅
    {u'\u00F7', kDivideLookAlike, u":"},      // ÷
    {u'\u2212', kMinusLookAlike, u"-"},       // −
    {u'\u2013', kMinusLookAlike, u"-"},       // –
    {u'\u2014', kMinusLookAlike, u"-"},       // —
    {u'\t', kInvisible, u""},
    {u'\u00A0', kInvisible, u""},  // no-break space
    {u'\u2007', kInvisible, u""},  // figure space
    {u'\u202F', kInvisible, u""},  // narrow no-break space
    {u'\u200B', kInvisible, u""},  // zero-width space
    {u'^', kCaret, u"/"},
    {u'\u00B2', kSuperscript, u"/2"},  // ²
    {u'\u00B3', kSuperscript, u"/3"},  // ³
    {u'\u00B9', kSuperscript, u"/1"},  // ¹
    {u'[', kBrackets, u"("},
    {u']', kBrackets, u")"},
    {u'{', kBrackets, u"("},
    {u'}', kBrackets, u")"},
};

enum BalancedWholeHint : std::uint8_t { kParenAnyUnpartnered, kParenUnclosed, kParenUnopened, kParensUnpartnered };
inline constexpr const auto& kBalancedWholeHints = text::R5_hint;
inline constexpr const auto& kBalancedHalvesHints = text::R6_hint;

// What each rule marks is the smallest set of characters a student must look at to mend it.
inline constexpr RuleDescriptor kRuleR1{
    .id = Rule::R1, .name = "R1", .messages = kOneEqualsMessages, .hints = kOneEqualsHints,
    .step = [](RunState& r) { return CheckOneEquals(r.equation); }, .mark = MarkOneEquals,
    .marks = "every \"=\" after the first; nothing when there is none", .mend = MendOneEquals,
    .mends = "a run of \"=\" becomes one, when there is no other \"=\"; of two \"=\", the one that stands first "
             "or last goes",
    .failing = u"x==2", .passing = u"x=2"};
inline constexpr RuleDescriptor kRuleR2{
    .id = Rule::R2, .name = "R2", .messages = kOneUnknownMessages, .hints = kOneUnknownHints,
    .step = [](RunState& r) { return CheckOneUnknown(r.equation); }, .mark = MarkOneUnknown,
    .marks = "every x after the first; with no x, the letters, one of which is likely the x meant",
    .mend = MendOneUnknown, .mends = "with no x, a single letter becomes x",
    .unsureMends = "an m, g or l right after a number, which may be a unit", .failing = u"X=5", .passing = u"x=5"};
inline constexpr RuleDescriptor kRuleR3{
    .id = Rule::R3, .name = "R3", .messages = kHasNumberMessages, .hints = kHasNumberHints,
    .step = [](RunState& r) { return CheckHasNumber(r.equation); },
    .marks = "nothing: the rule is about the whole entry", .mend = MendFractionForNumber,
    .mends = "a number typed as a fraction character becomes the division it is, as R4's mend writes it: ½ \"1:2\"",
    .failing = u"x=y", .passing = u"x=5"};
inline constexpr RuleDescriptor kRuleR4{
    .id = Rule::R4, .name = "R4", .messages = kPermittedMessages, .hints = kPermittedHints,
    .step = [](RunState& r) { return CheckPermittedChars(r.equation); }, .mark = MarkPermittedChars,
    .marks = "every character that is not permitted", .mend = MendPermittedChars,
    .mends = "each look-alike becomes what it stands for: a comma between digits \".\", * × ∙ ⋅ \"·\", ÷ \":\", "
             "− – — \"-\", [ { \"(\", ] } \")\", ^ and ** \"/\", ² \"/2\", ³ \"/3\", ¹ \"/1\"; a tab or a "
             "no-break or zero-width space goes; after a number's x the power goes in parentheses with the x: "
             "3x² \"3·(x/2)\"; a fraction character (½, ¼, ¾, ⅓, ⅔, ⅕, ⅖, ⅗, ⅘, ⅙, ⅚, ⅛, ⅜, ⅝, ⅞) becomes the division it is, in parentheses "
             "beside other operations: x+½ \"x+(1:2)\"; \"Svar:\" before the answer goes, and a unit "
             "(mm cm dm m km g kg ml cl dl l kr) after the number that ends a side",
    .unsureMends = "\"Svar:\" and a unit dropped",
    .failing = u"x=2,5", .passing = u"x=2.5"};
inline constexpr RuleDescriptor kRuleR5{
    .id = Rule::R5, .name = "R5", .messages = kBalancedWholeMessages, .hints = kBalancedWholeHints,
    .step = [](RunState& r) { return CheckBalancedWhole(r.equation); }, .mark = MarkBalancedWhole,
    .marks = "every parenthesis without a partner", .mend = MendBalancedWhole,
    .mends = "a \")\" at the end of a side that opens one \"(\" last and never closes it; where the other side is "
             "right, a side's \"((\" at its first \"(\" or \"))\" at its last \")\" once, and a \")\" with no \"(\" "
             "anywhere gone",
    .unsureMends = "the \")\" put in, and the \"(\" or \")\" taken out", .failing = u"2·(x+1=4", .passing = u"2·(x+1)=4"};
inline constexpr RuleDescriptor kRuleR6{
    .id = Rule::R6, .name = "R6", .messages = kBalancedHalvesMessages, .hints = kBalancedHalvesHints,
    .step = [](RunState& r) { return CheckBalancedHalves(r.equation); }, .mark = MarkBalancedHalves,
    .marks = "every parenthesis without a partner in its half", .mend = MendBalancedHalves,
    .mends = "the last \")\" of the right side, closing the \"(\" the left opens last, moves before the \"=\"; "
             "with that \"(\" first, both go",
    .unsureMends = "the \")\" moved, and the pair gone", .failing = u"(2=x)", .passing = u"2=x"};

}  // namespace lirn
