#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "meaning.h"
#include "text_printing.h"

namespace lirn::reference {
namespace {

using test::Utf8;

constexpr double kX = 3;  // one value that is none of the ones SameMeaning tries

struct Values {
    std::u16string_view entry;
    double left, right;  // at x = 3
};

void ExpectValues(const Values& c) {
    const std::optional<Reading> reading = Read(c.entry);
    ASSERT_TRUE(reading) << Utf8(c.entry);
    EXPECT_NEAR(reading->left.At(kX), c.left, 1e-12) << Utf8(c.entry);
    EXPECT_NEAR(reading->right.At(kX), c.right, 1e-12) << Utf8(c.entry);
}

TEST(Read, LirnsOwnOperators) {
    const Values cases[] = {
        {u"x/2=9", 9, 9},              // / raises to a power
        {u"8\\3=x", 2, 3},             // \ is its inverse
        {u"-8\\3=x", -2, 3},           // an odd root of a negative number
        {u"2/3/2=x", 512, 3},          // powers from right to left
        {u"36:x:2=6", 6, 6},           // : from left to right
        {u"(3·x)+2=11", 11, 11},
        {u"3·x+2=11", 11, 11},         // · before +
        {u"-x/2=x", -9, 3},            // a sign looser than a power
        {u"5--3=x", 8, 3},             // signs after signs
        {u"2·-3=x+-9", -6, -6},
        {u"x=1.25", 3, 1.25},
        {u" x = 4 ", 3, 4},            // blanks
    };
    for (const Values& c : cases) ExpectValues(c);
}

TEST(Read, SchoolWaysOfWriting) {
    const Values cases[] = {
        {u"x=2,5", 3, 2.5},  {u"x=.5", 3, 0.5},       {u"x=5.", 3, 5},
        {u"x*2=6", 6, 6},    {u"x×2=6", 6, 6},        {u"x∙2=6", 6, 6},       {u"x⋅2=6", 6, 6},
        {u"x.2=6", 6, 6},    {u"3.x=9", 9, 9},        {u"(x+1).2=8", 8, 8},   // a point for times
        {u"12÷x=4", 4, 4},   {u"x−1=2", 2, 2},        {u"x–1=2", 2, 2},       {u"x—1=2", 2, 2},
        {u"x^2=9", 9, 9},    {u"x**2=9", 9, 9},       {u"x³=27", 27, 27},     {u"(x+1)²=16", 16, 16},
        {u"2^-1=x", 0.5, 3},  {u"-3²=x", -9, 3},
        {u"12x=36", 36, 36}, {u"3(x+1)=12", 12, 12},  {u"(x+1)(x-1)=8", 8, 8}, {u"2x²=18", 18, 18},
        {u"1:3x=1:9", 1, 1.0 / 9},                    // a product without a sign is one with ·: (1:3)·x
        {u"x:2x=0.5", 4.5, 0.5},  {u"2x/2=x", 18, 3},  // and x/2 a power before it
        {u"½x=1.5", 1.5, 1.5}, {u"1½·x=4.5", 4.5, 4.5}, {u"¾x=2,25", 2.25, 2.25}, {u"x=¼", 3, 0.25},
        {u"[x+1]·2=8", 8, 8},  {u"{x-1}·3=6", 6, 6},  {u"2·[x+(1+1)]=10", 10, 10},
        {u"Svar: x=4", 3, 4},  {u"svar:x=4", 3, 4},
        {u"x=5 cm", 3, 5},     {u"2x=10kr", 6, 10},   {u"x=3mm", 3, 3},       {u"x=1,5 km", 3, 1.5},
        {u"x=2 kg", 3, 2},     {u"x=4m", 3, 4},       {u"x=7 g", 3, 7},       {u"x=2l", 3, 2},
        {u"X+1=4", 4, 4},
    };
    for (const Values& c : cases) ExpectValues(c);
}

TEST(Read, TellsWhatATeacherCannotRead) {
    const std::u16string_view cases[] = {
        u"",        u"x+1",      u"y=3",       u"2y+x=5",     u"a=2",       u"x==4",
        u"3x=12=x=4", u"=x+2",   u"x+2=",      u"(x+1=3",     u"x+1)=3",    u"x=(2",
        u"x=4#",    u"x=1.2.3",  u"x=2,",      u"2..5=x",     u"x=5mx",     u"x=5 cm cm",
        u"x+·2=4",  u"x=()",     u"Svar x=4",  u"x=4:",       u"x=,5",      u"x=5 hus",
    };
    for (const std::u16string_view entry : cases) EXPECT_FALSE(Read(entry)) << Utf8(entry);
}

TEST(SameMeaning, SidesByValueEitherWayRound) {
    const struct {
        std::u16string_view a, b;
        bool same;
    } cases[] = {
        {u"x=2,5", u"x=2.5", true},        {u"4=x", u"x=4", true},
        {u"3x=12", u"3·x=12", true},       {u"x+x=2", u"2·x=2", true},
        {u"x²+1=5", u"(x/2)+1=5", true},   {u"3·x+2=11", u"(3·x)+2=11", true},
        {u"3x=12", u"x=4", false},         // solved is another equation
        {u"x/4=3", u"x:4=3", false},       // a power is no division
        {u"x=2.5", u"x=2.50000001", false},
        {u"2x+1=5", u"2·(x+1)=5", false},
        {u"x=1", u"x+0=1", true},
        {u"2=x+1", u"x+1=3", false},      // each side with one of the other's
    };
    for (const auto& c : cases) {
        const std::optional<Reading> a = Read(c.a);
        const std::optional<Reading> b = Read(c.b);
        ASSERT_TRUE(a && b) << Utf8(c.a) << " | " << Utf8(c.b);
        EXPECT_EQ(SameMeaning(*a, *b), c.same) << Utf8(c.a) << " | " << Utf8(c.b);
        EXPECT_EQ(MeaningKept(c.a, c.b), c.same) << Utf8(c.a) << " | " << Utf8(c.b);
    }
}

TEST(SameMeaning, SkipsWhereASideHasNoValueAndKeepsWhatCannotBeRead) {
    // x\2 has no value below 0, x:(x-x) none at all: only where both have one counts.
    EXPECT_TRUE(MeaningKept(u"x\\2=3", u"x/0.5=3"));
    EXPECT_FALSE(MeaningKept(u"x\\2=3", u"x/2=3"));
    EXPECT_TRUE(MeaningKept(u"x:(x-x)=1", u"x=1"));
    EXPECT_TRUE(MeaningKept(u"x==4", u"x=4"));
    EXPECT_TRUE(MeaningKept(u"x=4", u"x=4="));
    // A number past what a double holds has no value either, and is no fault of the reading.
    const std::u16string huge = u"x=" + std::u16string(400, u'9');
    EXPECT_TRUE(Read(huge));
    EXPECT_TRUE(MeaningKept(huge, u"x=5"));
}

}  // namespace
}  // namespace lirn::reference
