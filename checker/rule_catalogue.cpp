#include "rule_catalogue.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "counting_rules.h"
#include "doubled_parens.h"
#include "messages.h"
#include "mixing_rules.h"
#include "operand_rules.h"
#include "placement_rules.h"

namespace lirn {
namespace {

constexpr std::u16string_view kR1[] = {kOneEquals};
constexpr std::u16string_view kR2[] = {kOneUnknown};
constexpr std::u16string_view kR3[] = {kHasNumber};
constexpr std::u16string_view kR4[] = {kPermitted};
constexpr std::u16string_view kR5[] = {kBalancedWhole};
constexpr std::u16string_view kR6[] = {kBalancedHalves};
constexpr std::u16string_view kR7[] = {kLoneOperations};
constexpr std::u16string_view kR8[] = {kPointFirst};
constexpr std::u16string_view kR9[] = {kPointLast};
constexpr std::u16string_view kR10[] = {kOnePoint};
constexpr std::u16string_view kR11[] = {kHalfStart};
constexpr std::u16string_view kR12[] = {kHalfEnd};
constexpr std::u16string_view kR13[] = {kSignBetweenOpenings};
constexpr std::u16string_view kR14[] = {kSignBeforeFirstOperand};
constexpr std::u16string_view kR15[] = {kOpeningFirst};
constexpr std::u16string_view kR16[] = {kParenLeftOfNumber,    kParenRightOfNumber, kParenLeftOfOperation,
                                        kParenRightOfOperation, kParenLeftOfParen,   kParenRightOfParen};
constexpr std::u16string_view kR17[] = {kParenAroundNumber};
constexpr std::u16string_view kR18[] = {kUnknownAsDigit};
constexpr std::u16string_view kR19[] = {kParenAroundHalf};
constexpr std::u16string_view kR20[] = {kDoubledParens};
constexpr std::u16string_view kR21[] = {kAddingMixed, kMultiplyingMixed, kDividingMixed, kRaisingMixed};

// What each rule marks is the smallest set of characters a student must look at to mend it.
constexpr RuleEntry kRules[] = {
    {{"R1", kR1, "every \"=\" after the first; nothing when there is none", u"x=2=3", u"x=2"}, MarkOneEquals},
    {{"R2", kR2, "every x after the first; nothing when there is none", u"x+x=2", u"2x=4"}, MarkOneUnknown},
    {{"R3", kR3, "nothing: the rule is about the whole entry", u"x=y", u"x=5"}, nullptr},
    {{"R4", kR4, "every character that is not permitted", u"x=2,5", u"x=2.5"}, MarkPermittedChars},
    {{"R5", kR5, "every parenthesis without a partner", u"2·(x+1=4", u"2·(x+1)=4"}, MarkBalancedWhole},
    {{"R6", kR6, "every parenthesis without a partner in its half", u"(2=x)", u"(x+1)=2"},
     MarkBalancedHalves},
    {{"R7", kR7, "the operations that stand together", u"x=2·:3", u"x=2·-3"}, MarkLoneOperations},
    {{"R8", kR8, "the decimal point that begins the number", u"x=.5", u"x=0.5"}, MarkDecimalPoints},
    {{"R9", kR9, "the decimal point that ends the number", u"x=5.", u"x=5.0"}, MarkDecimalPoints},
    {{"R10", kR10, "every decimal point of the number", u"x=1.2.3", u"x=1.23"}, MarkDecimalPoints},
    {{"R11", kR11, "the first character of the half", u"x=·3", u"x=-3"}, MarkHalfBoundaries},
    {{"R12", kR12, "the last character of the half", u"x=3+", u"x=3+1"}, MarkHalfBoundaries},
    {{"R13", kR13, "the \"(\", the two signs and the \"(\" after them", u"(+-(x+1))=1", u"-(x+1)=1"},
     MarkSignBetweenOpenings},
    {{"R14", kR14, "the two signs, with the \"=\" or \"(\" they follow", u"x=--3", u"x=-3"}, MarkSignBeforeFirstOperand},
    {{"R15", kR15, "the half's first \")\" and its first \"(\"", u"x)+(3=5", u"(x+1)+3=5"}, MarkOpeningFirst},
    {{"R16", kR16, "the parenthesis and the character beside it that it may not stand next to", u"x=3(2+1)",
      u"x=3·(2+1)"},
     MarkParenAdjacency},
    {{"R17", kR17, "the parentheses and the number between them", u"x=(5)", u"x=5"}, MarkOperandFragments},
    {{"R18", kR18, "the number that x is written into", u"12x=5", u"12·x=5"}, MarkOperandFragments},
    {{"R19", kR19, "the parentheses and the signed operand between them", u"x+1=(-5)", u"x+1=-5"},
     MarkParenthesisedHalf},
    {{"R20", kR20, "the two openings and the two closings of the doubled pair", u"2·((x+1))=5", u"2·(x+1)=5"},
     MarkDoubledParens},
    {{"R21", kR21, "the group's own parentheses and its operations; for a whole half, its operations", u"x+2·3=5",
      u"x+(2·3)=5"},
     MarkOperationMixing},
};

constexpr std::array<RuleInfo, std::size(kRules)> BuildInfos() {
    std::array<RuleInfo, std::size(kRules)> infos{};
    for (std::size_t i = 0; i < infos.size(); ++i) infos[i] = kRules[i].info;
    return infos;
}
constexpr std::array<RuleInfo, std::size(kRules)> kInfos = BuildInfos();

}  // namespace

std::span<const RuleEntry> RuleEntries() { return kRules; }

std::span<const RuleInfo> RuleCatalogue() { return kInfos; }

const RuleEntry& EntryFor(RuleResult message) {
    for (const RuleEntry& entry : kRules) {
        for (const std::u16string_view m : entry.info.messages) {
            if (m == message) return entry;
        }
    }
    std::abort();  // a rule returned a text the table does not list
}

}  // namespace lirn
