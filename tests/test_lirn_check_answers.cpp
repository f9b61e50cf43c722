// lirn-check's writing of a finding, given one the checker may not make of any entry: a mend
// that is only the likely meaning, beside a note. The binary's own output is tests/lirn_check_cli.sh's.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "answers.h"
#include "lirn/finding.h"

namespace lirn_check {
namespace {

// What the writer sends to standard output, caught in a file.
class CapturedOutput {
public:
    CapturedOutput() : file_(std::tmpfile()), saved_(dup(STDOUT_FILENO)) {
        std::fflush(stdout);
        dup2(fileno(file_), STDOUT_FILENO);
    }
    ~CapturedOutput() {
        Restore();
        std::fclose(file_);
    }
    std::string Text() {
        Restore();
        std::string text;
        std::rewind(file_);
        for (int c; (c = std::fgetc(file_)) != EOF;) text.push_back(static_cast<char>(c));
        return text;
    }

private:
    void Restore() {
        if (saved_ < 0) return;
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
        saved_ = -1;
    }
    std::FILE* file_;
    int saved_;
};

// "x=3(2+1)" as R16 finds it, with a mend the student is to look at first and a note.
lirn::Finding UnsureFinding() {
    lirn::Finding finding;
    finding.rule = "R16";
    finding.message = u"Alltid `(` dersom parentes står til høyre for tall.";
    finding.marks = {{3, 4}};
    finding.hint = u"Sett et gangetegn «·» mellom 3 og «(».";
    finding.explanation =
        u"Rett foran en «(» kan det ikke stå et tall: det må stå et regnetegn mellom dem, som i 3·(x+1).";
    finding.notes = {u"Et notat om \"x\"."};
    finding.example = {u"x=3(2+1)", u"x=3·(2+1)"};
    finding.mend = lirn::Mend{u"x=3·(2+1)", {{4, 4}}, {"", u"Lirnet er rett.", {}}, lirn::Applicability::Unsure};
    return finding;
}

constexpr std::string_view kEntry = "x=3(2+1)";

TEST(FindingWriter, ExplainsAnUnsureMendAsOneToLookAtWithItsPlusUnderItsOwnLabel) {
    CapturedOutput output;
    FindingWriter(false, false, Source::Lines).WriteAnswer(UnsureFinding(), u"x=3(2+1)", kEntry, 7);
    EXPECT_EQ(output.Text(),
              "linje 7: R16: Alltid `(` dersom parentes står til høyre for tall.\n"
              "forklaring: Rett foran en «(» kan det ikke stå et tall: det må stå et regnetegn mellom dem, som i "
              "3·(x+1).\n"
              "x=3(2+1)\n"
              "  ^~\n"
              "hjelp: Sett et gangetegn «·» mellom 3 og «(».\n"
              "merk: Et notat om \"x\".\n"
              "forslag (sjekk at det var dette du mente): x=3·(2+1)\n"
              "                                              +\n"
              "deretter: Lirnet er rett.\n");
}

TEST(FindingWriter, WritesAnUnsureMendAndANoteAsJson) {
    CapturedOutput output;
    FindingWriter(true, false, Source::Lines).WriteAnswer(UnsureFinding(), u"x=3(2+1)", kEntry, 7);
    EXPECT_EQ(output.Text(),
              R"j({"line":7,"entry":"x=3(2+1)","rule":"R16","message":"Alltid `(` dersom parentes står til )j"
              R"j(høyre for tall.","explanation":"Rett foran en «(» kan det ikke stå et tall: det må stå et )j"
              R"j(regnetegn mellom dem, som i 3·(x+1).","marks":[[3,4]],)j"
              R"j("hint":"Sett et gangetegn «·» mellom 3 og «(».","notes":["Et notat om \"x\"."],"example":{"failing":"x=3(2+1)","passing":"x=3·(2+1)"},)j"
              R"j("mend":{"entry":"x=3·(2+1)","changed":[[4,4]],"applicability":"unsure","outcome":{"rule":null,)j"
              R"j("message":"Lirnet er rett.","marks":[]}}})j"
              "\n");
}

