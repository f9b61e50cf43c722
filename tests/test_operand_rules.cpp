#include <gtest/gtest.h>

#include "check_run.h"
#include "operand_rules.h"
#include "text.h"
#include "text_printing.h"

namespace lirn {
namespace {

using testing::Case;
using testing::Utf8;

constexpr char16_t kPointFirst[] = u"Stikket skal ikke stå først i tall.";
constexpr char16_t kPointLast[] = u"Stikket skal ikke stå sist i tall.";
constexpr char16_t kOnePoint[] = u"Det skal kun være ett stikk i tall.";
constexpr char16_t kAroundNumber[] = u"Det skal ikke være parentes kring tall.";
constexpr char16_t kUnknownAsDigit[] = u"Virkerer kan ikke brukes som enkelttal i tall.";
constexpr char16_t kAroundHalf[] = u"Det skal ikke være parentes kring halvlirn med kun ett kest.";
constexpr char16_t kRight[] = u"Lirnet er rett.";

TEST(SplitOperandRuns, ListsEveryRunWithItsSeparator) {
    const struct {
        std::u16string_view classText, text, runs;
    } cases[] = {
        {OperandChars, u"12", u"12#"},
        {OperandChars, u"x=(3)", u"x#3#"},
        {OperandChars, u"2.5+x", u"2.5#x#"},
        {OperandChars, u"x=(2.5+3)·4", u"x#2.5#3#4#"},
        {OperandChars, u"(((", u""},
        {OperandChars, u"", u""},
        {OperandChars, u"+-(12", u"12#"},
        {OperandChars, u"AyK,z", u"AyK#z#"},
        {u"", u"x=1", u""},
        {u"()", u"((x)+(", u"((#)#(#"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8(SplitOperandRuns(c.classText, c.text)), Utf8(c.runs)) << Utf8(c.text);
    }
}

TEST(CountOperandRuns, CountsTheSameRunsAsDecimalText) {
    const struct {
        std::u16string_view text, count;
    } cases[] = {
        {u"x+12", u"2"}, {u"(-5)", u"1"}, {u"+(", u"0"}, {u"", u"0"}, {u"x=2.5+33·x", u"4"},
        {u"1+2+3+4+5+6+7+8+9+1+2", u"11"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8(CountOperandRuns(OperandChars, c.text)), Utf8(c.count)) << Utf8(c.text);
    }
}

std::vector<std::u16string> Fragments(std::u16string_view text) {
    std::vector<std::u16string> out;
    for (const ScanStretch& s : OperandScan(text)) out.push_back(s.fragment);
    return out;
}

TEST(OperandScan, YieldsStretchesWithTheirFragments) {
    EXPECT_EQ(OperandScan(u"2·(x+3)=15"), (std::vector<ScanStretch>{
                                                {2, 2, u"2·"},
                                                {3, 3, u"·("},
                                                {4, 5, u"(x+"},
                                                {6, 7, u"+3)"},
                                                {8, 8, u")="},
                                                {9, 10, u"=155"},  // the last character stands twice
                                            }));
    EXPECT_EQ(Fragments(u"2·(-5)=x"), (std::vector<std::u16string>{u"2·", u"·(", u"(-", u"-5)", u")="}));
    EXPECT_EQ(Fragments(u"5=2x"), (std::vector<std::u16string>{u"5=", u"=2xx"}));
    EXPECT_EQ(Fragments(u"2x=5"), (std::vector<std::u16string>{u"2x="}));  // the first run's head is the before character
    EXPECT_EQ(Fragments(u"ab"), (std::vector<std::u16string>{u"ab"}));    // skipped characters are not collected
    EXPECT_EQ(Fragments(u"x1"), (std::vector<std::u16string>{u"x11"}));
    EXPECT_TRUE(OperandScan(u"x").empty());
    EXPECT_TRUE(OperandScan(u"").empty());
}

class OperandRules : public ::testing::TestWithParam<Case> {};

TEST_P(OperandRules, GiveTheFirstBrokenRulesMessage) {
    EXPECT_EQ(Utf8(CheckEquation(GetParam().input)), Utf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    DecimalPoints, OperandRules,
    ::testing::ValuesIn(std::vector<Case>{
        {u"x=.", kPointFirst},  // a lone point is first before it is last
        {u"x=.5.", kPointFirst},
        {u"x=5..", kPointLast},
        {u"x=1..2", kOnePoint},
        {u"x=1.2.3", kOnePoint},
        {u"x.=3", kPointLast},
        {u"x=3+.5", kPointFirst},
        {u"x=(.5)", kPointFirst},
        {u"x=.5", kPointFirst},
        {u"x=1.5+2.5", kRight},
        {u"x=1.2.3+.5", kOnePoint},  // run by run, from the left
        {u"x=5.+.3", kPointLast},
        {u"x.5.1=1", kOnePoint},
    }));

INSTANTIATE_TEST_SUITE_P(
    Parenthesised, OperandRules,
    ::testing::ValuesIn(std::vector<Case>{
        {u"(5)=x", kAroundNumber},
        {u"x=(5)", kAroundNumber},
        {u"x=(2.5)+1", kAroundNumber},
        {u"(x)=5", kAroundNumber},
        {u"2·(x)=5", kAroundNumber},
        {u"2·(-5)=x", kRight},
        {u"12x=5", kUnknownAsDigit},
        {u"x23=5", kUnknownAsDigit},
        {u"5=2x", kUnknownAsDigit},
        {u"5=x2", kUnknownAsDigit},
        {u"5=12·x2", kUnknownAsDigit},
        {u"2x=5", kRight},
        {u"x2=5", kRight},
        {u"x=(-5)", kAroundHalf},
        {u"(-5)=x", kAroundHalf},
        {u"x=(+5)", kAroundHalf},
        {u"x+1=(-5)", kAroundHalf},
        {u"x=2·(-5)", kRight},
        {u"(-50)=x", kRight},
        {u"x=(-2.5)", kRight},
        {u"(5+)=x", kAroundHalf},  // the stretch +) marks the "(" before 5
        {u"x=(5+)", kRight},       // that stretch would start at the last position
    }));

}  // namespace
}  // namespace lirn
