#include <gtest/gtest.h>

#include "check_run.h"
#include "text_printing.h"

namespace lirn {
namespace {

using testing::Case;
using testing::Utf8;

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

// An entry that breaks two rules gets the earlier rule's message.
class RuleOrder : public ::testing::TestWithParam<Case> {};

TEST_P(RuleOrder, EarlierRuleWins) { EXPECT_EQ(Utf8(CheckEquation(GetParam().input)), Utf8(GetParam().expected)); }

INSTANTIATE_TEST_SUITE_P(
    Pairs, RuleOrder,
    ::testing::ValuesIn(std::vector<Case>{
        {u"xx", u"Lirnet skal ha ett likhetstegn."},                                   // R1 over R2
        {u"=y", u"Lirnet skal ha én nufe som x."},                                     // R2 over R3
        {u"x=y", u"Lirnet skal minst ha ett innfallig kest."},                         // R3 over R4
        {u"x=2a)", u"Bruk kun tegnene; x0123456789.+-·:/\\=()."},                      // R4 over R5
        {u"(x=2", u"Det skal være like mange `(` som `)` i lirnet."},                  // R5 over R6
        {u"(x=)2·:3", u"Det skal være like mange `(` som `)` i hvert halvlirn."},      // R6 over R7
        {u"x=2·:.3", u"Hver gjerning skal stå for seg selv, men kan ha et ejomtegn på høyresiden."},  // R7 over R8
        {u"x=.3·", u"Stikket skal ikke stå først i tall."},                            // R8 over R12
        {u"·x=1.2.3", u"Det skal kun være ett stikk i tall."},                         // R10 over R11
        {u"(+-(x))=1+", u"Tall eller endelsesparentes skal stå sist i halvlirn."},     // R12 over R13
        {u"(+-(-+x))=1", u"Kun ett ejom mellom begynnelsesparenteser."},               // R13 over R14
        {u"x=--3)+(4", u"Kun ett ejom fremfor første kest i lag."},                    // R14 over R15
        {u"x=3)(4", u"Alltid skal `(` stå før `)` i halvlirn."},                       // R15 over R16
        {u"x=3(5)", u"Alltid `(` dersom parentes står til høyre for tall."},           // R16 over R17
        {u"x2=(5)", u"Det skal ikke være parentes kring tall."},                        // R17 over R18 over R19
        {u"12x=(-5)", u"Virkerer kan ikke brukes som enkelttal i tall."},              // R18 over R19
        {u"x+1=((-5))", u"Det skal ikke være parentes kring halvlirn med kun ett kest."},  // R19 over R20
        {u"(-5)=((x+1))·2+3", u"Det skal ikke være parentes kring halvlirn med kun ett kest."},  // R19 over R20, R21
        {u"((x+1))·2+3=4", u"Lirnet kan ikke inneholde tvefoldige parenteser."},       // R20 over R21
        {u"(x+1)·((2+3))=4+5·6", u"Lirnet kan ikke inneholde tvefoldige parenteser."}, // R20 over R21 in the other half
    }));

TEST(CheckEquation, AcceptsTypicalEquations) {
    for (std::u16string_view e : {u"2x=4", u"2·(x+3)=10", u" 2 x = 4 ", u"x-1-2+3=0", u"-(x+1)·-2=6"}) {
        EXPECT_EQ(Utf8(CheckEquation(e)), "Lirnet er rett.") << Utf8(e);
    }
}

TEST(CheckEquation, GivesTheSameMessageTwice) {
    EXPECT_EQ(CheckEquation(u"x=(5)"), CheckEquation(u"x=(5)"));
}

}  // namespace
}  // namespace lirn
