#include "answers.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>
#include <utf8.h>

#include "lirn/caret_lines.h"
#include "lirn/finding.h"
#include "lirn/render.h"
#include "lirn/utf16.h"

namespace lirn_check {
namespace {

// ordered_json keeps the keys in the order they are set.
using Json = nlohmann::ordered_json;

constexpr std::string_view kBold = "\033[1m";
constexpr std::string_view kRed = "\033[31m";
constexpr std::string_view kGreen = "\033[32m";
constexpr std::string_view kReset = "\033[0m";

// A long line's answer goes out a block at a time as it is written, so that it is never
// held whole: millions of marks, written out, take many times the line.
constexpr std::size_t kBlock = 1 << 16;

// The last unit a block of text may end before, so that it splits no character.
std::size_t CutAt(std::string_view bytes, std::size_t at) {
    while (at < bytes.size() && (static_cast<unsigned char>(bytes[at]) & 0xC0) == 0x80) --at;
    return at;
}
std::size_t CutAt(std::u16string_view units, std::size_t at) {
    if (at < units.size() && lirn::IsLowSurrogate(units[at])) --at;
    return at;
}

// What JSON escapes: the quote, the backslash and the control characters. A text without
// any goes in as it stands, as nlohmann would write it, with no strings made on the way.
template <class Unit>
bool NothingToEscape(std::basic_string_view<Unit> text) {
    return std::none_of(text.begin(), text.end(), [](Unit u) {
        return static_cast<std::make_unsigned_t<Unit>>(u) < 0x20 || u == '"' || u == '\\';
    });
}

lirn::Language language = lirn::Language::Nb;

// How many columns a label of letters takes: its code points.
std::size_t Columns(std::string_view utf8) {
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

void SetLanguage(lirn::Language chosen) { language = chosen; }
lirn::Language OwnLanguage() { return language; }

std::string Where(Source source, unsigned long long number) {
    return Text(source == Source::Lines ? "cli/where/Line" : "cli/where/Argument", {{"number", std::to_string(number)}});
}

// Standard output closed by the reader (as in "lirn-check < big | head -1") ends
// the run quietly; any other write failure is reported.
void OutputFailed() {
    const int error = errno;
    if (error != EPIPE) {
        std::fprintf(stderr, "lirn-check: %s\n", Text("cli/error/CannotWrite", {{"reason", std::strerror(error)}}).c_str());
    }
    std::_Exit(kUsageOrInput);
}

std::string Utf8(std::u16string_view text) {
    std::string out;
    utf8::unchecked::utf16to8(text.begin(), text.end(), std::back_inserter(out));
    return out;
}

FindingWriter::FindingWriter(bool json, bool colour, Source source)
    : json_(json),
      colour_(colour),
      source_(source),
      explanationLabel_(Text("cli/explain/Explanation") + ": "),
      hintLabel_(Text("cli/explain/Hint") + ": "),
      noteLabel_(Text("cli/explain/Note") + ": "),
      thenLabel_(Text("cli/explain/Then") + ": "),
      spill_([](std::string& out) {
          Write(out);
          out.clear();
      }) {}

void FindingWriter::Spill() {
    if (out_.size() < kBlock) return;
    Write(out_);
    out_.clear();
}

void FindingWriter::AppendNumber(std::size_t n) {
    char digits[20];
    out_.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
}

// [[first,last],…] in code points of the entry.
void FindingWriter::AppendMarks(std::u16string_view entry, const std::vector<lirn::Mark>& marks) {
    out_.push_back('[');
    lirn::CodePointCounter counter(entry);
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const lirn::Mark mark = counter(marks[i]);
        if (i > 0) out_.push_back(',');
        out_.push_back('[');
        AppendNumber(mark.first);
        out_.push_back(',');
        AppendNumber(mark.last);
        out_.push_back(']');
        Spill();
    }
    out_.push_back(']');
}

// A JSON string, escaped by nlohmann a block at a time: it escapes character by
// character, so the blocks' escapes, put together, are those of the whole.
void FindingWriter::AppendJsonString(std::string_view bytes) {
    if (bytes.size() <= kBlock) {
        if (NothingToEscape(bytes)) {
            out_.push_back('"');
            out_.append(bytes).push_back('"');
        } else {
            out_.append(Json(bytes).dump());  // in one piece
        }
        return;
    }
    out_.push_back('"');
    while (!bytes.empty()) {
        const std::size_t cut = CutAt(bytes, std::min(bytes.size(), kBlock));
        const std::string escaped = Json(bytes.substr(0, cut)).dump();
        out_.append(escaped, 1, escaped.size() - 2);
        bytes.remove_prefix(cut);
        Spill();
    }
    out_.push_back('"');
}

void FindingWriter::AppendJsonString(std::u16string_view units) {
    // A hint or a note, made for each entry, is short and seldom holds what JSON escapes.
    if (units.size() <= kBlock / 16 && NothingToEscape(units)) {
        out_.push_back('"');
        AppendUtf8(units);
        out_.push_back('"');
        return;
    }
    out_.push_back('"');
    while (!units.empty()) {
        const std::size_t cut = CutAt(units, std::min(units.size(), kBlock));
        const std::string escaped = Json(Utf8(units.substr(0, cut))).dump();
        out_.append(escaped, 1, escaped.size() - 2);
        units.remove_prefix(cut);
        Spill();
    }
    out_.push_back('"');
}

// The key, then the rule's id, "R1" to "R21", which needs no escapes, or null for the verdict.
void FindingWriter::AppendRule(std::string_view key, std::string_view rule) {
    out_.append(key);
    if (rule.empty()) {
        out_.append("null");
        return;
    }
    out_.push_back('"');
    out_.append(rule).push_back('"');
}

void FindingWriter::AppendJsonNotes(const std::vector<std::u16string>& notes) {
    out_.append(",\"notes\":[");
    for (std::size_t i = 0; i < notes.size(); ++i) {
        if (i > 0) out_.push_back(',');
        AppendJsonString(std::u16string_view(notes[i]));
    }
    out_.push_back(']');
}

// Into room made at once, three bytes a unit at most, rather than a byte at a time.
void FindingWriter::AppendUtf8(std::u16string_view units) {
    const std::size_t at = out_.size();
    out_.resize(at + 3 * units.size());
    char* const end = utf8::unchecked::utf16to8(units.begin(), units.end(), out_.data() + at);
    out_.resize(static_cast<std::size_t>(end - out_.data()));
}

// A hint or a note for a terminal. It may quote the entry, whose control characters would
// move the cursor or turn the colours: those, where there are any, go as the entry's line shows them.
void FindingWriter::AppendShownText(std::u16string_view units) {
    if (std::none_of(units.begin(), units.end(), [](char16_t u) {
            return u < 0x20 || (u >= 0x7F && u <= 0x9F) || lirn::IsHighSurrogate(u) || lirn::IsLowSurrogate(u);
        })) {
        AppendUtf8(units);
        return;
    }
    lirn::DrawShownLine(units, out_, spill_);
}

// The entry as shown, then the carets under its marks when it has any, after indent and,
// for what a mend puts in, as "+". A short entry's lines are drawn in one pass and held,
// which costs less; a long one's are drawn a line at a time and go out a block at a time.
void FindingWriter::AppendCaretLines(std::u16string_view entry, const std::vector<lirn::Mark>& marks,
                                     const lirn::CaretStyle& style, std::string_view indent, bool plus) {
    const auto toPlus = [](char& c) {
        if (c == '^' || c == '~') c = '+';
    };
    if (entry.size() <= kBlock / 16) {
        lirn::CaretLines lines = lirn::DrawCarets(entry, marks, style);
        out_.append(lines.shown).push_back('\n');
        if (lines.carets.empty()) return;
        if (plus) std::for_each(lines.carets.begin(), lines.carets.end(), toPlus);
        out_.append(indent).append(lines.carets).push_back('\n');
        return;
    }
    lirn::DrawShownLine(entry, out_, spill_);
    out_.push_back('\n');
    if (marks.empty()) return;
    out_.append(indent);
    // The carets as they are drawn, each block turned to "+" before it goes.
    std::size_t from = out_.size();
    const lirn::Spill spill = [&](std::string& out) {
        if (plus) std::for_each(out.begin() + static_cast<std::ptrdiff_t>(from), out.end(), toPlus);
        spill_(out);
        from = 0;
    };
    lirn::DrawCaretLine(entry, marks, style, out_, spill);
    if (plus) std::for_each(out_.begin() + static_cast<std::ptrdiff_t>(from), out_.end(), toPlus);
    out_.push_back('\n');
}

bool FindingWriter::Answer(lirn::Checker& checker, std::u16string_view entry, std::string_view bytes,
                           unsigned long long number) {
    checker.Check(entry, finding_);
    WriteAnswer(finding_, entry, bytes, number);
    return !finding_.rule.empty();
}

void FindingWriter::WriteAnswer(const lirn::Finding& finding, std::u16string_view entry, std::string_view bytes,
                                unsigned long long number) {
    if (json_) {
        WriteJson(finding, entry, bytes, number);
    } else {
        WriteExplanation(finding, entry, number);
    }
}

const std::string& FindingWriter::Encoded(std::u16string_view message) {
    auto [it, added] = encoded_.try_emplace(message.data());
    if (added) it->second = json_ ? Json(Utf8(message)).dump() : Utf8(message);
    return it->second;
}

// The object is put together here, each string escaped by nlohmann: a Json
// array of millions of marks would take gigabytes.
void FindingWriter::WriteJson(const lirn::Finding& finding, std::u16string_view entry, std::string_view bytes,
                              unsigned long long number) {
    out_.assign("{\"line\":").append(std::to_string(number));
    out_.append(",\"entry\":");
    AppendJsonString(bytes);
    AppendRule(",\"rule\":", finding.rule);
    out_.append(",\"message\":").append(Encoded(finding.message));
    // The verdict has no explanation: "Lirnet er rett." says it all.
    out_.append(",\"explanation\":");
    if (finding.rule.empty()) {
        out_.append("null");
    } else {
        out_.append(Encoded(finding.explanation));
    }
    out_.append(",\"marks\":");
    AppendMarks(entry, finding.marks);
    if (finding.rule.empty()) {
        out_.append(",\"hint\":null");
        AppendJsonNotes(finding.notes);  // "x/4=3" is right, and says what it means all the same
        out_.append(",\"example\":null,\"mend\":null}\n");
    } else {
        out_.append(",\"hint\":");
        AppendJsonString(std::u16string_view(finding.hint));  // made for this entry: not a fixed text
        AppendJsonNotes(finding.notes);
        out_.append(",\"example\":{\"failing\":").append(Encoded(finding.example.failing));
        out_.append(",\"passing\":").append(Encoded(finding.example.passing)).append("}");
        if (const auto& mend = finding.mend) {
            const lirn::Outcome& next = mend->outcome;
            out_.append(",\"mend\":{\"entry\":");
            AppendJsonString(std::u16string_view(mend->entry));
            out_.append(",\"changed\":");
            AppendMarks(mend->entry, mend->changed);
            out_.append(mend->applicability == lirn::Applicability::Safe ? ",\"applicability\":\"safe\""
                                                                         : ",\"applicability\":\"unsure\"");
            AppendRule(",\"outcome\":{\"rule\":", next.rule);
            out_.append(",\"message\":").append(Encoded(next.message));
            out_.append(",\"marks\":");
            AppendMarks(mend->entry, next.marks);
            out_.append("}}}\n");
        } else {
            out_.append(",\"mend\":null}\n");
        }
    }
    Write(out_);
}

// "line 3: R17: message" and under it the message in a student's words, then the entry and
// the carets under its marks as a terminal shows them, the hint, the notes and the mend. The
// verdict gets its notes alone.
void FindingWriter::WriteExplanation(const lirn::Finding& finding, std::u16string_view entry,
                                     unsigned long long number) {
    out_.assign(Where(source_, number)).append(": ");
    if (!finding.rule.empty()) {
        if (colour_) out_.append(kBold);
        out_.append(finding.rule);
        if (colour_) out_.append(kReset);
        out_.append(": ");
    }
    out_.append(Encoded(finding.message)).push_back('\n');
    const auto notes = [&] {
        for (const std::u16string& note : finding.notes) {
            out_.append(noteLabel_);
            AppendShownText(note);
            out_.push_back('\n');
        }
    };
    if (finding.rule.empty()) {
        notes();
        Write(out_);
        return;
    }
    out_.append(explanationLabel_).append(Encoded(finding.explanation)).push_back('\n');
    const lirn::CaretStyle style = colour_ ? lirn::CaretStyle{kRed, kReset} : lirn::CaretStyle{};
    AppendCaretLines(entry, finding.marks, style);
    out_.append(hintLabel_);
    AppendShownText(finding.hint);
    out_.push_back('\n');
    notes();
    if (finding.mend) WriteMend(*finding.mend, style);
    Write(out_);
}

// "forslag: " and the mended entry, "+" under what it puts in, as a compiler shows a
// fix; then what checking it gives: the verdict, or the next rule as above. A mend that
// is only the likely meaning asks, in its label, to be looked at before it is taken.
void FindingWriter::WriteMend(const lirn::Mend& mend, const lirn::CaretStyle& style) {
    const std::string label =
        Text(mend.applicability == lirn::Applicability::Safe ? "cli/explain/Mend" : "cli/explain/UnsureMend") + ": ";
    const lirn::CaretStyle green = colour_ ? lirn::CaretStyle{kGreen, kReset} : lirn::CaretStyle{};
    out_.append(label);
    AppendCaretLines(mend.entry, mend.changed, green, std::string(Columns(label), ' '), true);
    const lirn::Outcome& next = mend.outcome;
    out_.append(thenLabel_);
    if (next.rule.empty()) {
        out_.append(Encoded(next.message)).push_back('\n');
        return;
    }
    if (colour_) out_.append(kBold);
    out_.append(next.rule);
    if (colour_) out_.append(kReset);
    out_.append(": ").append(Encoded(next.message)).push_back('\n');
    AppendCaretLines(mend.entry, next.marks, style);
}

void WriteRules(bool json) {
    std::string out;
    // What the marks show and the mends do stays in the English it is written in beside
    // each rule's code: words for those who build on the JSON, not for students.
    for (const lirn::RuleInfo& rule : lirn::RuleCatalogue(language)) {
        if (json) {
            Json messages = Json::array();
            for (const std::u16string_view message : rule.messages) messages.push_back(Utf8(message));
            Json hints = Json::array();
            for (const std::u16string_view hint : rule.hints) hints.push_back(Utf8(hint));
            Json explanations = Json::array();
            for (const std::u16string_view explanation : rule.explanations) explanations.push_back(Utf8(explanation));
            Json examples = Json::array();
            for (const lirn::Example& example : rule.examples) {
                examples.push_back({{"failing", Utf8(example.failing)}, {"passing", Utf8(example.passing)}});
            }
            Json line;
            line["rule"] = rule.id;
            line["messages"] = std::move(messages);
            line["explanations"] = std::move(explanations);
            line["marks"] = rule.marks;
            line["hints"] = std::move(hints);
            line["example"] = {{"failing", Utf8(rule.failing)}, {"passing", Utf8(rule.passing)}};
            line["examples"] = std::move(examples);
            line["mend"] = rule.mends.empty() ? Json(nullptr) : Json(rule.mends);
            line["unsureMend"] = rule.unsureMends.empty() ? Json(nullptr) : Json(rule.unsureMends);
            out.append(line.dump()).push_back('\n');
        } else {
            for (const std::u16string_view message : rule.messages) {
                out.append(rule.id).append("\t").append(Utf8(message)).push_back('\n');
            }
        }
    }
    Write(out);
}

}  // namespace lirn_check
