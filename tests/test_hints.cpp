// Each finding's hint, made for the entry: what to do, with the entry's own characters
// where they are short enough to read at a glance, and never a step that changes the
// equation or says what is not so; and the pair of entries that shows the fault found.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <stdexcept>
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
    std::size_t hint;   // the template it is made from, its place among the rule's hints
    std::string text;   // the hint, word for word
};

const RuleInfo& InfoOf(std::string_view id) {
    for (const RuleInfo& rule : RuleCatalogue()) {
        if (rule.id == id) return rule;
    }
    throw std::invalid_argument(std::string(id));
}

// Whether text is the template with some text, none empty, for each name in braces.
bool Fills(std::string_view pattern, std::string_view text) {
    const std::size_t open = pattern.find('{');
    if (open == std::string_view::npos) return pattern == text;
    if (text.substr(0, open) != pattern.substr(0, open)) return false;
    const std::string_view rest = pattern.substr(pattern.find('}', open) + 1);
    for (std::size_t end = open + 1; end <= text.size(); ++end) {
        if (Fills(rest, text.substr(end))) return true;
    }
    return false;
}

// Typical slips, by kind.
const std::vector<HintCase> kCases = {
    // R1: one "=" typed twice is taken out; steps of working on one line go a line each
    {u"x==2", "R1", 2, "Skriv likhetstegnet bare én gang: x=2, ikke x==2."},
    {u"x===2", "R1", 2, "Skriv likhetstegnet bare én gang: x=2, ikke x===2."},
    {u"x=2==3", "R1", 6, "Skriv ett steg på hver linje, med ett «=» i hver: begynn med x=2, og skriv neste steg på en ny linje."},
    {u"x+1=3=x=2", "R1", 5, "Skriv ett steg på hver linje: først x+1=3, så x=2."},
    {u"3x=12=x=4", "R1", 5, "Skriv ett steg på hver linje: først 3x=12, så x=4."},
    {u"x=2+3=5", "R1", 6, "Skriv ett steg på hver linje, med ett «=» i hver: begynn med x=2+3, og skriv neste steg på en ny linje."},
    {u"x+2", "R1", 1, "Sett inn et likhetstegn («=») mellom venstre og høyre side."},
    // R2: x on both sides is collected, twice on one side added up, never taken out
    {u"2x+3=x+5", "R2", 2, "Samle x-leddene på én side først: 2x-x=5-3."},
    {u"x+2=2x", "R2", 2, "Samle x-leddene på én side først: x-2x=-2."},
    {u"x+x=4", "R2", 3, "Slå sammen x-leddene til ett ledd: x+x er 2·x."},
    {u"2x+3x=10", "R2", 3, "Slå sammen x-leddene til ett ledd: 2x+3x er 5·x."},
    {u"x·x=9", "R2", 0, "x står flere steder i likningen: samle leddene med x på én side og slå dem sammen, så x bare står ett sted."},
    {u"X=5", "R2", 4, "Skriv den ukjente med liten x: x=5, ikke X=5."},
    {u"2a+3=11", "R2", 5, "Skriv den ukjente som x: bytt ut a med x."},
    {u"ab=5", "R2", 1, "Skriv den ukjente som en liten «x»: likningen har ingen, og stor X eller andre bokstaver teller ikke."},
    // R3: a fraction or a number in words where no digit is
    {u"x=y", "R3", 2, "Lirn kan ikke regne med y: skriv tallene med sifre, og bruk bare x som ukjent."},
    {u"x=½", "R3", 1, "Skriv brøken som deling med sifre: 1:2, ikke ½."},
    {u"x=", "R3", 0, "Skriv minst ett tall i likningen, for eksempel x=5."},
    {u"x=fem", "R3", 3, "Skriv tallet med sifre: 5, ikke fem."},
    // R4: the look-alike, the letter, the unit or the word typed
    {u"x=2,75", "R4", 11, "I Lirn skrives desimaltegnet med punktum: 2.75, ikke 2,75."},
    {u"x=1,a", "R4", 18, "Bytt ut eller fjern «,»: bare x, sifrene 0–9 og . + - · : / \\ = ( ) kan brukes."},
    {u"x=¾+1", "R4", 19, "Skriv brøken som deling med sifre: 3:4, ikke ¾."},
    {u"x=fem+1", "R4", 23, "Skriv tallet med sifre: 5, ikke fem."},
    {u"y=2x+1", "R4", 21, "Lirn kan bare sjekke likninger med én ukjent, x, og ikke likninger med y i tillegg."},
    {u"x=5 cm", "R4", 20, "Lirn regner uten enheter: skriv 5, ikke 5 cm."},
    {u"Svar: x=5", "R4", 22, "Skriv bare likningen, uten «Svar:» foran: x=5."},
    {u"x=2*3", "R4", 12, "Skriv gangetegnet som «·»: 2·3, ikke 2*3."},
    {u"x**3=8", "R4", 16, "I Lirn skrives opphøying med «/»: x/3, ikke x**3."},
    {u"x=6÷3", "R4", 13, "Skriv deletegnet som kolon: 6:3, ikke 6÷3."},
    {u"x=5−3", "R4", 24, "Skriv minus med den korte streken «-»: 5-3, ikke 5−3."},
    {u"x=5−3−1", "R4", 14, "Skriv minus med den korte streken «-»: de merkede tegnene ligner, men er lange streker."},
    {u"x=\t5", "R4", 5, "Fjern det usynlige tegnet (en tabulator eller et hardt mellomrom); vanlige mellomrom går fint."},
    {u"x=\t5\t", "R4", 15, "Fjern de usynlige tegnene (tabulatorer eller harde mellomrom); vanlige mellomrom går fint."},
    {u"x=2^3", "R4", 16, "I Lirn skrives opphøying med «/»: 2/3, ikke 2^3."},
    {u"x²=9", "R4", 16, "I Lirn skrives opphøying med «/»: x/2, ikke x²."},
    {u"x=[3+1]", "R4", 8, "Bruk vanlige parenteser, «(» og «)», i stedet for «[» og «]»."},
    {u"x={3+1}", "R4", 17, "Bruk vanlige parenteser, «(» og «)», i stedet for «{» og «}»."},
    {u"x=2;5", "R4", 18, "Bytt ut eller fjern «;»: bare x, sifrene 0–9 og . + - · : / \\ = ( ) kan brukes."},
    {u"xX=2", "R4", 9, "Skriv den ukjente med liten x, ikke med stor X."},
    {u"x=2a", "R4", 21, "Lirn kan bare sjekke likninger med én ukjent, x, og ikke likninger med a i tillegg."},
    {u"x=😀2", "R4", 0, "Bytt ut eller fjern det merkede tegnet: bare x, sifrene 0–9 og . + - · : / \\ = ( ) kan brukes."},
    {u"xyz=5", "R4", 10, "Bare x kan stå som bokstav i Lirn: skriv tallene med sifre, og la enheter og ord stå utenfor likningen."},
    {u"x=3 m²", "R4", 20, "Lirn regner uten enheter: skriv 3, ikke 3 m²."},
    // R5 and R6: the parenthesis without a partner
    {u"2·(x+1=4", "R5", 1, "Parentesen i (x+1 lukkes aldri: sett inn «)» der den skal slutte, eller fjern «(»."},
    {u"2·(x + 1 = 4", "R5", 1, "Parentesen i (x + 1 lukkes aldri: sett inn «)» der den skal slutte, eller fjern «(»."},
    {u"2·x+1)=4", "R5", 2, "«)» i 2·x+1) har ingen «(» foran seg: sett inn «(» der parentesen skal begynne, eller fjern «)»."},
    {u"((x=4", "R5", 3, "Hver «(» trenger en «)» som lukker den: sett inn de som mangler, eller fjern de merkede parentesene."},
    {u"(2=x)", "R6", 0, "Parentesene må gå opp på hver side av «=» for seg: en parentes kan ikke begynne på den ene siden og slutte på den andre."},
    // R7 to R12: operations, points and the ends of a side
    {u"x=2·:3", "R7", 2, "Skriv bare ett regnetegn mellom 2 og 3: 2·3 eller 2:3."},
    {u"x=2··3", "R7", 1, "Skriv «·» bare én gang: 2·3, ikke 2··3."},
    {u"x=.25", "R8", 1, "Skriv 0 foran desimalpunktet: 0.25, ikke .25."},
    {u"x=5.", "R9", 1, "Et tall kan ikke slutte med punktum: skriv 5, eller sett sifre etter punktet, som 5.5."},
    {u"x=1.2.3", "R10", 1, "Tallet 1.2.3 har flere punktum, men et tall kan bare ha ett desimalpunkt."},
    {u"x=·3", "R11", 2, "Høyre side, ·3, kan ikke begynne med «·»: begynn med et tall, x, «(», «+» eller «-»."},
    {u"x=3+", "R12", 2, "Høyre side, 3+, kan ikke slutte med «+»: avslutt den med et tall, x eller «)»."},
    // R13 and R14: two signs are one, as maths says: two minus make plus
    {u"(+-(x+1))=1", "R13", 1, "Skriv bare ett fortegn mellom de to «(»: +- betyr det samme som -."},
    {u"x=--4", "R14", 2, "To minus etter hverandre blir pluss: --4 er det samme som +4. Skriv bare ett fortegn foran tallet."},
    {u"x=+-3", "R14", 1, "+-3 er det samme som -3: skriv bare ett fortegn foran tallet."},
    {u"--x=4", "R14", 2, "To minus etter hverandre blir pluss: --x er det samme som +x. Skriv bare ett fortegn foran x."},
    {u"x=--(3+1)", "R14", 2, "To minus etter hverandre blir pluss: --(3+1) er det samme som +(3+1). Skriv bare ett fortegn foran parentesen."},
    // R15 and R16: the parenthesis and its neighbour
    {u"x)+(3=5", "R15", 1, "Venstre side har «)» før «(»: en parentes åpnes med «(» og lukkes med «)» etter den."},
    {u"(x+1)2=8", "R16", 6, "Sett et regnetegn mellom «)» og 2, for eksempel «·»: (x+1)·2."},
    {u"x=3(2+1)", "R16", 7, "Sett et gangetegn «·» mellom 3 og «(»: 3·(2+1), ikke 3(2+1)."},
    {u"x=(·3)", "R16", 8, "En parentes kan ikke begynne med «·»: skriv et tall, x eller et fortegn rett etter «(»."},
    {u"x=(3·)", "R16", 9, "En parentes kan ikke slutte med «·»: skriv et tall eller x foran «)»."},
    {u"x=(3)(4)", "R16", 10, "Sett et regnetegn mellom «)» og «(», for eksempel «·»: (3)·(4)."},
    {u"x+()=4", "R16", 5, "En parentes kan ikke være tom: skriv noe mellom «(» og «)», eller fjern dem."},
    // R17 to R20: parentheses that go, and the "·" x needs
    {u"x=(7)", "R17", 1, "Fjern parentesene rundt 7: skriv 7, ikke (7)."},
    {u"(x)=5", "R17", 1, "Fjern parentesene rundt x: skriv x, ikke (x)."},
    {u"x12=5", "R18", 2, "Sett «·» mellom x og 12: x·12, ikke x12."},
    {u"12x=5", "R18", 1, "Sett «·» mellom 12 og x: 12·x, ikke 12x."},
    {u"x.2=6", "R18", 4, "Et punktum ved siden av x er ikke et gangetegn: skriv x·2, ikke x.2."},
    {u"2.x=6", "R18", 4, "Et punktum ved siden av x er ikke et gangetegn: skriv 2·x, ikke 2.x."},
    {u"2x3=6", "R18", 3, "Sett «·» på begge sider av x: 2·x·3, ikke 2x3."},
    {u"x+1=(-5)", "R19", 1, "Fjern parentesene rundt -5: skriv -5, ikke (-5)."},
    {u"2·((x+1))=5", "R20", 1, "Fjern det ene parentesparet: skriv (x+1), ikke ((x+1))."},
    {u"(-x)=5", "R19", 1, "Fjern parentesene rundt -x: skriv -x, ikke (-x)."},
    // R21: in Lirn parentheses show what is computed first
    {u"x+2·3=5", "R21", 4, "I Lirn viser parenteser hva som regnes først: skriv x+(2·3), ikke x+2·3."},
    {u"x=2·3:4", "R21", 5, "I Lirn viser parenteser hva som regnes først: skriv (2·3):4 eller 2·(3:4), etter hva du mener."},
    {u"x=6:3/2", "R21", 5, "I Lirn viser parenteser hva som regnes først: skriv (6:3)/2 eller 6:(3/2), etter hva du mener."},
    {u"x=2/3\\4", "R21", 5, "I Lirn viser parenteser hva som regnes først: skriv (2/3)\\4 eller 2/(3\\4), etter hva du mener."},
    {u"x=2+3·4-5", "R21", 4, "I Lirn viser parenteser hva som regnes først: skriv 2+(3·4)-5, ikke 2+3·4-5."},
    {u"x=-2·3+1", "R21", 4, "I Lirn viser parenteser hva som regnes først: skriv (-2·3)+1, ikke -2·3+1."},
};

