// Each finding's hint: the one beside its message, or, where one message covers faults
// that need different help, the one for the fault at hand.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lirn/check_run.h"
#include "text_printing.h"

namespace lirn {
namespace {

using test::Utf8;

struct HintCase {
    std::u16string entry;
    std::string_view rule;
    std::size_t hint;  // its place among the rule's hints in the catalogue
};

const RuleInfo& InfoOf(std::string_view id) {
    for (const RuleInfo& rule : RuleCatalogue()) {
        if (rule.id == id) return rule;
    }
    throw std::invalid_argument(std::string(id));
}

const std::vector<HintCase> kCases = {
    {u"x=2=3", "R1", 0},     {u"x==2", "R1", 0},       {u"x+2", "R1", 1},          {u"", "R1", 1},
    {u"x+x=2", "R2", 0},     {u"X=5", "R2", 1},        {u"2a+3=11", "R2", 1},      {u"x=y", "R3", 0},
    {u"x=2;5", "R4", 0},     {u"x=1,5", "R4", 1},      {u"x=1,a", "R4", 0},        {u"x=2*3", "R4", 2},
    {u"x=2×3", "R4", 2},     {u"x=2∙3", "R4", 2},      {u"x=6÷3", "R4", 3},        {u"x=5−3", "R4", 4},
    {u"x=5–3", "R4", 4},     {u"x=5—3", "R4", 4},      {u"x=\t5", "R4", 5},        {u"x=\u00A05", "R4", 5},
    {u"x=2^3", "R4", 6},     {u"x=3²", "R4", 7},       {u"x=3¹", "R4", 7},         {u"x=[3+1]", "R4", 8},
    {u"xX=2", "R4", 9},      {u"x=2a", "R4", 10},      {u"x=2ø", "R4", 10},        {u"2·(x+1=4", "R5", 0},
    {u"(2=x)", "R6", 0},     {u"x=2·:3", "R7", 0},     {u"x=.5", "R8", 0},         {u"x=5.", "R9", 0},
    {u"x=1.2.3", "R10", 0},  {u"x=·3", "R11", 0},      {u"x=3+", "R12", 0},        {u"(+-(x+1))=1", "R13", 0},
    {u"x=--3", "R14", 0},    {u"x)+(3=5", "R15", 0},   {u"(x+1)2=8", "R16", 0},    {u"x=3(2+1)", "R16", 1},
    {u"x=(·3)", "R16", 2},   {u"x=(3·)", "R16", 3},    {u"x=(3)(4)", "R16", 4},    {u"x+()=4", "R16", 5},
    {u"x=(5)", "R17", 0},    {u"12x=5", "R18", 0},     {u"x+1=(-5)", "R19", 0},    {u"2·((x+1))=5", "R20", 0},
    {u"x+2·3=5", "R21", 0},  {u"x=2·3:4", "R21", 1},   {u"x=6:3/2", "R21", 2},     {u"x=2/3\\4", "R21", 3},
};

TEST(Hints, FollowTheFault) {
    for (const HintCase& c : kCases) {
        const Finding finding = Check(c.entry);
        ASSERT_EQ(finding.rule, c.rule) << Utf8(c.entry);
        EXPECT_EQ(Utf8(finding.hint), Utf8(InfoOf(c.rule).hints[c.hint])) << Utf8(c.entry);
    }
}

// Every hint of every rule is one some entry gets: none is written for nothing.
TEST(Hints, EachIsGiven) {
    std::set<std::pair<std::string_view, std::size_t>> given;
    for (const HintCase& c : kCases) given.insert({c.rule, c.hint});
    for (const RuleInfo& rule : RuleCatalogue()) {
        for (std::size_t i = 0; i < rule.hints.size(); ++i) {
            EXPECT_TRUE(given.count({rule.id, i})) << rule.id << " hint " << i << ": " << Utf8(rule.hints[i]);
        }
    }
}

// The look-alikes get their own words, and the verdict none.
TEST(Hints, SayWhatToDo) {
    EXPECT_EQ(Utf8(Check(u"x=1,5").hint), "Desimaltegnet skrives med punktum: 1.5, ikke 1,5.");
    EXPECT_EQ(Utf8(Check(u"x=3(2+1)").hint), "Sett et gangetegn «·» mellom tallet og «(»: 3·(2+1), ikke 3(2+1).");
    EXPECT_EQ(Utf8(Check(u"X=5").hint), "Skriv den ukjente som en liten «x»: likningen har ingen, og stor X eller andre bokstaver teller ikke.");
    const Finding right = Check(u"2·(x+3)=10");
    EXPECT_TRUE(right.hint.empty());
    EXPECT_TRUE(right.example.failing.empty() && right.example.passing.empty());
}

}  // namespace
}  // namespace lirn
