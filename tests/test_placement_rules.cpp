#include <gtest/gtest.h>

#include "check_run.h"
#include "placement_rules.h"
#include "text_printing.h"

namespace lirn {
namespace {

using testing::Case;
using testing::Utf8;

constexpr char16_t kLone[] = u"Hver gjerning skal stå for seg selv, men kan ha et ejomtegn på høyresiden.";
constexpr char16_t kStart[] = u"Ejom, tall eller begynnelsesparentes skal stå først i halvlirn.";
constexpr char16_t kEnd[] = u"Tall eller endelsesparentes skal stå sist i halvlirn.";
constexpr char16_t kBetween[] = u"Kun ett ejom mellom begynnelsesparenteser.";
constexpr char16_t kBefore[] = u"Kun ett ejom fremfor første kest i lag.";
constexpr char16_t kOpenFirst[] = u"Alltid skal `(` stå før `)` i halvlirn.";
constexpr char16_t kLeftOfNumber[] = u"Alltid `(` dersom parentes står til venstre for tall.";
constexpr char16_t kRightOfNumber[] = u"Alltid `(` dersom parentes står til høyre for tall.";
constexpr char16_t kLeftOfOperation[] = u"Alltid `(` dersom parentes står til venstre for gjerning.";
constexpr char16_t kRightOfOperation[] = u"Alltid `(` dersom parentes står til høyre for gjerning.";
constexpr char16_t kLeftOfParen[] = u"Alltid `(` dersom parentes står til venstre for `(`.";
constexpr char16_t kRightOfParen[] = u"Alltid `(` dersom parentes står til høyre for `(`.";
constexpr char16_t kUnknownAsDigit[] = u"Virkerer kan ikke brukes som enkelttal i tall.";
constexpr char16_t kRight[] = u"Lirnet er rett.";

// Through the whole run: each entry passes every earlier rule.
class PlacementRules : public ::testing::TestWithParam<Case> {};

TEST_P(PlacementRules, GiveTheFirstBrokenRulesMessage) {
    EXPECT_EQ(Utf8(CheckEquation(GetParam().input)), Utf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    OperationsAndSigns, PlacementRules,
    ::testing::ValuesIn(std::vector<Case>{
        {u"x=2·-3", kRight},
        {u"x=2+-3", kRight},
        {u"x=2·--3", kLone},
        {u"x=2+·3", kLone},
        {u"x=2·:3", kLone},
        {u"x·=3", kEnd},           // an operation before "=" passes R7
        {u"x=·3", kStart},         // after "=" it is examined like any other, and passes
        {u"+·3=x", kRight},        // position 1 is never examined, and the half begins with a sign
        {u"x=3+·", kEnd},          // position n-1 is never examined
        {u"x=3+-·", kLone},        // n-2 is the last examined position
        {u"x=3+-·4", kLone},
        {u"(+-(x))=1", kBetween},  // at the very start of the text
        {u"x=((+-(3)))", kBetween},
        {u"x=(--(3))", kBetween},
        {u"+-x=3", kBefore},       // test 1
        {u"x=-+3", kBefore},       // test 2
        {u"x=--3", kBefore},
        {u"x=+3", kRight},
        {u"x=-3", kRight},
        {u"x=(-+3)", kBefore},     // test 3
        {u"x=(2+3)·(+-4)", kBefore},
        {u"x=2+(-3)", kRight},
        {u"x=3·(-2)", kRight},
    }));

INSTANTIATE_TEST_SUITE_P(
    HalfBoundaries, PlacementRules,
    ::testing::ValuesIn(std::vector<Case>{
        {u"3x=", kRight},
        {u"=3·x", kRight},
        {u"=3x", kUnknownAsDigit},  // passes R11 and R12, then =3xx fails R18
        {u"·3=x+", kEnd},     // UnknownHalf first
        {u"x·=·3", kEnd},
        {u"3-=·x", kStart},   // UnknownHalf right of "="
        {u")x(=3", kStart},
        {u"x=3+·", kEnd},
        {u"2x=-", kEnd},      // a one-character half gets both tests
        {u"x=3)(", kEnd},
    }));

INSTANTIATE_TEST_SUITE_P(
    Parentheses, PlacementRules,
    ::testing::ValuesIn(std::vector<Case>{
        {u"x)+(3=5", kOpenFirst},
        {u"x=3)+(4", kOpenFirst},
        {u"x=(2+1)3+1", kLeftOfNumber},
        {u"x=3(2+1)", kRightOfNumber},
        {u"x=2(3)", kRightOfNumber},
        {u"x=(·3)", kLeftOfOperation},
        {u"x=(3·)", kRightOfOperation},
        {u"x=(3)(4)", kLeftOfParen},
        {u"x=2·(3+4)(5)", kLeftOfParen},
        {u"x=2·()", kRightOfParen},
        {u"()=3x", kLeftOfParen},
        {u"2(x+1)=4", kRight},     // first and last characters are only neighbours
        {u"x=(3+4)2", kRight},
        {u"x=(-3)+1", kRight},     // signs beside parentheses are not tested here
        {u"x=(3-)+1", kRight},
    }));

TEST(HalfBoundaries, SkipAnEmptyHalfAndTestUnknownFirst) {
    EXPECT_EQ(CheckHalfBoundaries(u"2x", u""), u"");
    EXPECT_EQ(Utf8(CheckHalfBoundaries(u"x+", u"·3")), Utf8(kEnd));
    EXPECT_EQ(Utf8(CheckHalfBoundaries(u"·x", u"3-")), Utf8(kStart));
}

TEST(ParenAdjacency, ReportsEachPairByItsScan) {
    EXPECT_EQ(Utf8(CheckParenAdjacency(Equation(u"x=(3)(4)"))), Utf8(kLeftOfParen));   // )( by scan 3, left test
    EXPECT_EQ(Utf8(CheckParenAdjacency(Equation(u"x+()=4"))), Utf8(kRightOfParen));    // () by scan 3, right test
    EXPECT_EQ(Utf8(CheckParenAdjacency(Equation(u"()+x=4"))), Utf8(kLeftOfParen));     // () at 1 and 2: only scan 4 sees it
    EXPECT_EQ(CheckParenAdjacency(Equation(u"(-3)=x")), u"");
}

}  // namespace
}  // namespace lirn