// Slips whose text is too long to quote, or which the templates cannot show: the fixed words.
const std::vector<HintCase> kInWords = {
    // What is odd, not what is long: a letter beside the "=" typed twice, a point for an
    // operand, a parenthesis with nothing after it on its side.
    {u"y==2", "R1", 3, "Skriv likhetstegnet bare én gang: fjern det merkede «=»."},
    {u"x=.*3", "R4", 2, "Skriv gangetegnet som «·», ikke som «*» eller «×»."},
    {u"x=1+(", "R5", 0, "Hver «(» trenger en «)» som lukker den: sett inn den som mangler, eller fjern den merkede."},
    {u"=x=2=3", "R1", 0, "Skriv bare ett likhetstegn («=») på hver linje: ett steg av utregningen per linje."},
    {u"x+1234567890123==2", "R1", 3, "Skriv likhetstegnet bare én gang: fjern det merkede «=»."},
    {u"x+1234567890123===2", "R1", 4, "Skriv likhetstegnet bare én gang: fjern de merkede «=»."},
    {u"x=1234567890123,5", "R4", 1, "I Lirn skrives desimaltegnet med punktum: 1.5, ikke 1,5."},
    {u"x=(1)*3", "R4", 2, "Skriv gangetegnet som «·», ikke som «*» eller «×»."},
    {u"x=6÷(3)", "R4", 3, "Skriv deletegnet som «:», ikke som «÷»."},
    {u"x÷0,5=6", "R4", 3, "Skriv deletegnet som «:», ikke som «÷»."},  // 0,5 cut at its comma is no 0
    {u"x=3−", "R4", 4, "Skriv minus med den korte streken «-»: det merkede tegnet ligner, men er en lang strek."},
    {u"x+1=·", "R11", 1, "Høyre side kan ikke begynne med «·»: begynn med et tall, x, «(», «+» eller «-»."},
    {u"x+1=-", "R12", 1, "Høyre side kan ikke slutte med «-»: avslutt den med et tall, x eller «)»."},
    {u"x=(2)^3", "R4", 6, "I Lirn skrives opphøying med «/»: x/2 er x i andre."},
    {u"x=(2)²", "R4", 7, "I Lirn skrives opphøying med «/»: x/2 i stedet for x²."},
    {u"2·(x+1+1+1+1+1+1=4", "R5", 0, "Hver «(» trenger en «)» som lukker den: sett inn den som mangler, eller fjern den merkede."},
    {u"x=(2)·:3", "R7", 0, "Ikke sett to regnetegn etter hverandre: fjern det ene (bare et fortegn, «+» eller «-», kan stå rett etter et regnetegn, som i 2·-3)."},
    {u"x=1234567890123.", "R9", 0, "Fjern punktet på slutten av tallet, eller skriv et siffer etter det: 5 eller 5.5."},
    {u"x=1234567890.1.2", "R10", 0, "Et tall kan ha bare ett desimalpunkt: behold bare punktet der desimalene begynner."},
    {u"x=.12345678901234", "R8", 0, "Skriv et siffer foran desimalpunktet: 0.5, ikke .5."},
    {u"x=--123456789012345", "R14", 0, "Skriv bare ett fortegn foran det første tallet, for eksempel -3 eller +3."},
    {u"x=123456789012345(2+1)", "R16", 1, "Sett et gangetegn «·» mellom tallet og «(»: 3·(2+1), ikke 3(2+1)."},
    {u"x=(1+1+1+1+1+1+1)(2)", "R16", 4, "Sett et regnetegn mellom «)» og «(», for eksempel (x+1)·(2+3); en tom parentes, (), kan ikke stå."},
    {u"x=(12345678901234)", "R17", 0, "Fjern parentesene rundt tallet: 5, ikke (5)."},
    {u"123456789012345x=5", "R18", 0, "Sett et gangetegn «·» mellom tallet og x: 12·x, ikke 12x."},
    {u"2·((x+1+1+1+1+1+1))=5", "R20", 0, "Fjern det ene av de to parentesparene: ((x+1)) skal være (x+1)."},
    {u"x+2·3+4·5+6·7=5", "R21", 0, "I Lirn viser parenteser hva som regnes først: sett parentes rundt gangingen eller delingen, som i x+(2·3)=5."},
    {u"(x+1+1+1+1+1+1+1)2=8", "R16", 0, "Sett et regnetegn mellom «)» og tallet etter den, for eksempel (x+1)·2."},
    {u"x=2·3:4·5:6·7", "R21", 1, "I Lirn viser parenteser hva som regnes først: sett parentes rundt det du vil regne først, som (2·3):4 eller 2·(3:4)."},
    {u"x=6:3/2:1:1:1", "R21", 2, "I Lirn viser parenteser hva som regnes først: sett parentes rundt det du vil regne først, som (6:3)/2 eller 6:(3/2)."},
    {u"x=2/3\\4/1/1/1", "R21", 3, "I Lirn viser parenteser hva som regnes først: sett parentes rundt det du vil regne først, som (2/3)\\4 eller 2/(3\\4)."},
};

