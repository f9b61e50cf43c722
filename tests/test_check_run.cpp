#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "finding_checks.h"
#include "rule_table.h"

namespace lirn {
namespace {

using namespace messages;
using test::Utf8;

TEST(RemoveBlanks, RemovesOnlyU0020) {
    EXPECT_EQ(Utf8(RemoveBlanks(u" 2 x = 4 ")), "2x=4");
    EXPECT_EQ(Utf8(RemoveBlanks(u"x=\t2\u00A0")), Utf8(u"x=\t2\u00A0"));
    EXPECT_EQ(RemoveBlanks(u"   "), u"");
}

TEST(SplitHalves, PutsTheHalfWithXFirst) {
    const struct {
        std::u16string_view equation;
        Halves halves;
    } cases[] = {
        {u"2·(x+3)=10", {u"2·(x+3)", u"10"}},
        {u"10=2·(x+3)", {u"2·(x+3)", u"10"}},
        {u"2x=", {u"2x", u""}},
        {u"=2x", {u"2x", u""}},
        {u"x=", {u"x", u""}},
        {u"3=4", {u"", u"4"}},  // no x: the later piece wins
        {u"=", {u"", u""}},
    };
    for (const auto& c : cases) {
        const Halves h = SplitHalves(c.equation);
        EXPECT_EQ(Utf8(h.unknownHalf), Utf8(c.halves.unknownHalf)) << Utf8(c.equation);
        EXPECT_EQ(Utf8(h.knownHalf), Utf8(c.halves.knownHalf)) << Utf8(c.equation);
    }
}

// The views point into the text they were taken from, and hold what the reference's copies hold.
TEST(SplitHalves, ViewsAgreeWithTheReferenceOnTheWorkedCases) {
    const struct {
        std::u16string equation;
        std::u16string_view unknownHalf, knownHalf;
    } cases[] = {
        {u"2·(x+3)=10", u"2·(x+3)", u"10"},
        {u"10=2·(x+3)", u"2·(x+3)", u"10"},
        {u"2x=", u"2x", u""},
    };
    for (const auto& c : cases) {
        const Halves views = SplitHalves(c.equation);
        const reference::Halves copies = reference::SplitHalves(c.equation);
        EXPECT_EQ(Utf8(views.unknownHalf), Utf8(c.unknownHalf)) << Utf8(c.equation);
        EXPECT_EQ(Utf8(views.knownHalf), Utf8(c.knownHalf)) << Utf8(c.equation);
        EXPECT_EQ(Utf8(copies.unknownHalf), Utf8(c.unknownHalf)) << Utf8(c.equation);
        EXPECT_EQ(Utf8(copies.knownHalf), Utf8(c.knownHalf)) << Utf8(c.equation);
        for (const std::u16string_view half : {views.unknownHalf, views.knownHalf}) {
            if (half.empty()) continue;
            EXPECT_GE(half.data(), c.equation.data()) << Utf8(c.equation);
            EXPECT_LE(half.data() + half.size(), c.equation.data() + c.equation.size()) << Utf8(c.equation);
        }
    }
}

// An entry that breaks two rules gets the earlier rule's message.
LIRN_RULE_TABLE(RuleOrder)

INSTANTIATE_TEST_SUITE_P(
    Pairs, RuleOrder,
    ::testing::ValuesIn(std::vector<test::Case>{
        {u"xx", kR1},                  // R1 over R2
        {u"=y", kR2},                  // R2 over R3
        {u"x=y", kR3},                 // R3 over R4
        {u"x=2a)", kR4},               // R4 over R5
        {u"(x=2", kR5},                // R5 over R6
        {u"2·((x+1))=5·(", kR5},       // R5 over R20
        {u"(x=)2·:3", kR6},            // R6 over R7
        {u"x=2·:.3", kR7},             // R7 over R8
        {u"x=.3·", kR8},               // R8 over R12
        {u"·x=1.2.3", kR10},           // R10 over R11
        {u"(+-(x))=1+", kR12},         // R12 over R13
        {u"(+-(-+x))=1", kR13},        // R13 over R14
        {u"x=--3)+(4", kR14},          // R14 over R15
        {u"x=3)(4", kR15},             // R15 over R16
        {u"x=3(5)", kR16RightOfNumber},  // R16 over R17
        {u"x2=(5)", kR17},             // R17 over R18 over R19
        {u"12x=(-5)", kR18},           // R18 over R19
        {u"x+1=((-5))", kR19},         // R19 over R20
        {u"(-5)=((x+1))·2+3", kR19},   // R19 over R20, R21
        {u"((x+1))·2+3=4", kR20},      // R20 over R21
        {u"(x+1)·((2+3))=4+5·6", kR20},  // R20 over R21 in the other half
    }));

LIRN_RULE_TABLE(TypicalEquations)

INSTANTIATE_TEST_SUITE_P(
    Accepted, TypicalEquations,
    ::testing::ValuesIn(std::vector<test::Case>{
        {u"2x=4", kVerdict},
        {u"2·(x+3)=10", kVerdict},
        {u" 2 x = 4 ", kVerdict},
        {u"x-1-2+3=0", kVerdict},
        {u"-(x+1)·-2=6", kVerdict},
    }));

std::u16string Repeat(std::u16string_view piece, int times) {
    std::u16string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// One Checker keeps its buffers from entry to entry; what an earlier, longer or
// deeper entry left in them must never reach a later answer.
TEST(Checker, AnswersEachEntryAsAFreshCheckDoes) {
    const std::vector<test::Case> entries = {
        // Deep, and stopped by R20 with hundreds of openings still on its stack.
        {u"x=1+" + Repeat(u"(1+", 300) + u"((2+3))" + Repeat(u")", 300), kR20},
        // Deep and right; "·-" right after the third character, where "2x=" below reads past its end.
        {u"x=1·-" + Repeat(u"(1+", 300) + u"2" + Repeat(u")", 300), kVerdict},
        {u"2x=", kVerdict},
        // Stopped by R20 with three openings left on its stack, one of them where the next
        // entry has "((" and a spare "))".
        {u"x=1+(2+(3+((4+5))))", kR20},
        {u"(1+2)))+(((x+3)=4", kVerdict},
        // Stopped by R21 in the half with x, before the other half is walked.
        {u"(1+1))))+((((x+2·3)=4", kR21Adding},
        {u"(1+2))·3+((x+3)=4", kVerdict},
        {u" 2 · ( x + 3 ) = 1 0 ", kVerdict},
        {u"x=(5)", kR17},
        {u"", kR1},
    };
    Checker checker;
    for (const test::Case& c : entries) {
        const std::u16string fresh = CheckEquation(c.input);
        EXPECT_EQ(Utf8(fresh), Utf8(c.expected)) << Utf8(c.input.substr(0, 40));
        EXPECT_EQ(Utf8(checker.CheckEquation(c.input)), Utf8(fresh)) << Utf8(c.input.substr(0, 40));
    }
}

// A Checker can be handed on: the one moved to answers with the buffers it got, and
// the one moved from still checks, with buffers of its own.
TEST(Checker, MovedOnAndFromBothCheck) {
    Checker first;
    EXPECT_EQ(Utf8(first.CheckEquation(u"2·((x+1))=5")), Utf8(kR20));
    Checker second(std::move(first));
    EXPECT_EQ(Utf8(second.CheckEquation(u"x=(5)")), Utf8(kR17));
    EXPECT_EQ(Utf8(first.CheckEquation(u"x=2=3")), Utf8(kR1));  // NOLINT(bugprone-use-after-move)
    first = std::move(second);
    EXPECT_EQ(first.Check(u"x=(5)").rule, "R17");
    EXPECT_EQ(Utf8(second.Check(u"2x=4").message), Utf8(kVerdict));  // NOLINT(bugprone-use-after-move)
}

// A finding checked into again and again gives what a new one gives, whatever it held:
// marks, a mend, none, the verdict; and an entry that is its own mend is read before
// the mend is written over.
TEST(Checker, IntoAKeptFindingGivesWhatANewOneGives) {
    Checker checker;
    Finding kept;
    const std::u16string_view entries[] = {u"12x+3=27", u"x=1,5,5", u"2x=4", u"x==2", u"x=(5)", u"x+2·3=5",
                                           u"x = 1 , 5", u"(x=2", u"12x+3=27"};
    for (const std::u16string_view entry : entries) {
        checker.Check(entry, kept);
        EXPECT_EQ(reference::FindingDifference(kept, Check(entry)), "") << Utf8(entry);
    }
    // R4's mend breaks R18, whose mend puts characters in: the buffer the entry is read
    // from is the one the longer mend is written to.
    checker.Check(u"22,5x+1=3", kept);
    ASSERT_TRUE(kept.mend);
    ASSERT_EQ(Utf8(kept.mend->entry), "22.5x+1=3");
    checker.Check(kept.mend->entry, kept);
    EXPECT_EQ(kept.rule, "R18");
    ASSERT_TRUE(kept.mend);
    EXPECT_EQ(Utf8(kept.mend->entry), "(22.5·x)+1=3");
    EXPECT_EQ(kept.mend->outcome.message, kVerdict);
}

// A mend of more edits than a Checker keeps gives them back before its rewrite is checked:
// what it gives, again and into the same finding, with blanks and without, and what the
// short entry after it gives, are as ever. Each comma of x=1,1,1… is marked, put right and
// marked again by R10.
TEST(Checker, GivesBackAMendsManyEditsAndChecksOn) {
    const int commas = static_cast<int>(Checker::kKeptEdits) + 10;
    for (const std::u16string_view gap : {u"", u" "}) {
        const std::u16string g(gap);
        const std::u16string entry = u"x" + g + u"=" + g + u"1" + Repeat(g + u"," + g + u"1", commas);
        std::u16string mended = entry;
        std::vector<Mark> marks;
        for (std::size_t i = 0; i < entry.size(); ++i) {
            if (entry[i] != u',') continue;
            mended[i] = u'.';
            marks.push_back({static_cast<std::uint32_t>(i + 1), static_cast<std::uint32_t>(i + 1)});
        }
        Checker checker;
        Finding kept;
        for (int round = 0; round < 2; ++round) {
            checker.Check(entry, kept);
            EXPECT_EQ(kept.rule, "R4");
            EXPECT_EQ(kept.marks, marks);
            ASSERT_TRUE(kept.mend);
            EXPECT_EQ(kept.mend->entry, mended);
            EXPECT_EQ(kept.mend->changed, marks);
            EXPECT_EQ(kept.mend->outcome.rule, "R10");
            EXPECT_EQ(kept.mend->outcome.marks, marks);
            checker.Check(u"x=1,5", kept);
            ASSERT_TRUE(kept.mend);
            EXPECT_EQ(Utf8(kept.mend->entry), "x=1.5");
            EXPECT_EQ(kept.mend->changed, (std::vector<Mark>{{4, 4}}));
            EXPECT_EQ(kept.mend->outcome.message, kVerdict);
        }
    }
}

// An entry longer than marks can hold is refused by Check, never marked wrong. It is only
// mapped, not written: Check refuses it before it reads a unit.
TEST(Checker, RefusesAnEntryTooLongToMark) {
    if constexpr (sizeof(std::size_t) <= 4) GTEST_SKIP() << "no entry that long fits in memory";
    const std::size_t units = kMostMarkedUnits + 1;
    const std::size_t bytes = units * sizeof(char16_t);
    void* const at = mmap(nullptr, bytes, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (at == MAP_FAILED) GTEST_SKIP() << "no room for 8 GiB of address space";
    const std::u16string_view entry(static_cast<const char16_t*>(at), units);
    Checker checker;
    Finding finding;
    EXPECT_THROW(checker.Check(entry, finding), std::length_error);
    EXPECT_THROW(Check(entry), std::length_error);
    EXPECT_EQ(checker.Check(u"x=(5)").rule, "R17");
    munmap(at, bytes);
}

}  // namespace
}  // namespace lirn
