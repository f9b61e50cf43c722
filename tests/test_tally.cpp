// The class tally that lirn-check --summary and the page's class overview both show: what
// counts as not answered, how a share is worded, and the cases of tests/data/tally.txt,
// which the command line's and the page's tests run too.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "lirn/tally.h"
#include "text_printing.h"

namespace lirn {
namespace {

using test::Utf8;

// Blank means only the plain space U+0020, any number of them including none; every other
// character, even one that cannot be seen, makes the answer count as written.
TEST(Unanswered, EmptyOrBlanksAloneButNoOtherSpace) {
    EXPECT_TRUE(IsUnanswered(u""));
    EXPECT_TRUE(IsUnanswered(u"    "));
    // Only U+0020 is a blank to the rules: a tab or a no-break space is a character written.
    EXPECT_FALSE(IsUnanswered(u"\t"));
    EXPECT_FALSE(IsUnanswered(u" \u00A0 "));
    EXPECT_FALSE(IsUnanswered(u" = "));
}

TEST(Unanswered, StillGivesRuleOnesMessage) {
    Checker checker;
    Tally tally;
    // Add still returns the checker's first-rule message for a blank answer, but the answer is
    // counted as unanswered and not tallied under any rule, so Rules() stays empty.
    EXPECT_EQ(Utf8(tally.Add(checker, u"  ", 1)), "Lirnet skal ha ett likhetstegn.");
    EXPECT_EQ(tally.Unanswered(), 1u);
    EXPECT_TRUE(tally.Rules().empty());
}

// Shares round half up to whole percents, except that a nonzero count under 0.5 % reads "<1 %" and
// a count short of the whole that would round to 100 reads ">99 %". So 1 of 8 is 12.5 % and gives
// 13 %, 1 of 200 is 0.5 % and gives 1 %, 1 of 201 gives "<1 %", 199 of 200 is 99.5 % and gives
// ">99 %", and a whole of zero gives "0 %".
TEST(ShareText, WholePercentsHalfUpNeverNoneForSomeNorAllForNotAll) {
    struct ShareCase {
        std::uint64_t count, whole;
        const char* text;
    };
    for (const ShareCase& c : {ShareCase{0, 0, "0 %"}, {0, 5, "0 %"}, {1, 300, "<1 %"}, {1, 201, "<1 %"},
                               {1, 200, "1 %"}, {1, 3, "33 %"}, {2, 3, "67 %"}, {1, 8, "13 %"}, {5, 5, "100 %"},
                               {299, 300, ">99 %"}, {199, 200, ">99 %"}, {99, 100, "99 %"}}) {
        EXPECT_EQ(ShareText(c.count, c.whole), c.text) << c.count << " of " << c.whole;
    }
}

// One case of tests/data/tally.txt: its answers, and lirn-check's JSON for them.
struct TallyCase {
    std::string name;
    std::vector<std::string> answers;
    nlohmann::json expected;
};

// Splits a case's answer list at '|'. An item made of digits, then "×", then text stands for that
// text repeated, so "3×x=2" gives three answers "x=2". An empty list or empty item gives one empty
// answer.
std::vector<std::string> Answers(const std::string& list) {
    std::vector<std::string> out;
    for (std::size_t begin = 0;; ) {
        const std::size_t bar = list.find('|', begin);
        const std::string item = list.substr(begin, bar == std::string::npos ? std::string::npos : bar - begin);
        const std::size_t times = item.find("×");
        // The prefix counts only if it is non-empty and every character before "×" is a digit;
        // "×2" or "a3×2" is kept whole, sign included.
        const bool repeated = times != std::string::npos && times > 0 &&
                              item.find_first_not_of("0123456789") == times;
        const int count = repeated ? std::stoi(item.substr(0, times)) : 1;
        // The skip past "×" uses the literal's own encoded size, since the sign is more than one
        // byte in UTF-8.
        for (int i = 0; i < count; ++i) out.push_back(repeated ? item.substr(times + std::string("×").size()) : item);
        if (bar == std::string::npos) return out;
        begin = bar + 1;
    }
}

// Each line is a key, one space and a value. "answers" and "json" lines fill in the entry of the
// most recent "case" line, and lines with any other key are skipped. A file that cannot be opened
// gives no cases, which the test's size check then reports.
std::vector<TallyCase> ReadCases() {
    std::ifstream file(std::string(LIRN_SOURCE_DIR) + "/tests/data/tally.txt");
    std::vector<TallyCase> cases;
    for (std::string line; std::getline(file, line);) {
        const std::string key = line.substr(0, line.find(' '));
        // A key with nothing after it gets an empty value, which Answers turns into one empty
        // answer.
        const std::string value = line.size() > key.size() ? line.substr(key.size() + 1) : "";
        if (key == "case") cases.push_back({value, {}, {}});
        if (key == "answers") cases.back().answers = Answers(value);
        if (key == "json") cases.back().expected = nlohmann::json::parse(value);
    }
    return cases;
}

// The table's answers are ASCII.
std::u16string Wide(const std::string& ascii) { return {ascii.begin(), ascii.end()}; }

TEST(Tally, CountsTheCasesAsLirnCheckWritesThem) {
    const std::vector<TallyCase> cases = ReadCases();
    // Fixing the count at four makes a case lost to a misread line fail here instead of being
    // skipped without notice.
    ASSERT_EQ(cases.size(), 4u);
    for (const TallyCase& c : cases) {
        SCOPED_TRACE(c.name);
        Checker checker;
        Tally tally;
        // Answers are numbered from 1 in file order. These numbers are what UnansweredLines and
        // each message's lines report.
        for (std::size_t i = 0; i < c.answers.size(); ++i) tally.Add(checker, Wide(c.answers[i]), i + 1);
        const nlohmann::json& e = c.expected;
        EXPECT_EQ(tally.Entries(), e["entries"]);
        EXPECT_EQ(tally.Right(), e["right"]);
        EXPECT_EQ(tally.Wrong(), e["wrong"]);
        EXPECT_EQ(tally.Unanswered(), e["unanswered"]);
        // Every share, the per-rule ones too, is taken against all entries, unanswered ones
        // included.
        EXPECT_EQ(ShareText(tally.Right(), tally.Entries()), e["shares"]["right"]);
        EXPECT_EQ(ShareText(tally.Wrong(), tally.Entries()), e["shares"]["wrong"]);
        EXPECT_EQ(ShareText(tally.Unanswered(), tally.Entries()), e["shares"]["unanswered"]);
        EXPECT_EQ(tally.UnansweredLines(), e["unansweredLines"].get<std::vector<std::uint64_t>>());
        // Rules and their messages are compared by index, so the JSON fixes the order in which
        // Tally must return them.
        const std::vector<Tally::RuleCount> rules = tally.Rules();
        ASSERT_EQ(rules.size(), e["rules"].size());
        for (std::size_t r = 0; r < rules.size(); ++r) {
            const nlohmann::json& rule = e["rules"][r];
            EXPECT_EQ(rules[r].rule, rule["rule"]);
            EXPECT_EQ(rules[r].count, rule["count"]);
            EXPECT_EQ(ShareText(rules[r].count, tally.Entries()), rule["share"]);
            ASSERT_EQ(rules[r].messages.size(), rule["messages"].size());
            for (std::size_t m = 0; m < rules[r].messages.size(); ++m) {
                EXPECT_EQ(Utf8(rules[r].messages[m].message), rule["messages"][m]["message"]);
                const std::span<const std::uint64_t> lines = rules[r].messages[m].lines;
                EXPECT_EQ(std::vector<std::uint64_t>(lines.begin(), lines.end()),
                          rule["messages"][m]["lines"].get<std::vector<std::uint64_t>>());
            }
        }
    }
}

}  // namespace
}  // namespace lirn