TEST(Hints, AreMadeForTheEntry) {
    std::vector<HintCase> all = kCases;
    all.insert(all.end(), kInWords.begin(), kInWords.end());
    for (const HintCase& c : all) {
        const Finding finding = Check(c.entry);
        ASSERT_EQ(finding.rule, c.rule) << Utf8(c.entry);
        EXPECT_EQ(Utf8(finding.hint), c.text) << Utf8(c.entry);
        ASSERT_LT(c.hint, InfoOf(c.rule).hints.size()) << Utf8(c.entry);
        EXPECT_TRUE(Fills(Utf8(InfoOf(c.rule).hints[c.hint]), Utf8(finding.hint)))
            << Utf8(c.entry) << " is not made from " << Utf8(InfoOf(c.rule).hints[c.hint]);
    }
}

// Every template of every rule is one some slip gets: none is written for nothing. A
// message's own hint is said where the entry's text is too long to show; these rules'
// templates show a character, which can always be shown.
TEST(Hints, EachIsGiven) {
    const std::set<std::pair<std::string_view, std::size_t>> onlyInWords = {
        {"R11", 0}, {"R12", 0}, {"R13", 0}, {"R15", 0}, {"R16", 2}, {"R16", 3}, {"R19", 0}};
    std::set<std::pair<std::string_view, std::size_t>> given;
    for (const HintCase& c : kCases) given.insert({c.rule, c.hint});
    for (const HintCase& c : kInWords) given.insert({c.rule, c.hint});
    for (const RuleInfo& rule : RuleCatalogue()) {
        for (std::size_t i = 0; i < rule.hints.size(); ++i) {
            if (onlyInWords.count({rule.id, i})) continue;
            EXPECT_TRUE(given.count({rule.id, i})) << rule.id << " hint " << i << ": " << Utf8(rule.hints[i]);
        }
    }
}

