// docs/rules.md is written from the rule catalogue and the checker's own findings,
// so it cannot drift: this test rebuilds it and compares. To renew the file after a
// deliberate change, run this test with LIRN_WRITE_RULES_DOC=1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "lirn/caret_lines.h"
#include "lirn/check_run.h"
#include "text_printing.h"

namespace lirn {
namespace {

using test::Utf8;

const std::string kPath = std::string(LIRN_SOURCE_DIR) + "/docs/rules.md";

std::string RulesDocument() {
    std::ostringstream out;
    out << "# The writing rules\n\n"
           "Lirn applies the rules R1 to R21 in this order and reports the first one an equation\n"
           "breaks. Blanks are removed before any rule looks at the text. Each rule below lists\n"
           "its messages word for word, what its marks show in the entry, an entry that breaks it\n"
           "with its marks drawn under it, and one that keeps it. The window underlines the same\n"
           "characters; `lirn-check --explain` draws the same carets.\n\n"
           "This file is written from the checker's own rule table (`tests/test_rules_doc.cpp`).\n";
    for (const RuleInfo& rule : RuleCatalogue()) {
        out << "\n## " << rule.id << "\n\n";
        for (const std::u16string_view message : rule.messages) out << "- \"" << Utf8(message) << "\"\n";
        out << "\nMarks: " << rule.marks << ".\n\n";
        const Finding finding = Check(rule.failing);
        const CaretLines lines = DrawCarets(rule.failing, finding.marks);  // as --explain draws them
        out << "```\n" << lines.shown << "\n";
        if (!lines.carets.empty()) out << lines.carets << "\n";
        out << "```\n\n" << Utf8(finding.message) << "\n\n"
            << "Written right: `" << Utf8(rule.passing) << "` (" << Utf8(Check(rule.passing).message) << ")\n";
    }
    return out.str();
}

TEST(RulesDoc, EachExampleBreaksItsRuleAndTheOtherKeepsIt) {
    for (const RuleInfo& rule : RuleCatalogue()) {
        EXPECT_EQ(Check(rule.failing).rule, rule.id) << Utf8(rule.failing);
        EXPECT_NE(Check(rule.passing).rule, rule.id) << Utf8(rule.passing);
    }
}

TEST(RulesDoc, MatchesTheCatalogue) {
    const std::string expected = RulesDocument();
    if (std::getenv("LIRN_WRITE_RULES_DOC") != nullptr) std::ofstream(kPath, std::ios::binary) << expected;
    std::ifstream file(kPath, std::ios::binary);
    std::ostringstream actual;
    actual << file.rdbuf();
    EXPECT_EQ(actual.str(), expected) << kPath << " is out of date; run test_rules_doc with LIRN_WRITE_RULES_DOC=1";
}

}  // namespace
}  // namespace lirn
