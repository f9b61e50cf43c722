#include <gtest/gtest.h>

#include "check_run.h"
#include "mixing_rules.h"
#include "text_printing.h"

namespace lirn {
namespace {

using testing::Case;
using testing::Utf8;

constexpr char16_t kAdding[] =
    u"Tillegging ogell fratrekking kan ikke stå sammen med andre gjerninger enn seg selv innbyrdes det samme laget.";
constexpr char16_t kMultiplying[] =
    u"Ganging kan ikke stå sammen med andre gjerningar enn seg selv innbyrdes det samme laget.";
constexpr char16_t kDividing[] = u"Deling kan ikke stå sammen med andre gjerningar innbyrdes det samme laget.";
constexpr char16_t kRaising[] = u"Opphøying kan ikke stå sammen med andre gjerningar innbyrdes det samme laget.";
constexpr char16_t kRight[] = u"Lirnet er rett.";

TEST(GroupOperations, SkipsSignsAndNestedGroups) {
    const struct {
        std::u16string_view group, operations;
    } cases[] = {
        {u"(-(x+1)·-2)", u"·"},
        {u"(x+3·(4-1))", u"+·"},
        {u"(1+--2)", u"+-"},      // only one sign goes after each operation
        {u"(1+---2)", u"+-"},     // the surviving sign drops the one after it
        {u"(--x)", u"-"},
        {u"(x·-2)", u"·"},
        {u"((1)-2)", u"-"},       // a sign after a nested group is an operation
        {u"()", u""},
        {u"(x-1-2+3)", u"--+"},
        {u"(2·(x+3))", u"·"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8(GroupOperations(c.group)), Utf8(c.operations)) << Utf8(c.group);
    }
}

class MixingRules : public ::testing::TestWithParam<Case> {};

TEST_P(MixingRules, GiveTheFirstBrokenRulesMessage) {
    EXPECT_EQ(Utf8(CheckEquation(GetParam().input)), Utf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Table, MixingRules,
    ::testing::ValuesIn(std::vector<Case>{
        {u"2·(x+3)=10", kRight},
        {u"x-1-2+3=0", kRight},
        {u"x·2·3=6", kRight},
        {u"2:x:3=1", kRight},
        {u"x/2/3=1", kRight},
        {u"x\\2\\3=1", kRight},
        {u"x+2·3=5", kAdding},
        {u"2·(x+3·(4-1))=10", kAdding},
        {u"-(x+1)·-2=6", kRight},
        {u"-(x+1)=2", kRight},
        {u"x·-2=4", kRight},
        {u"x-+2=1", kRight},
        {u"x·(-2+1)=3", kRight},
        {u"(x+1)·-(2+3)=4", kRight},
        {u"x+2·(3:4·5)=1", kMultiplying},  // the deepest group first
        {u"x·(2+3:4)=1", kAdding},
        {u"(x+1)·2+3=4", kAdding},         // a mix at the outer level only
        {u"2·(x+3)+4=5", kAdding},
        {u"x+(2·3)=5", kRight},
        {u"x+1=2·3:4", kMultiplying},      // UnknownHalf passes, KnownHalf fails
        {u"x·2:3=1", kMultiplying},
        {u"x/2·3=1", kMultiplying},
        {u"x\\2:3=1", kDividing},
        {u"x:2/3=1", kDividing},
        {u"x\\2/3=1", kRaising},
        {u"x:2+3=1", kAdding},
        {u"(x+1)·(6:3)=4", kRight},        // each group of a depth on its own
        {u"(x+1)·(6:3·2)=4", kMultiplying},
        {u"2·3+1=(x:2)\\4", kAdding},      // the x half passes depth by depth, then the other half mixes
        {u"x:2/3=1+2·3", kDividing},       // both halves mix: the x half is reported
        {u"x·2+1=", kAdding},
        {u"x+1=", kRight},
        {u"=2·x", kRight},
        {u"(1+2))·3+((x+3)=4", kRight},    // ·3+ lies in no group
        {u"(1+2)))+(((x+3)=4", kRight},    // + at depth 0 is never visited
        {u"x=(1+2)·(3·4+5)", kAdding},
        {u"x=(4:5·6)+(1·2+3)", kMultiplying},  // the leftmost group of the deepest depth wins
    }));

}  // namespace
}  // namespace lirn