// Four in five of the slips above show something of the entry: a hint in the fixed words
// is the exception.
TEST(Hints, MostShowTheEntry) {
    std::size_t shown = 0;
    for (const HintCase& c : kCases) shown += InfoOf(c.rule).hints[c.hint].find(u'{') != std::u16string_view::npos;
    EXPECT_GE(shown * 5, kCases.size() * 4) << shown << " of " << kCases.size();
}

// None of the rule book's own words, which a student has never met, in any hint or template.
TEST(Hints, UseEverydayWords) {
    static const std::set<std::string> kRuleBook = {
        "lirn", "halvlirn", "nufe", "kest", "ejom", "gjerning", "stikk", "virkerer", "lag", "ogell",
        "innbyrdes", "tvefoldig", "enkelttal", "kring", "innfallig", "lirnet", "halvlirnet", "laget"};
    const auto check = [&](const std::string& text) {
        std::string word;
        for (std::size_t i = 0; i <= text.size(); ++i) {
            const char c = i < text.size() ? text[i] : ' ';
            if (std::isalpha(static_cast<unsigned char>(c)) || (c & 0x80) != 0) {
                word += c;
                continue;
            }
            // "Lirn", the program's name, is no rule book's word.
            EXPECT_FALSE(kRuleBook.count(word)) << "\"" << word << "\" in: " << text;
            word.clear();
        }
    };
    for (const RuleInfo& rule : RuleCatalogue()) {
        for (const std::u16string_view hint : rule.hints) check(Utf8(hint));
    }
    for (const HintCase& c : kCases) check(c.text);
}

