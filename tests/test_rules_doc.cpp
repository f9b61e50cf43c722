// docs/rules.md is written from the rule catalogue and the checker's own findings,
// so it cannot drift: this test rebuilds it and compares. To renew the file after a
// deliberate change, run this test with LIRN_WRITE_RULES_DOC=1.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "counting_rules.h"
#include "lirn/caret_lines.h"
#include "lirn/check_run.h"
#include "text_printing.h"

namespace lirn {
namespace {

using test::Utf8;

// Path of the generated document under the source tree. LIRN_SOURCE_DIR must be defined when the
// test is built, and MatchesTheCatalogue both writes and reads this one path.
const std::string kPath = std::string(LIRN_SOURCE_DIR) + "/docs/rules.md";

// R4's look-alikes as the table its hint and its mend read them from; what goes cannot be
// seen, so it is shown by its code alone.
std::string LookAlikeTable() {
    std::ostringstream out;
    out << "Look-alikes, with the hint each gets and what the mend puts in its place:\n\n"
           "| typed | becomes | hint |\n"
           "|---|---|---|\n";
    for (const LookAlike& look : kLookAlikes) {
        char code[8];
        // "%04X" pads to at least four hex digits, and a char16_t never needs more than four. So
        // "U+" plus four digits plus the terminator fits in 8 bytes; for example, unit 0x2212
        // prints "U+2212".
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(look.unit));
        out << "| ";
        // Only look-alikes that have a replacement get their character shown in backticks. A row
        // for one mended to nothing starts with its code alone.
        if (!look.replacement.empty()) out << "`" << Utf8(std::u16string(1, look.unit)) << "` ";
        out << code << (look.onlyBetweenDigits ? " between digits" : "") << " | ";
        if (look.replacement.empty())
            out << "nothing";
        else
            out << "`" << Utf8(look.replacement) << "`";
        // The hint cell comes from the first row of kPermittedHints, indexed by the look-alike's
        // hint field. Every row of the table therefore takes its hint from that same row.
        out << " | " << Utf8(kPermittedHints[0][look.hint]) << " |\n";
    }
    out << "\n";
    return out.str();
}

std::string RulesDocument() {
    std::ostringstream out;
    out << "# The writing rules\n\n"
           "Lirn applies the rules R1 to R21 in this order and reports the first one an equation\n"
           "breaks. Blanks are removed before any rule looks at the text. Each rule below lists\n"
           "its messages word for word, each with its explanation, what its marks show in the entry,\n"
           "an entry that breaks it with its marks drawn under it, and one that keeps it. The window\n"
           "underlines the same characters; `lirn-check --explain` draws the same carets.\n\n"
           "The messages keep the rule book's words; each comes with an explanation in a student's\n"
           "words, the nested line under it (`forklaring:` in `lirn-check --explain`, `\"explanation\"`\n"
           "in its JSON).\n\n"
           "Beside the fixed message, a check gives a hint: one plain sentence saying what to do,\n"
           "in everyday words (`hjelp:` in `lirn-check --explain`, `\"hint\"` in its JSON). The hint\n"
           "follows the fault, as R4's follows the character typed, and is made for the entry: a\n"
           "name in braces below, such as {number}, is filled with the entry's own characters. The\n"
           "first hint of each message is said as it stands where those are too long to show. The\n"
           "rule's example is the pair of entries shown under it; a finding shows the pair that fits\n"
           "its fault, listed under \"Pairs\" where a rule has more than one.\n\n"
           "Whatever a check finds, the verdict included, it may add notes on what the entry does\n"
           "not say as a student may mean it (`merk:` in `lirn-check --explain`, `\"notes\"` in its\n"
           "JSON): in Lirn `/` raises to a power and `\\` is its inverse, so `x/4=3` is right and\n"
           "gets a note that `x/4` is x⁴ and that division is written `x:4`.\n\n"
           "Where one rewrite is clearly what was meant, the check also offers it as a mend\n"
           "(`forslag:` in `lirn-check --explain`, `\"mend\"` in its JSON, \"Bruk forslaget\" in the\n"
           "window and the page), checked before it is offered: it is dropped when the rule still\n"
           "breaks where it did, and it comes with what checking it gives, the verdict or the next\n"
           "rule. A rule's Mend line says what it rewrites; a rule without one offers none. A mend\n"
           "is safe where it keeps the meaning beyond doubt, and unsure where it is only the likely\n"
           "meaning, for the student to look at before taking it (`forslag (sjekk at det var dette du\n"
           "mente):` in `lirn-check --explain`, `\"applicability\":\"unsure\"` in its JSON); the\n"
           "Unsure line says which of a rule's rewrites are.\n\n"
           "The messages use the rule book's own words:\n\n"
           "| word | meaning |\n"
           "|---|---|\n"
           "| lirn | the equation |\n"
           "| halvlirn | one side of the equation, left or right of \"=\" |\n"
           "| nufe | the unknown, x |\n"
           "| kest | an operand: a number or x |\n"
           "| innfallig kest | a number (R3 asks for a digit or a decimal point) |\n"
           "| ejom | a sign, \"+\" or \"-\", in front of an operand |\n"
           "| gjerning | an operation: + - · : / \\\\ |\n"
           "| stikk | the decimal point |\n"
           "| virkerer | x, where R18 finds it written into a number as a digit |\n"
           "| lag | a nesting level of parentheses |\n"
           "| ogell | or (\"tillegging ogell fratrekking\": adding or subtracting) |\n\n"
           "This file is written from the checker's own rule table (`tests/test_rules_doc.cpp`).\n";
    // Sections come out in the catalogue's order, each headed by the rule id.
    for (const RuleInfo& rule : RuleCatalogue()) {
        out << "\n## " << rule.id << "\n\n";
        for (std::size_t i = 0; i < rule.messages.size(); ++i) {
            // Messages and explanations are paired by index, so a rule needs at least as many
            // explanations as messages.
            out << "- \"" << Utf8(rule.messages[i]) << "\"\n  - " << Utf8(rule.explanations[i]) << "\n";
        }
        out << "\nHints:\n\n";
        for (const std::u16string_view hint : rule.hints) out << "- " << Utf8(hint) << "\n";
        out << "\nMarks: " << rule.marks << ".\n\n";
        if (!rule.mends.empty()) out << "Mend: " << rule.mends << ".\n\n";
        if (!rule.unsureMends.empty()) out << "Unsure: " << rule.unsureMends << ".\n\n";
        // Only R4 gets the look-alike table. It sits after the Mend and Unsure lines and before
        // the example block.
        if (rule.id == "R4") out << LookAlikeTable();
        // The failing example is run through the real checker. The carets, message, hint and mend
        // printed here are therefore the checker's current output, so any change in that output
        // changes the document and fails MatchesTheCatalogue.
        const Finding finding = Check(rule.failing);
        const CaretLines lines = DrawCarets(rule.failing, finding.marks);  // as --explain draws them
        out << "```\n" << lines.shown << "\n";
        // The caret line is printed only when it is non-empty; otherwise the code block holds just
        // the shown entry.
        if (!lines.carets.empty()) out << lines.carets << "\n";
        out << "```\n\n" << Utf8(finding.message) << "\n\nhjelp: " << Utf8(finding.hint) << "\n\n"
            << "Written right: `" << Utf8(rule.passing) << "` (" << Utf8(Check(rule.passing).message) << ")\n";
        if (finding.mend) out << "\nforslag: `" << Utf8(finding.mend->entry) << "`\n";
        // Pairs are listed only for rules with more than one example. A single pair is already
        // shown by the block and the "Written right" line.
        if (rule.examples.size() > 1) {
            out << "\nPairs:\n\n";
            for (const Example& pair : rule.examples) {
                out << "- `" << Utf8(pair.failing) << "` → `" << Utf8(pair.passing) << "`\n";
            }
        }
    }
    return out.str();
}

TEST(RulesDoc, EachExampleBreaksItsRuleAndTheOtherIsWrittenRight) {
    for (const RuleInfo& rule : RuleCatalogue()) {
        const Finding finding = Check(rule.failing);
        // Check reports the first rule an entry breaks. The failing example must therefore keep
        // every earlier rule, or this reports the earlier rule's id.
        EXPECT_EQ(finding.rule, rule.id) << Utf8(rule.failing);
        // The finding must carry the same pair the catalogue lists as the rule's example, compared
        // as UTF-8 text.
        EXPECT_EQ(Utf8(finding.example.failing), Utf8(rule.failing));
        EXPECT_EQ(Utf8(finding.example.passing), Utf8(rule.passing));
        EXPECT_EQ(Utf8(Check(rule.passing).message), "Lirnet er rett.") << Utf8(rule.passing);
    }
}

// R4's Mend line names each look-alike that can be seen beside what it becomes, in words
// the table above it would give: nothing more, nothing else. The comma and what goes are
// named in words.
TEST(RulesDoc, R4sMendLineNamesTheLookAlikesOfItsTable) {
    std::map<std::string, std::string> table;
    // Expected map: each look-alike that is visible and not limited to between digits, keyed by
    // its UTF-8 character. A unit listed twice keeps the later replacement.
    for (const LookAlike& look : kLookAlikes) {
        if (!look.onlyBetweenDigits && !look.replacement.empty())
            table[Utf8(std::u16string(1, look.unit))] = Utf8(look.replacement);
    }
    // "… stands for: a comma between digits ".", * × ∙ ⋅ "·", ÷ ":", …": each quoted
    // replacement ends a run of the characters it stands for.
    // A word of one character other than a letter, such as "a", is one of them.
    const auto lookAlike = [](const std::string& word) {
        // The lead byte gives the UTF-8 length: below 0x80 is 1 byte, below 0xE0 is 2, below 0xF0
        // is 3, else 4. So "×" (lead 0xC3, 2 bytes) passes the length test, while a two-letter
        // word like "of" fails it.
        const auto lead = static_cast<unsigned char>(word[0]);
        return word.size() == (lead < 0x80 ? 1u : lead < 0xE0 ? 2u : lead < 0xF0 ? 3u : 4u) && !std::isalpha(lead);
    };
    std::map<std::string, std::string> named;
    std::vector<std::string> pending;
    // Catalogue entry 3 is taken as R4 by position, so R4 must stay fourth in the catalogue.
    std::istringstream words{std::string(RuleCatalogue()[3].mends)};
    for (std::string word; words >> word;) {
        if (word.front() == '"') {
            // Text between the first character and the last quote. For example, the word "\"·\","
            // has its last quote at index 3 (· is two bytes), so substr(1, 2) yields "·".
            const std::string becomes = word.substr(1, word.find_last_of('"') - 1);
            // Every look-alike gathered since the last quoted word maps to this replacement, then
            // the run starts over. A look-alike with no quoted word after it never enters the map.
            for (const std::string& unit : pending) named[unit] = becomes;
            pending.clear();
        } else if (lookAlike(word)) {
            pending.push_back(word);
        }
    }
    // Whole-map equality fails both on a look-alike the line names wrongly or adds, and on one it
    // leaves out.
    EXPECT_EQ(named, table) << RuleCatalogue()[3].mends;
}

TEST(RulesDoc, MatchesTheCatalogue) {
    const std::string expected = RulesDocument();
    // The temporary ofstream is flushed and closed at the end of this statement, before the file
    // is read back, so a run that writes also passes. Binary mode keeps "\n" line ends byte for
    // byte.
    if (std::getenv("LIRN_WRITE_RULES_DOC") != nullptr) std::ofstream(kPath, std::ios::binary) << expected;
    std::ifstream file(kPath, std::ios::binary);
    std::ostringstream actual;
    // A missing file yields no characters, so actual stays empty and the comparison fails with the
    // hint to rewrite the file.
    actual << file.rdbuf();
    EXPECT_EQ(actual.str(), expected) << kPath << " is out of date; run test_rules_doc with LIRN_WRITE_RULES_DOC=1";
}

}  // namespace
}  // namespace lirn
