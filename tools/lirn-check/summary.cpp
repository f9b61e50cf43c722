/*
 * Builds the class summary printed at the end of a run. ClassSummary passes each checked entry to
 * its lirn::Tally through Add, and Write prints one of two forms chosen at construction: aligned
 * text for people or a single JSON line. The text form looks up each message's explanation in the
 * rule catalogue of the program's own language and lists at most kLinesShown lines per message,
 * while the JSON form lists every line. Both forms only read the tally, so Write belongs after the
 * last Add.
 */
#include "summary.h"

#include <algorithm>
#include <span>
#include <vector>

#include <nlohmann/json.hpp>

#include "answers.h"
#include "lirn/finding.h"

namespace lirn_check {
namespace {

using lirn::ShareText;

// A summary for people names this many lines of a message, then how many more.
constexpr std::size_t kLinesShown = 10;

// Spaces go on the left when right is true, so numbers line up at their right edge. Text already
// as wide as the column or wider comes back whole, so a column never cuts a value.
std::string Padded(std::string text, std::size_t width, bool right) {
    if (text.size() >= width) return text;
    const std::string blanks(width - text.size(), ' ');
    return right ? blanks + text : text + blanks;
}

// "lines 1, 4, 6 and 2 more"
std::string LinesText(Source source, std::span<const std::uint64_t> lines) {
    std::string numbers;
    // With 13 lines, shown is 10: the first ten numbers are joined, then AndMore adds that 3 more
    // follow.
    const std::size_t shown = std::min(lines.size(), kLinesShown);
    for (std::size_t i = 0; i < shown; ++i) {
        if (i > 0) numbers += ", ";
        numbers += std::to_string(lines[i]);
    }
    if (lines.size() > shown) {
        numbers = Text("cli/summary/AndMore", {{"lines", numbers}, {"more", std::to_string(lines.size() - shown)}});
    }
    // Only exactly one line takes the singular key; zero lines take the plural. Source::Lines
    // names input lines, and any other source names arguments.
    const bool one = lines.size() == 1;
    const std::string_view key = source == Source::Lines ? (one ? "cli/summary/Line" : "cli/summary/Lines")
                                                         : (one ? "cli/summary/Argument" : "cli/summary/Arguments");
    return Text(key, {{"lines", numbers}});
}

// The message in a student's words, from the rule's own list: a teacher need not know the
// rule book's words either.
std::u16string_view ExplanationOf(std::string_view rule, std::u16string_view message) {
    // Every rule with this id is searched, and a message must match code unit for code unit. With
    // no match the view is empty and the explanation line prints blank.
    for (const lirn::RuleInfo& info : lirn::RuleCatalogue(OwnLanguage())) {
        if (info.id != rule) continue;
        for (std::size_t i = 0; i < info.messages.size(); ++i) {
            if (info.messages[i] == message) return info.explanations[i];
        }
    }
    return {};
}

// Line numbers are plain integers and need no escaping; an empty span gives [].
std::string JsonLines(std::span<const std::uint64_t> lines) {
    std::string out = "[";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += ',';
        out += std::to_string(lines[i]);
    }
    return out + ']';
}

}  // namespace

ClassSummary::ClassSummary(bool json, Source source) : json_(json), source_(source) {}

void ClassSummary::Write() const { lirn_check::Write(json_ ? Json() : Text()); }