// A hint buffer reused from check to check holds the new hint alone.
TEST(Hints, AreWrittenAfreshInAKeptFinding) {
    Checker checker;
    Finding finding;
    checker.Check(u"x=2+3=5", finding);
    checker.Check(u"12x=5", finding);
    EXPECT_EQ(Utf8(finding.hint), "Sett «·» mellom 12 og x: 12·x, ikke 12x.");
    checker.Check(u"x=2", finding);
    EXPECT_TRUE(finding.hint.empty());
    checker.Check(u"x=(7)", finding);
    EXPECT_EQ(Utf8(finding.hint), "Fjern parentesene rundt 7: skriv 7, ikke (7).");
}

// Every pair a finding shows is one its rule lists, its own first; each pair's failing
// entry breaks the rule and its passing one is written right.
TEST(Examples, AreAmongTheRulesPairs) {
    for (const HintCase& c : kCases) {
        const Finding finding = Check(c.entry);
        const auto pairs = InfoOf(c.rule).examples;
        EXPECT_TRUE(std::any_of(pairs.begin(), pairs.end(), [&](const Example& e) {
            return e.failing.data() == finding.example.failing.data() && e.passing.data() == finding.example.passing.data();
        })) << Utf8(c.entry);
    }
    for (const RuleInfo& rule : RuleCatalogue()) {
        ASSERT_FALSE(rule.examples.empty()) << rule.id;
        EXPECT_EQ(Utf8(rule.examples.front().failing), Utf8(rule.failing)) << rule.id;
        for (const Example& pair : rule.examples) {
            EXPECT_EQ(Check(pair.failing).rule, rule.id) << Utf8(pair.failing);
            EXPECT_EQ(Utf8(Check(pair.passing).message), "Lirnet er rett.") << Utf8(pair.passing);
        }
    }
}

