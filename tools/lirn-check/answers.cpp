#include "answers.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

#include <nlohmann/json.hpp>
#include <utf8.h>

#include "lirn/caret_lines.h"
#include "lirn/finding.h"
#include "lirn/render.h"

namespace lirn_check {
namespace {

// ordered_json keeps the keys in the order they are set.
using Json = nlohmann::ordered_json;

constexpr std::string_view kBold = "\033[1m";
constexpr std::string_view kRed = "\033[31m";
constexpr std::string_view kGreen = "\033[32m";
constexpr std::string_view kReset = "\033[0m";

// [[first,last],…] in code points of the entry, as JSON.
void AppendMarks(std::string& out, std::u16string_view entry, const std::vector<lirn::Mark>& marks) {
    out.append("[");
    for (const lirn::Mark& mark : lirn::CodePointMarks(entry, marks)) {
        out.append("[").append(std::to_string(mark.first)).append(",").append(std::to_string(mark.last)).append("],");
    }
    if (!marks.empty()) out.pop_back();
    out.append("]");
}

}  // namespace

// Standard output closed by the reader (as in "lirn-check < big | head -1") ends
// the run quietly; any other write failure is reported.
void OutputFailed() {
    const int error = errno;
    if (error != EPIPE) std::fprintf(stderr, "lirn-check: cannot write the answers: %s\n", std::strerror(error));
    std::_Exit(kUsageOrInput);
}

std::string Utf8(std::u16string_view text) {
    std::string out;
    utf8::unchecked::utf16to8(text.begin(), text.end(), std::back_inserter(out));
    return out;
}

FindingWriter::FindingWriter(bool json, bool colour, std::string_view what)
    : json_(json), colour_(colour), what_(what) {}

bool FindingWriter::Answer(lirn::Checker& checker, std::u16string_view entry, std::string_view bytes,
                           unsigned long long number) {
    checker.Check(entry, finding_);
    if (json_) {
        WriteJson(finding_, entry, bytes, number);
    } else {
        WriteExplanation(finding_, entry, number);
    }
    return !finding_.rule.empty();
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
    out_.append(",\"entry\":").append(Json(bytes).dump());
    out_.append(",\"rule\":").append(finding.rule.empty() ? Json(nullptr).dump() : Json(finding.rule).dump());
    out_.append(",\"message\":").append(Encoded(finding.message));
    out_.append(",\"marks\":");
    AppendMarks(out_, entry, finding.marks);
    if (finding.rule.empty()) {
        out_.append(",\"hint\":null,\"example\":null,\"mend\":null}\n");
    } else {
        out_.append(",\"hint\":").append(Encoded(finding.hint));
        out_.append(",\"example\":{\"failing\":").append(Encoded(finding.example.failing));
        out_.append(",\"passing\":").append(Encoded(finding.example.passing)).append("}");
        if (const auto& mend = finding.mend) {
            const lirn::Outcome& next = mend->outcome;
            out_.append(",\"mend\":{\"entry\":").append(Json(Utf8(mend->entry)).dump());
            out_.append(",\"changed\":");
            AppendMarks(out_, mend->entry, mend->changed);
            out_.append(",\"outcome\":{\"rule\":").append(next.rule.empty() ? Json(nullptr).dump() : Json(next.rule).dump());
            out_.append(",\"message\":").append(Encoded(next.message));
            out_.append(",\"marks\":");
            AppendMarks(out_, mend->entry, next.marks);
            out_.append("}}}\n");
        } else {
            out_.append(",\"mend\":null}\n");
        }
    }
    Write(out_);
}

// "line 3: R17: message", then the entry and the carets under its marks as a
// terminal shows them.
void FindingWriter::WriteExplanation(const lirn::Finding& finding, std::u16string_view entry,
                                     unsigned long long number) {
    out_.assign(what_).append(" ").append(std::to_string(number)).append(": ");
    if (!finding.rule.empty()) {
        if (colour_) out_.append(kBold);
        out_.append(finding.rule);
        if (colour_) out_.append(kReset);
        out_.append(": ");
    }
    out_.append(Encoded(finding.message)).push_back('\n');
    if (!finding.rule.empty()) {
        const lirn::CaretStyle style = colour_ ? lirn::CaretStyle{kRed, kReset} : lirn::CaretStyle{};
        const lirn::CaretLines lines = lirn::DrawCarets(entry, finding.marks, style);
        out_.append(lines.shown).push_back('\n');
        if (!lines.carets.empty()) out_.append(lines.carets).push_back('\n');
        out_.append("hjelp: ").append(Encoded(finding.hint)).push_back('\n');
        if (finding.mend) WriteMend(*finding.mend, style);
    }
    Write(out_);
}

// "forslag: " and the mended entry, "+" under what it puts in, as a compiler shows a
// fix; then what checking it gives: the verdict, or the next rule as above.
void FindingWriter::WriteMend(const lirn::Mend& mend, const lirn::CaretStyle& style) {
    constexpr std::string_view kLabel = "forslag: ";
    const lirn::CaretStyle green = colour_ ? lirn::CaretStyle{kGreen, kReset} : lirn::CaretStyle{};
    const lirn::CaretLines mended = lirn::DrawCarets(mend.entry, mend.changed, green);
    out_.append(kLabel).append(mended.shown).push_back('\n');
    if (!mended.carets.empty()) {
        out_.append(kLabel.size(), ' ');
        for (const char c : mended.carets) out_.push_back(c == '^' || c == '~' ? '+' : c);
        out_.push_back('\n');
    }
    const lirn::Outcome& next = mend.outcome;
    out_.append("deretter: ");
    if (next.rule.empty()) {
        out_.append(Encoded(next.message)).push_back('\n');
        return;
    }
    if (colour_) out_.append(kBold);
    out_.append(next.rule);
    if (colour_) out_.append(kReset);
    out_.append(": ").append(Encoded(next.message)).push_back('\n');
    const lirn::CaretLines lines = lirn::DrawCarets(mend.entry, next.marks, style);
    out_.append(lines.shown).push_back('\n');
    if (!lines.carets.empty()) out_.append(lines.carets).push_back('\n');
}

void WriteRules(bool json) {
    std::string out;
    for (const lirn::RuleInfo& rule : lirn::RuleCatalogue()) {
        if (json) {
            Json messages = Json::array();
            for (const std::u16string_view message : rule.messages) messages.push_back(Utf8(message));
            Json hints = Json::array();
            for (const std::u16string_view hint : rule.hints) hints.push_back(Utf8(hint));
            Json line;
            line["rule"] = rule.id;
            line["messages"] = std::move(messages);
            line["marks"] = rule.marks;
            line["hints"] = std::move(hints);
            line["example"] = {{"failing", Utf8(rule.failing)}, {"passing", Utf8(rule.passing)}};
            line["mend"] = rule.mends.empty() ? Json(nullptr) : Json(rule.mends);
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