// "7 entries, 1 right (14 %), 5 breaking a rule (71 %), 1 not answered (14 %)", then a line
// for each rule broken, its count, share and first message in columns, under the message
// its explanation and the first lines that give it, and so on for each of its messages; last
// the lines not answered.
std::string ClassSummary::Text() const {
    // The right part shows whenever there are entries, even at zero, while wrong and unanswered
    // show only when nonzero. With no entries the header holds only the count and asks ShareText
    // for no share of zero.
    const std::uint64_t entries = tally_.Entries();
    const auto part = [&](std::uint64_t count, std::string_view key) {
        return ", " + lirn_check::Text(key, {{"count", std::to_string(count)}, {"share", ShareText(count, entries)}});
    };
    std::string out = lirn_check::Text(entries == 1 ? "cli/summary/Entry" : "cli/summary/Entries", {{"count", std::to_string(entries)}});
    if (entries > 0) out += part(tally_.Right(), "cli/summary/Right");
    if (tally_.Wrong() > 0) out += part(tally_.Wrong(), "cli/summary/Wrong");
    if (tally_.Unanswered() > 0) {
        out += part(tally_.Unanswered(), tally_.Unanswered() == 1 ? "cli/summary/UnansweredOne" : "cli/summary/Unanswered");
    }
    out += '\n';
    const std::vector<lirn::Tally::RuleCount> rules = tally_.Rules();
    // All three widths are measured over every rule before any row is written, so the columns line
    // up. The rule width counts bytes.
    std::size_t ruleWidth = 0;
    std::size_t countWidth = 0;
    std::size_t shareWidth = 0;
    for (const lirn::Tally::RuleCount& rule : rules) {
        ruleWidth = std::max(ruleWidth, rule.rule.size());
        countWidth = std::max(countWidth, std::to_string(rule.count).size());
        shareWidth = std::max(shareWidth, ShareText(rule.count, entries).size());
    }
    // The indent is the three column widths plus the three two-space gaps, so continuation lines
    // start under the first message: widths 3, 1 and 4 give 14 spaces.
    const std::string indent(ruleWidth + countWidth + shareWidth + 6, ' ');
    for (const lirn::Tally::RuleCount& rule : rules) {
        out += Padded(std::string(rule.rule), ruleWidth, false) + "  " +
               Padded(std::to_string(rule.count), countWidth, true) + "  " +
               Padded(ShareText(rule.count, entries), shareWidth, true) + "  ";
        bool first = true;
        for (const lirn::Tally::MessageCount& message : rule.messages) {
            // The first message shares the rule's row, and each later one starts an indented line.
            // Every message then takes three lines: the message, its explanation and its line
            // list.
            if (!first) out += indent;
            first = false;
            out += Utf8(message.message) + '\n' + indent + Utf8(ExplanationOf(rule.rule, message.message)) + '\n' +
                   indent + LinesText(source_, message.lines) + '\n';
        }
    }
    if (tally_.Unanswered() > 0) {
        out += lirn_check::Text("cli/summary/UnansweredLines", {{"lines", LinesText(source_, tally_.UnansweredLines())}}) + '\n';
    }
    return out;
}

// {"entries":7,"right":1,"wrong":5,"unanswered":1,"shares":{"right":"14 %",…},
//  "unansweredLines":[3],"rules":[{"rule":"R17","count":2,"share":"29 %",
//  "messages":[{"message":"…","count":2,"lines":[1,5]}]},…]} on one line; "lines" holds every one.
std::string ClassSummary::Json() const {
    const std::uint64_t entries = tally_.Entries();
    // Shares are written as quoted strings, as ShareText formats them, not as numbers.
    const auto share = [&](std::uint64_t count) { return '"' + ShareText(count, entries) + '"'; };
    std::string out = "{\"entries\":" + std::to_string(entries) + ",\"right\":" + std::to_string(tally_.Right()) +
                      ",\"wrong\":" + std::to_string(tally_.Wrong()) +
                      ",\"unanswered\":" + std::to_string(tally_.Unanswered()) +
                      ",\"shares\":{\"right\":" + share(tally_.Right()) + ",\"wrong\":" + share(tally_.Wrong()) +
                      ",\"unanswered\":" + share(tally_.Unanswered()) +
                      "},\"unansweredLines\":" + JsonLines(tally_.UnansweredLines()) + ",\"rules\":[";
    bool firstRule = true;
    for (const lirn::Tally::RuleCount& rule : tally_.Rules()) {
        if (!firstRule) out += ',';
        firstRule = false;
        // Rule ids and messages go through nlohmann::json dump, which escapes quotes and control
        // characters; everything else is assembled by hand.
        out += "{\"rule\":" + nlohmann::json(rule.rule).dump() + ",\"count\":" + std::to_string(rule.count) +
               ",\"share\":" + share(rule.count) + ",\"messages\":[";
        bool firstMessage = true;
        for (const lirn::Tally::MessageCount& message : rule.messages) {
            if (!firstMessage) out += ',';
            firstMessage = false;
            out += "{\"message\":" + nlohmann::json(Utf8(message.message)).dump() +
                   ",\"count\":" + std::to_string(message.lines.size()) + ",\"lines\":" + JsonLines(message.lines) + '}';
        }
        out += "]}";
    }
    // The trailing newline ends the object on its own output line.
    out += "]}\n";
    return out;
}

}  // namespace lirn_check