// The pair that shows the fault found, where a rule has several kinds of it.
TEST(Examples, FollowTheFault) {
    const std::vector<std::pair<std::u16string, std::pair<std::string, std::string>>> cases = {
        {u"x=2=3=x=1", {"x+1=3=x=2", "x+1=3"}}, {u"x+2", {"x+2", "x+2=5"}},       {u"2x+3=x+5", {"x+x=4", "2·x=4"}},
        {u"2b=6", {"2·a=6", "2·x=6"}},          {u"x=⅓", {"x=½", "x=1:2"}},        {u"x=1,5", {"x=2,5", "x=2.5"}},
        {u"x=2×3", {"x=2*3", "x=2·3"}},         {u"x=4 kg", {"x=5 cm", "x=5"}},    {u"y=x+1", {"x+y=5", "x+3=5"}},
        {u"svar x=3", {"Svar: x=5", "x=5"}},    {u"x=--2", {"x=--3", "x=+3"}},     {u"x=-+2", {"x=+-3", "x=-3"}},
        {u"(x+1)2=8", {"(x+1)2=8", "(x+1)·2=8"}}, {u"x=2(1+1)", {"x=3(2+1)", "x=3·(2+1)"}},
        {u"x.5=1", {"x.2=6", "x·2=6"}},         {u"x=6:3/2", {"x=6:3/2", "x=6:(3/2)"}},
    };
    for (const auto& [entry, pair] : cases) {
        const Finding finding = Check(entry);
        EXPECT_EQ(Utf8(finding.example.failing), pair.first) << Utf8(entry);
        EXPECT_EQ(Utf8(finding.example.passing), pair.second) << Utf8(entry);
    }
}

// The verdict has neither hint nor pair.
TEST(Hints, NoneForTheVerdict) {
    const Finding right = Check(u"2·(x+3)=10");
    EXPECT_TRUE(right.hint.empty());
    EXPECT_TRUE(right.example.failing.empty() && right.example.passing.empty());
}

}  // namespace
}  // namespace lirn
