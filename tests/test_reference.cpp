// The step-by-step reference against the rule texts' own examples, so that the differential test
// compares the fast checker with something that is itself checked.
#include <gtest/gtest.h>

#include "reference_check.h"
#include "text_printing.h"

namespace lirn {
namespace {

using testing::Case;
using testing::Utf8;

constexpr char16_t kRight[] = u"Lirnet er rett.";
constexpr char16_t kDoubled[] = u"Lirnet kan ikke inneholde tvefoldige parenteser.";
constexpr char16_t kAddMix[] =
    u"Tillegging ogell fratrekking kan ikke stå sammen med andre gjerninger enn seg selv innbyrdes det samme laget.";
constexpr char16_t kMulMix[] = u"Ganging kan ikke stå sammen med andre gjerningar enn seg selv innbyrdes det samme laget.";
constexpr char16_t kDivMix[] = u"Deling kan ikke stå sammen med andre gjerningar innbyrdes det samme laget.";
constexpr char16_t kPowMix[] = u"Opphøying kan ikke stå sammen med andre gjerningar innbyrdes det samme laget.";

class StepByStep : public ::testing::TestWithParam<Case> {};

TEST_P(StepByStep, GivesTheFirstBrokenRulesMessage) {
    EXPECT_EQ(Utf8(reference::CheckEquationStepByStep(GetParam().input)), Utf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    EarlierRules, StepByStep,
    ::testing::ValuesIn(std::vector<Case>{
        {u"", u"Lirnet skal ha ett likhetstegn."},
        {u"   ", u"Lirnet skal ha ett likhetstegn."},
        {u"x=2=3", u"Lirnet skal ha ett likhetstegn."},
        {u"xx=1", u"Lirnet skal ha én nufe som x."},
        {u"x=y", u"Lirnet skal minst ha ett innfallig kest."},
        {u"x=\t2", u"Bruk kun tegnene; x0123456789.+-·:/\\=()."},
        {u"2·x=(4", u"Det skal være like mange `(` som `)` i lirnet."},
        {u"x(=)2", u"Det skal være like mange `(` som `)` i hvert halvlirn."},
        {u"x=2·:3", u"Hver gjerning skal stå for seg selv, men kan ha et ejomtegn på høyresiden."},
        {u"x=.5", u"Stikket skal ikke stå først i tall."},
        {u"x=5.+.3", u"Stikket skal ikke stå sist i tall."},
        {u"x=1.2.3+.5", u"Det skal kun være ett stikk i tall."},
        {u"3-=·x", u"Ejom, tall eller begynnelsesparentes skal stå først i halvlirn."},
        {u")2(=x", u"Ejom, tall eller begynnelsesparentes skal stå først i halvlirn."},  // passes R6
        {u"x·=·3", u"Tall eller endelsesparentes skal stå sist i halvlirn."},
        {u"(+-(x))=1", u"Kun ett ejom mellom begynnelsesparenteser."},
        {u"x=(2+3)·(+-4)", u"Kun ett ejom fremfor første kest i lag."},
        {u"x=3)+(4", u"Alltid skal `(` stå før `)` i halvlirn."},
        {u"x=(2+1)3+1", u"Alltid `(` dersom parentes står til venstre for tall."},
        {u"x=2(3)", u"Alltid `(` dersom parentes står til høyre for tall."},
        {u"x=(·3)", u"Alltid `(` dersom parentes står til venstre for gjerning."},
        {u"x=(3·)", u"Alltid `(` dersom parentes står til høyre for gjerning."},
        {u"x=2·(3+4)(5)", u"Alltid `(` dersom parentes står til venstre for `(`."},
        {u"x=2·()", u"Alltid `(` dersom parentes står til høyre for `(`."},
        {u"()=3x", u"Alltid `(` dersom parentes står til venstre for `(`."},
        {u"2·(x)=5", u"Det skal ikke være parentes kring tall."},
        {u"5=12·x2", u"Virkerer kan ikke brukes som enkelttal i tall."},
        {u"x+1=(-5)", u"Det skal ikke være parentes kring halvlirn med kun ett kest."},
        {u"(-50)=x", kRight},
        {u" 2 x = 4 ", kRight},
    }));

INSTANTIATE_TEST_SUITE_P(
    DoubledParens, StepByStep,
    ::testing::ValuesIn(std::vector<Case>{
        {u"2·((x+1))=5", kDoubled},
        {u"x=((2+3))", kDoubled},
        {u"((x+1))·2=5", kDoubled},
        {u" 2 · ( ( x + 1 ) ) = 5", kDoubled},
        {u"(((x+1)+2))=5", kDoubled},       // m = 4
        {u"x=2·(((1+2)+3))", kDoubled},
        {u"(-(x+1))=5", kDoubled},          // one character between the openings
        {u"(2·(x+1))=5", kRight},           // two characters between them
        {u"((x+1)·2)=5", kRight},           // closings not adjacent
        {u"((x+1)+(2+3))=5", kRight},       // the outer pair holds two groups
        {u"5=((x+1)+(2+3))", kRight},
        {u"((x+1)+2)=((3+4))", kDoubled},   // the right half's candidate (5,7)
        {u"2·((x+1))=5·(", u"Det skal være like mange `(` som `)` i lirnet."},
        // Negative depths: rows 2 to 9 of candidate (1,9) have the depths 2, 2, 1, 0, -1, -1, 0, 0. Row by row,
        // row 3 (depth 2) is not deeper than row 2 (depth 2) and (1,9) is dropped; the run fails on ((3+4)),
        // candidate (7,9), as it would with the one-digit form.
        {u"((1+1)+2)))-((3+4))+(((5+6)=x", kDoubled},
        // Candidate (8,12) holds ((1+2)+3) with the depths -1, 0, 0, -1 for rows 9 to 12: row by row, 0 > -1
        // and the rule fails; no other candidate comes that far.
        {u"(1+(1+1)))))+(((1+2)+3))+(1+(1+(1=x", kDoubled},
        // Depths 10 and 11: rows 10 to 13 hold 10, 11, 11, 10. Row by row, 11 > 10 and the rule fails; read
        // digit by digit ("10111110"), the "0" after the first "1" would drop the candidate and R21 would pass.
        {u"x=1+(1+(1+(1+(1+(1+(1+(1+(1+(((2+1)+2))))))))))", kDoubled},
        {u"x=1+(1+(1+(1+(1+(1+(1+(1+(1+((2+1)+2)))))))))", kRight},
    }));

INSTANTIATE_TEST_SUITE_P(
    Mixing, StepByStep,
    ::testing::ValuesIn(std::vector<Case>{
        {u"2·(x+3)=10", kRight},
        {u"2·(x+3·(4-1))=10", kAddMix},
        {u"-(x+1)·-2=6", kRight},
        {u"-(x+1)=2", kRight},
        {u"x·-2=4", kRight},
        {u"x-+2=1", kRight},
        {u"x·(-2+1)=3", kRight},
        {u"(x+1)·-(2+3)=4", kRight},
        {u"x+2·(3:4·5)=1", kMulMix},  // the deeper group first
        {u"x·(2+3:4)=1", kAddMix},
        {u"(x+1)·2+3=4", kAddMix},
        {u"2·(x+3)+4=5", kAddMix},
        {u"x+(2·3)=5", kRight},
        {u"x+2·3=5", kAddMix},
        {u"x+1=2·3:4", kMulMix},  // the known half
        {u"x·2:3=1", kMulMix},
        {u"x/2·3=1", kMulMix},
        {u"x\\2:3=1", kDivMix},
        {u"x:2/3=1", kDivMix},
        {u"x\\2/3=1", kPowMix},
        {u"x:2+3=1", kAddMix},
        {u"x/2/3=1", kRight},
        {u"x\\2\\3=1", kRight},
        {u"x·2·3=6", kRight},
        {u"2:x:3=1", kRight},
        {u"x-1-2+3=0", kRight},
        {u"(x+1)·(6:3)=4", kRight},
        {u"(x+1)·(6:3·2)=4", kMulMix},
        {u"x·2+1=", kAddMix},
        {u"x+1=", kRight},
        {u"=2·x", kRight},
        {u"x=1+--2", u"Hver gjerning skal stå for seg selv, men kan ha et ejomtegn på høyresiden."},
        {u"(1+2))·3+((x+3)=4", kRight},   // ·3+ lies in no group
        {u"(1+2)))+(((x+3)=4", kRight},   // + stands at depth 0
        {u"(1+2))·3+((x+3·2)=4", kAddMix},
    }));

}  // namespace
}  // namespace lirn
