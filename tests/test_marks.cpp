// Where each rule's marks fall: {entry, rule, marks} per rule group, positions
// 1-based in the entry as typed, so blanks count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lirn/check_run.h"
#include "text_printing.h"

namespace lirn {
namespace {

using test::Utf8;

struct MarkCase {
    std::u16string entry;
    std::string_view rule;  // empty for the verdict
    std::vector<Mark> marks;
};

void PrintTo(const MarkCase& c, std::ostream* os) { *os << '"' << test::Printable(c.entry) << "\" -> " << c.rule; }

std::string Show(const std::vector<Mark>& marks) {
    std::string out;
    for (const Mark& m : marks) out += "[" + std::to_string(m.first) + "," + std::to_string(m.last) + "]";
    return out;
}

class Marks : public ::testing::TestWithParam<MarkCase> {};

TEST_P(Marks, FallWhereTheRuleBreaks) {
    const MarkCase& c = GetParam();
    const Finding finding = Check(c.entry);
    EXPECT_EQ(finding.rule, c.rule);
    EXPECT_EQ(Show(finding.marks), Show(c.marks));
    EXPECT_EQ(Utf8(finding.message), Utf8(CheckEquation(c.entry)));
}

INSTANTIATE_TEST_SUITE_P(
    Counting, Marks,
    ::testing::ValuesIn(std::vector<MarkCase>{
        {u"x=2=3=4", "R1", {{4, 4}, {6, 6}}},
        {u" x = 2 = 3", "R1", {{8, 8}}},  // blanks count
        {u"x+2", "R1", {}},               // no "=" to point at
        {u"x=2==3", "R1", {{4, 5}}},      // neighbours are one mark
        {u"x=2= =3", "R1", {{4, 4}, {6, 6}}},  // but not across a blank
        {u"xx=x", "R2", {{2, 2}, {4, 4}}},
        {u"xxx=1", "R2", {{2, 3}}},
        {u"y=2", "R2", {{1, 1}}},  // with no x, the letter that may be meant as it
        {u"x=y", "R3", {}},
        {u"x=2,5;", "R4", {{4, 4}, {6, 6}}},
        {u"x=2,;5", "R4", {{4, 5}}},
        {u"x=2, ;5", "R4", {{4, 4}, {6, 6}}},
        {u"x=2\U0001F600", "R4", {{4, 5}}},  // both halves of the surrogate pair, as one mark
        {u"x=2\U0001F600\U0001F600,5", "R4", {{4, 8}}},
        {u"x=2\xD83D\U0001F600", "R4", {{4, 6}}},  // a lone high half before a pair
        {u"x=2\xD83D \xDE00", "R4", {{4, 4}, {6, 6}}},  // halves with a blank between are no pair
        {u"2·x=(4", "R5", {{5, 5}}},
        {u"x)=((2", "R5", {{2, 2}, {4, 5}}},  // a ")" with nothing open, and two "(" never closed, joined
        {u"(2=x)", "R6", {{1, 1}, {5, 5}}},
        {u"(2=x))(", "R6", {{1, 1}, {5, 7}}},
    }));

INSTANTIATE_TEST_SUITE_P(
    Placement, Marks,
    ::testing::ValuesIn(std::vector<MarkCase>{
        {u"x=2·:3", "R7", {{4, 5}}},
        {u"x=2·--3", "R7", {{4, 6}}},  // the whole crowd, not only the first two
        {u"x=·3", "R11", {{3, 3}}},
        {u"3-=·x", "R11", {{4, 4}}},  // the half with x is looked at first
        {u"x·=3", "R12", {{2, 2}}},
        {u"(+-(x+1))=1", "R13", {{1, 4}}},
        {u"--x=3", "R14", {{1, 2}}},
        {u"x=--3", "R14", {{2, 4}}},
        {u"x=(2+3)·(+-4)", "R14", {{9, 11}}},
        {u"x)+(3=5", "R15", {{2, 2}, {4, 4}}},
        {u"x=3)+(4", "R15", {{4, 4}, {6, 6}}},
        {u"x=3(2+1)", "R16", {{3, 4}}},
        {u"x=(2+1)3+1", "R16", {{7, 8}}},
        {u"x=(·3)", "R16", {{3, 4}}},
        {u"x=2·()", "R16", {{5, 6}}},
        {u"()=3x", "R16", {{1, 2}}},
    }));

INSTANTIATE_TEST_SUITE_P(
    Operands, Marks,
    ::testing::ValuesIn(std::vector<MarkCase>{
        {u"x=.5", "R8", {{3, 3}}},
        {u"x=5.", "R9", {{4, 4}}},
        {u"x=5.+.3", "R9", {{4, 4}}},  // the first number at fault, not the later one
        {u"x=1.2.3+.5", "R10", {{4, 4}, {6, 6}}},
        {u"x=1..2", "R10", {{4, 5}}},
        {u"x=1. .2", "R10", {{4, 4}, {6, 6}}},
        {u"x=(5)", "R17", {{3, 5}}},
        {u" x = ( 5 ) ", "R17", {{6, 10}}},
        {u"12x=5", "R18", {{1, 3}}},
        {u"5=12·x2", "R18", {{6, 7}}},
        {u"=3x", "R18", {{2, 3}}},
        {u"x+1=(-5)", "R19", {{5, 8}}},
    }));

INSTANTIATE_TEST_SUITE_P(
    Groups, Marks,
    ::testing::ValuesIn(std::vector<MarkCase>{
        {u"2·((x+1))=5", "R20", {{3, 4}, {8, 9}}},
        {u"(-(x+1))=5", "R20", {{1, 1}, {3, 3}, {7, 8}}},  // one character between the openings
        {u"((x+1)+2)=((3+4))", "R20", {{11, 12}, {16, 17}}},
        {u"x+2·3=5", "R21", {{2, 2}, {4, 4}}},  // a whole half: its operations only
        {u"x+1=2·3-1", "R21", {{6, 6}, {8, 8}}},
        {u"(x+1)·(6:3·2)=4", "R21", {{7, 7}, {9, 9}, {11, 11}, {13, 13}}},
        {u"x=(-1+2·3)", "R21", {{3, 3}, {6, 6}, {8, 8}, {10, 10}}},  // the leading sign is no operation
        {u"2·(x+3)=10", "", {}},
        {u" 2 x = 4 ", "", {}},
    }));

}  // namespace
}  // namespace lirn