// lirn-check's own words follow its language: the finding's, which the checker gives, do not
// change here. The "+" goes under what the mend puts in, past a label of any length.
TEST(FindingWriter, ExplainsInEachLanguageWithItsOwnLabels) {
    struct Case {
        lirn::Language language;
        std::string_view where, explanation, hint, note, unsure, then;
    };
    const Case cases[] = {
        {lirn::Language::Nb, "linje", "forklaring", "hjelp", "merk", "forslag (sjekk at det var dette du mente)",
         "deretter"},
        {lirn::Language::Nn, "linje", "forklaring", "hjelp", "merk", "forslag (sjekk at det var dette du meinte)",
         "deretter"},
        {lirn::Language::En, "line", "explanation", "hint", "note", "suggestion (check that this is what you meant)",
         "then"},
    };
    for (const Case& c : cases) {
        SetLanguage(c.language);
        CapturedOutput output;
        FindingWriter(false, false, Source::Lines).WriteAnswer(UnsureFinding(), u"x=3(2+1)", kEntry, 7);
        const std::string want = std::string(c.where) + " 7: R16: Alltid `(` dersom parentes står til høyre for tall.\n" +
                                 std::string(c.explanation) +
                                 ": Rett foran en «(» kan det ikke stå et tall: det må stå et regnetegn mellom dem, som "
                                 "i 3·(x+1).\nx=3(2+1)\n  ^~\n" +
                                 std::string(c.hint) + ": Sett et gangetegn «·» mellom 3 og «(».\n" + std::string(c.note) +
                                 ": Et notat om \"x\".\n" + std::string(c.unsure) + ": x=3·(2+1)\n" +
                                 std::string(c.unsure.size() + 2 + 3, ' ') + "+\n" + std::string(c.then) +
                                 ": Lirnet er rett.\n";
        EXPECT_EQ(output.Text(), want) << lirn::TagOf(c.language);
    }
    SetLanguage(lirn::Language::Nb);
}

// The catalogue's texts with their places filled, as many as there are, and a name
// with no value left as it was.
TEST(FillText, PutsEachValueInItsPlace) {
    EXPECT_EQ(lirn::FillText("{where}: ikke gyldig UTF-8", {{"where", "linje 3"}}), "linje 3: ikke gyldig UTF-8");
    EXPECT_EQ(lirn::FillText("ukjent valg '{arg}'; som i: lirn-check -- '{arg}'", {{"arg", "--x=2"}}),
              "ukjent valg '--x=2'; som i: lirn-check -- '--x=2'");
    EXPECT_EQ(lirn::FillText("{lines} og {more} til", {{"more", "1"}, {"lines", "1, 4"}}), "1, 4 og 1 til");
    EXPECT_EQ(lirn::FillText("{count} {other} {", {{"count", "2"}}), "2 {other} {");
}

// A hint that quotes the entry's own escape character must not turn the terminal's colours.
TEST(FindingWriter, ExplainsAHintsControlCharacterByItsPicture) {
    lirn::Finding finding;
    finding.rule = "R4";
    finding.message = u"Bruk kun tegnene; x0123456789.+-·:/\\=().";
    finding.marks = {{3, 3}};
    finding.hint = u"Fjern «\x1B» og «\x85».";
    finding.explanation = u"Likningen har et tegn som ikke kan brukes i Lirn.";
    CapturedOutput output;
    FindingWriter(false, false, Source::Arguments).WriteAnswer(finding, u"x=\x1B" u"2", "x=\x1B" "2", 1);
    EXPECT_EQ(output.Text(),
              "argument 1: R4: Bruk kun tegnene; x0123456789.+-·:/\\=().\n"
              "forklaring: Likningen har et tegn som ikke kan brukes i Lirn.\n"
              "x=␛2\n"
              "  ^\n"
              "hjelp: Fjern «␛» og «�».\n");
}

}  // namespace
}  // namespace lirn_check
