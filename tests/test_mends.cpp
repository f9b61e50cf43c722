// Each rule's mend: the rewrite that is clearly what was meant, what it puts in, and
// what checking it gives; and the faults that get none because no one rewrite is meant.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "counting_rules.h"
#include "lirn/check_run.h"
#include "text_printing.h"

namespace lirn {
namespace {

using test::Utf8;

struct MendCase {
    std::u16string entry;
    std::string_view rule;
    std::u16string mended;  // empty: no mend
    std::vector<Mark> changed = {};
    std::string_view next = "";  // the outcome's rule; empty for the verdict
    Applicability sure = Applicability::Safe;
};

constexpr Applicability kUnsure = Applicability::Unsure;

std::ostream& operator<<(std::ostream& out, const MendCase& c) { return out << test::Printable(c.entry); }

class Mends : public ::testing::TestWithParam<MendCase> {};

TEST_P(Mends, RewriteWhatWasMeantAndSayWhereItLeads) {
    const MendCase& c = GetParam();
    const Finding finding = Check(c.entry);
    ASSERT_EQ(finding.rule, c.rule);
    if (c.mended.empty()) {
        EXPECT_FALSE(finding.mend) << Utf8(finding.mend->entry);
        return;
    }
    ASSERT_TRUE(finding.mend);
    EXPECT_EQ(Utf8(finding.mend->entry), Utf8(c.mended));
    EXPECT_EQ(finding.mend->changed, c.changed);
    EXPECT_EQ(finding.mend->outcome.rule, c.next);
    EXPECT_EQ(finding.mend->applicability, c.sure);
}

INSTANTIATE_TEST_SUITE_P(
    ByRule, Mends,
    ::testing::ValuesIn(std::vector<MendCase>{
        // R1: a run of "=" is one typed twice; two apart may be two equations.
        {u"x==2", "R1", u"x=2"},
        {u"x = = 2", "R1", u"x =  2"},  // blanks kept
        {u"x===", "R1", u"x=", {}, "R3"},
        {u"x=2=3", "R1", u""},
        // One of two "=" that stands first or last has a side on one hand only.
        {u"=x+1=5", "R1", u"x+1=5"},
        {u"x+1=5=", "R1", u"x+1=5"},
        {u"=x=", "R1", u""},   // either may go
        {u"x==2=", "R1", u""},
        // R3: a number typed as a fraction character, as R4 writes it.
        {u"x=½", "R3", u"x=1:2", {{3, 5}}},
        {u"x=-½", "R3", u"x=-(1:2)", {{4, 8}}},
        {u"x=y", "R3", u""},
        {u"x+2", "R1", u""},
        // R2: with no x, a single letter is the x meant.
        {u"X=5", "R2", u"x=5", {{1, 1}}},
        {u"2a+3=11", "R2", u"2x+3=11", {{2, 2}}},
        {u"2X+3=11", "R2", u"2x+3=11", {{2, 2}}},
        {u"0=2l", "R2", u"0=2x", {{4, 4}}, "R18", Applicability::Unsure},  // 2l may be two litres
        {u"3m+1=7", "R2", u"3x+1=7", {{2, 2}}, "", Applicability::Unsure},
        {u"0=2\tg", "R2", u"0=2\tx", {{5, 5}}, "R4", Applicability::Unsure},  // a tab parts them no more than a blank
        {u"a+b=2", "R2", u""},
        {u"x+x=2", "R2", u""},
        // R4: look-alikes become what they stand for, all at once.
        {u"x=2,5", "R4", u"x=2.5", {{4, 4}}},
        {u"1,5x+2=5", "R4", u"1.5x+2=5", {{2, 2}}, "R18"},
        {u"x=2*3×4∙5⋅6", "R4", u"x=2·3·4·5·6", {{4, 4}, {6, 6}, {8, 8}, {10, 10}}},
        {u"x=2,5*3", "R4", u"x=2.5·3", {{4, 4}, {6, 6}}},  // a comma and a star, each between digits
        {u"x = 2,5 + 1,25", "R4", u"x = 2.5 + 1.25", {{6, 6}, {12, 12}}},
        {u"x=6÷3", "R4", u"x=6:3", {{4, 4}}},
        {u"x=5−3–1", "R4", u"x=5-3-1", {{4, 4}, {6, 6}}},
        {u"x=5—3", "R4", u"x=5-3", {{4, 4}}},  // the em dash as the others
        {u"x=3¹", "R4", u"x=3/1", {{4, 5}}},   // as ² and ³, with what the hint says
        {u"2·[x+1]=4", "R4", u"2·(x+1)=4", {{3, 3}, {7, 7}}},
        {u"x\t=\u00A05\u200B", "R4", u"x=5"},  // what is invisible goes
        {u"x=2^3", "R4", u"x=2/3", {{4, 4}}},
        {u"x²=4", "R4", u"x/2=4", {{2, 3}}},
        {u"x=1,a", "R4", u""},         // a comma not between digits
        // "Svar:" and a unit were written for someone reading the answer; the student must look.
        {u"Svar: x=2,5", "R4", u" x=2.5", {{5, 5}}, "", kUnsure},
        {u"svar x=5", "R4", u" x=5", {}, "", kUnsure},
        {u"Svaret: x=5", "R4", u""},
        {u"x = 5 cm", "R4", u"x = 5 ", {}, "", kUnsure},
        {u"x=12m²", "R4", u"x=12", {}, "", kUnsure},
        {u"2kr=x", "R4", u"2=x", {}, "", kUnsure},
        {u"x=5cm+2", "R4", u""},  // a unit ends its side
        {u"x=50%", "R4", u""},    // 50 % is a half
        {u"y=2x+1", "R4", u""},   // a letter beside x is no unit
        // ** is a power, as ^ is; after a number's x the power is the x's alone.
        {u"x**3=8", "R4", u"x/3=8", {{2, 2}}},
        {u"x=2**3", "R4", u"x=2/3", {{4, 4}}},
        {u"3x²=12", "R4", u"3·(x/2)=12", {{2, 3}, {5, 7}}},
        {u"3x^12=5", "R4", u"3·(x/12)=5", {{2, 3}, {5, 5}, {8, 8}}},
        {u"3x**2=12", "R4", u"3·(x/2)=12", {{2, 3}, {5, 5}, {7, 7}}},
        {u"3 x³ = 24", "R4", u"3· (x/3) = 24", {{2, 2}, {4, 4}, {6, 8}}},
        {u"3x^(2)=12", "R4", u""},  // no one place closes it
        // A fraction character is the division it is, in parentheses beside other operations.
        {u"x+½=1", "R4", u"x+(1:2)=1", {{3, 7}}},
        {u"(¾)=x+1", "R4", u"(3:4)=x+1", {{2, 4}}},
        {u"½x=3", "R4", u"(1:2)x=3", {{1, 5}}, "R16"},
        {u"x=1½", "R4", u""},  // one and a half, or 1·½: the student's to write
        {u"x=2,5a", "R4", u"x=2.5a", {{4, 4}}, "R4"},  // the first mended; the rest later
        {u"x=1,5\xD800", "R4", u"x=1.5\xD800", {{4, 4}}, "R4"},  // a lone half kept as it is, either half
        {u"x=1,5\xDC00", "R4", u"x=1.5\xDC00", {{4, 4}}, "R4"},
        // R7: the same operation typed twice stands once; two kinds are for the student.
        {u"x=2··3", "R7", u"x=2·3"},
        {u"x=2:::3", "R7", u"x=2:3"},
        {u"x=2·:3", "R7", u""},
        {u"x=2---3", "R7", u"x=2-3", {}, "", kUnsure},  // two minus signs more would make it 2+3
        // R5: the one "(" a side opens last and leaves open closes at the side's end.
        {u"2·(x+1=4", "R5", u"2·(x+1)=4", {{7, 7}}, "", kUnsure},
        {u"x=2·(4+1", "R5", u"x=2·(4+1)", {{9, 9}}, "", kUnsure},
        {u"(2·(x+1)=4", "R5", u""},  // which of two "(" is the one left open
        {u"(x=(4", "R5", u""},
        // Where the other side is right, a doubled "(" or ")" is typed once, a ")" with no "(" anywhere goes.
        {u"2·(x+1))=4", "R5", u"2·(x+1)=4", {}, "", kUnsure},
        {u"x=2·(4+1))", "R5", u"x=2·(4+1)", {}, "", kUnsure},
        {u"((x+1)·2=8", "R5", u"(x+1)·2=8", {}, "", kUnsure},
        {u"x+1)=3", "R5", u"x+1=3", {}, "", kUnsure},
        {u"x=4)", "R5", u"x=4", {}, "", kUnsure},
        {u"(2·(x+1)))=4", "R5", u"(2·(x+1))=4", {}, "", kUnsure},
        {u"x+1))=3", "R5", u""},  // which of two goes
        // R6: the ")" that closes the left side's "(" at the end of the right moves before "=".
        {u"2·(x+1=8)", "R6", u"2·(x+1)=8", {{7, 7}}, "", kUnsure},
        {u"(2=x)", "R6", u"2=x", {}, "", kUnsure},
        {u"(x+1=2)·3", "R6", u""},
        // R7, R13 and R14: signs as the one their product is; -- is a plus, but typed twice as often.
        {u"x=+-3", "R14", u"x=-3", {{3, 3}}},
        {u"x=-+3", "R14", u"x=-3", {{3, 3}}},
        {u"x=++3", "R14", u"x=+3"},
        {u"x=--4", "R14", u"x=4", {}, "", kUnsure},  // a plus after "=" goes
        {u"--x=4", "R14", u"x=4", {}, "", kUnsure},
        {u"x=-+-4", "R7", u"x=4"},
        {u"x=+-+4", "R7", u"x=-4", {{3, 3}}},
        {u"(+-(x+1))=1", "R13", u"(-(x+1))=1", {{2, 2}}, "R20"},
        {u"(--(x+1))=1", "R13", u"((x+1))=1", {}, "R20", kUnsure},
        {u"x+-+3=5", "R7", u"x-3=5", {{2, 2}}},
        {u"x-+-2=1", "R7", u"x+2=1", {{2, 2}}},
        {u"x+--1=3", "R7", u"x+1=3", {{2, 2}}, "", kUnsure},
        {u"x=2----3", "R7", u"x=2+3", {{4, 4}}, "", kUnsure},
        {u"x=2+++3", "R7", u"x=2+3"},
        {u"x=2·--3", "R7", u""},  // an operation among the signs is the student's
        // R8 and R9: a point against a digit.
        {u"x=.5", "R8", u"x=0.5", {{3, 3}}},
        {u"x= .5", "R8", u"x= 0.5", {{4, 4}}},  // the 0 sits against the point
        {u"x=5.", "R9", u"x=5"},
        {u"x=1.2.3", "R10", u""},
        {u"x=1..5", "R10", u"x=1.5"},  // a point typed twice
        {u"x=1...5", "R10", u""},
        {u"x=1..5.2", "R10", u""},
        // R16: a product written without "·".
        {u"x=3(2+1)", "R16", u"x=3·(2+1)", {{4, 4}}},
        {u"(x+1)2=8", "R16", u"(x+1)·2=8", {{6, 6}}, "", kUnsure},  // or (x+1)/2, a power
        {u"(x+1)(2+1)=0", "R16", u"(x+1)·(2+1)=0", {{6, 6}}},
        {u"x=2·(·3)", "R16", u""},
        // R17 and R19: the parentheses go.
        {u"x=(5)", "R17", u"x=5"},
        {u"(x)=5", "R17", u"x=5"},
        {u"x+1=(-5)", "R19", u"x+1=-5"},
        {u"2·(3x)=8", "R17", u"2·3x=8", {}, "R18"},
        // Not where what stands outside would join what they hold, or read it otherwise.
        {u"x=(98)4", "R17", u""},
        {u"7:(4x)=1", "R17", u""},    // 7:4x is (7:4)·x
        {u"(62x)\\3=1", "R17", u""},  // 62x\3 is 62·(x\3)
        {u"8:+(2x)=1", "R17", u""},
        {u"x=(5):2", "R17", u"x=5:2"},
        // R18: "·" beside x, and the product in parentheses when + or - stands beside it.
        {u"12x=24", "R18", u"12·x=24", {{3, 3}}},
        {u"12x+3=27", "R18", u"(12·x)+3=27", {{1, 1}, {4, 4}, {6, 6}}},
        {u" 12x + 3 = 27 ", "R18", u" (12·x) + 3 = 27 ", {{2, 2}, {5, 5}, {7, 7}}},
        {u"1x2=5", "R18", u"1·x·2=5", {{2, 2}, {4, 4}}},
        {u"3·12x+1=5", "R18", u"3·12·x+1=5", {{5, 5}}, "R21"},  // parentheses round 12·x would not end the mixing
        // A point between x and a digit is most likely a "·", not a decimal point.
        {u"x.2=6", "R18", u"x·2=6", {{2, 2}}, "", kUnsure},
        {u"2.x=6", "R18", u"2·x=6", {{2, 2}}, "", kUnsure},
        // Beside ":", "/" or "\" which comes first is anyone's guess: 1:(3·x) or (1:3)·x.
        {u"1:3x=2", "R18", u""},
        {u"1+1:3x=5", "R18", u""},
        {u"12x/2=6", "R18", u""},
        {u"2\\12x=5", "R18", u""},
        {u"12x:2=6", "R18", u"(12·x):2=6", {{1, 1}, {4, 4}, {6, 6}}},  // (12·x):2 is 12·(x:2)
        {u"4:+x2=6", "R18", u""},  // a sign between changes nothing of it
        {u"97\\-x2=1", "R18", u""},
        // R20: the outer pair goes, which keeps the meaning.
        {u"2·((x+1))=5", "R20", u"2·(x+1)=5"},
        {u"2·(-(x+1))=5", "R20", u"2·-(x+1)=5"},
        {u"(-(8+3))/8=x", "R20", u""},  // -(8+3)/8 is -((8+3)/8): a sign binds looser than a power
        {u"x=-(-(5\\4))\\2", "R20", u""},
        {u"(-(8+3))·8=x", "R20", u"-(8+3)·8=x"},
        // R21: each chain of the others in parentheses, where + or - mixes with them.
        {u"x+2·3=5", "R21", u"x+(2·3)=5", {{3, 3}, {7, 7}}},
        {u"x+2·3+4:2=9", "R21", u"x+(2·3)+(4:2)=9", {{3, 3}, {7, 7}, {9, 9}, {13, 13}}},
        {u"x=-2·3+1", "R21", u"x=(-2·3)+1", {{3, 3}, {8, 8}}},
        {u"2·(x+1)-4:2=0", "R21", u"(2·(x+1))-(4:2)=0", {{1, 1}, {9, 9}, {11, 11}, {15, 15}}},
        {u"x+2·(3+4·5)=1", "R21", u"x+2·(3+(4·5))=1", {{8, 8}, {12, 12}}, "R21"},  // the deepest group first
        // Among the others, a power first, then "·" and ":" left to right, as school reads them.
        {u"2·3:4=x", "R21", u"(2·3):4=x", {{1, 1}, {5, 5}}},  // (2·3):4 is 2·(3:4)
        {u"x·2:4=1", "R21", u"(x·2):4=1", {{1, 1}, {5, 5}}},
        {u"x/2·3=12", "R21", u"(x/2)·3=12", {{1, 1}, {5, 5}}},
        {u"x:2/3=1", "R21", u"x:(2/3)=1", {{3, 3}, {7, 7}}},
        {u"2·x/2:4=1", "R21", u"(2·(x/2)):4=1", {{1, 1}, {4, 4}, {8, 9}}},
        {u"x:2·3=6", "R21", u"(x:2)·3=6", {{1, 1}, {5, 5}}, "", kUnsure},  // many mean x:(2·3)
        {u"12:x·2=8", "R21", u"(12:x)·2=8", {{1, 1}, {6, 6}}, "", kUnsure},
        {u"x·2:3·4=1", "R21", u"((x·2):3)·4=1", {{1, 2}, {6, 6}, {9, 9}}, "", kUnsure},
        {u"x·-2:4=1", "R21", u"(x·-2):4=1", {{1, 1}, {6, 6}}},
        {u"(x+1)·2:4=1", "R21", u"((x+1)·2):4=1", {{1, 1}, {9, 9}}},
        {u"x/2\\3·4=1", "R21", u""},  // which of "/" and "\" first is the student's
        {u"x/2\\3=1", "R21", u""},
    }));

// Mend after mend, as a student who takes each: each chain ends where the entry's meaning
// does, never in a verdict on another one (x·0.2 for x.2, x·3 for x**3, (2·x)/2 for 2x²).
struct ChainCase {
    std::u16string entry;
    std::vector<std::u16string> mends;  // each step's mend, in order
    std::string_view end = "";          // the rule the last step breaks with no mend; empty for the verdict
};

std::ostream& operator<<(std::ostream& out, const ChainCase& c) { return out << test::Printable(c.entry); }

class MendChains : public ::testing::TestWithParam<ChainCase> {};

TEST_P(MendChains, EndInTheMeaningTheEntryHad) {
    const ChainCase& c = GetParam();
    std::vector<std::string> steps;
    Finding finding = Check(c.entry);
    for (int step = 0; step < 8 && finding.mend; ++step) {
        steps.push_back(Utf8(finding.mend->entry));
        finding = Check(finding.mend->entry);
    }
    std::vector<std::string> expected;
    for (const std::u16string& mend : c.mends) expected.push_back(Utf8(mend));
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(finding.rule, c.end);
}

INSTANTIATE_TEST_SUITE_P(
    BySlip, MendChains,
    ::testing::ValuesIn(std::vector<ChainCase>{
        {u"2·(x+1=4", {u"2·(x+1)=4"}},
        {u"((x+1)·2=8", {u"(x+1)·2=8"}},
        {u"2·(x+1=8)", {u"2·(x+1)=8"}},
        {u"=x+1=5", {u"x+1=5"}},
        {u"Svar: x=5", {u" x=5"}},
        {u"x=5cm", {u"x=5"}},
        {u"x=½", {u"x=1:2"}},
        {u"½x=3", {u"(1:2)x=3", u"(1:2)·x=3"}},
        {u"x+¾=1", {u"x+(3:4)=1"}},
        {u"x=+-3", {u"x=-3"}},
        {u"(+-(x+1))=1", {u"(-(x+1))=1", u"-(x+1)=1"}},
        {u"x=--4", {u"x=4"}},
        {u"x=-(-3)", {u"x=--3", u"x=3"}},
        {u"x=1..5", {u"x=1.5"}},
        {u"x**3=8", {u"x/3=8"}},
        {u"x.2=6", {u"x·2=6"}},
        {u"2.x=6", {u"2·x=6"}},
        {u"3x²=12", {u"3·(x/2)=12"}},
        {u"3x^2=12", {u"3·(x/2)=12"}},
        {u"2x²+1=9", {u"2·(x/2)+1=9", u"(2·(x/2))+1=9"}},
        {u"1:3x=2", {}, "R18"},
        {u"1+1:3x=5", {}, "R18"},
        {u"x+2·3:4=5", {u"x+(2·3:4)=5", u"x+((2·3):4)=5"}},
        {u"x:2·3=6", {u"(x:2)·3=6"}},
    }));

// Every look-alike of R4's table, between two digits, gets its own hint, or one that shows
// it beside what it stands for, and the mend that puts in what the table says.
TEST(Mends, EachLookAlikeGetsItsHintAndItsMend) {
    for (const LookAlike& look : kLookAlikes) {
        const std::u16string unit(1, look.unit);
        const Finding finding = Check(u"x=5" + unit + u"3");
        ASSERT_EQ(finding.rule, "R4") << Utf8(unit);
        const bool shows = finding.hint.find(unit) != std::u16string::npos &&
                           finding.hint.find(look.replacement) != std::u16string::npos;
        EXPECT_TRUE(finding.hint == kPermittedHints[0][look.hint] || shows) << Utf8(unit) << ": " << Utf8(finding.hint);
        ASSERT_TRUE(finding.mend) << Utf8(unit);
        EXPECT_EQ(Utf8(finding.mend->entry), Utf8(u"x=5" + std::u16string(look.replacement) + u"3")) << Utf8(unit);
    }
}

// The comma's neighbours are read from the planes, 64 positions a word: a comma on
// either side of a word's edge, with a digit or not across it.
TEST(Mends, ReadACommaBetweenDigitsAcrossAWordsEdge) {
    for (const std::uint32_t at : {62u, 63u, 64u, 65u, 127u, 128u}) {
        for (const char16_t after : {u'5', u'a'}) {
            std::u16string entry = u"x=" + std::u16string(at - 3, u'1') + u"," + after;
            const Finding finding = Check(entry);
            ASSERT_EQ(finding.rule, "R4") << at;
            if (after == u'a') {
                EXPECT_FALSE(finding.mend) << at;
                continue;
            }
            entry[at - 1] = u'.';
            ASSERT_TRUE(finding.mend) << at;
            EXPECT_EQ(Utf8(finding.mend->entry), Utf8(entry)) << at;
            EXPECT_EQ(finding.mend->changed, (std::vector<Mark>{{at, at}})) << at;
        }
    }
    // Blanks are out of the equation, so a comma with one beside it is still between digits.
    const Finding spaced = Check(u"x=2 ,5");
    ASSERT_TRUE(spaced.mend);
    EXPECT_EQ(Utf8(spaced.mend->entry), "x=2 .5");
    EXPECT_EQ(spaced.mend->changed, (std::vector<Mark>{{5, 5}}));
}

// Points for commas are written over a copy of the entry only while every edit is one;
// a star in a later word sends the whole mend the longer way.
TEST(Mends, PointsForCommasBesideOtherEditsInALaterWord) {
    const std::u16string ones(70, u'1');
    const Finding finding = Check(u"x=1,5+" + ones + u"*2+3,5");
    ASSERT_TRUE(finding.mend);
    EXPECT_EQ(Utf8(finding.mend->entry), Utf8(u"x=1.5+" + ones + u"·2+3.5"));
    EXPECT_EQ(finding.mend->changed, (std::vector<Mark>{{4, 4}, {77, 77}, {81, 81}}));
}

// The fault that stays where it was gets no mend, so a student is never sent round in a circle.
TEST(Mends, AreNeverOfferedWhereTheFaultStays) {
    for (const std::u16string_view entry : {u"x=2,5a", u"3·12x+1=5", u"((x·1+1)·1+1)=2"}) {
        const Finding finding = Check(entry);
        ASSERT_TRUE(finding.mend) << Utf8(entry);
        const Finding next = Check(finding.mend->entry);
        EXPECT_EQ(Outcome(next.rule, next.message, next.marks), finding.mend->outcome) << Utf8(entry);
        EXPECT_TRUE(next.rule != finding.rule || next.marks.front().first != finding.marks.front().first)
            << Utf8(entry);
    }
}

}  // namespace
}  // namespace lirn
