#include "answers.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

#include <nlohmann/json.hpp>
#include <utf8.h>

#include "lirn/finding.h"

namespace lirn_check {
namespace {

// ordered_json keeps the keys in the order they are set.
using Json = nlohmann::ordered_json;

constexpr std::string_view kBold = "\033[1m";
constexpr std::string_view kRed = "\033[31m";
constexpr std::string_view kReset = "\033[0m";

// The checker counts UTF-16 units; people and JSON readers count code points.
// Marks never split a pair, so a mark's ends are the code points that hold them.
void ToCodePoints(std::u16string_view entry, std::vector<lirn::Mark>& marks) {
    std::size_t unit = 0;
    std::size_t point = 0;
    auto countTo = [&](std::size_t to) {
        for (; unit < to; ++unit) {
            if (entry[unit] < 0xDC00 || entry[unit] > 0xDFFF) ++point;  // a low surrogate ends a pair
        }
        return point;
    };
    for (lirn::Mark& mark : marks) {
        mark.first = countTo(mark.first);
        mark.last = countTo(mark.last);
    }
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
    lirn::Finding finding = checker.Check(entry);
    ToCodePoints(entry, finding.marks);
    if (json_) {
        WriteJson(finding, bytes, number);
    } else {
        WriteExplanation(finding, bytes, number);
    }
    return !finding.rule.empty();
}

const std::string& FindingWriter::Encoded(std::u16string_view message) {
    auto [it, added] = encoded_.try_emplace(message.data());
    if (added) it->second = json_ ? Json(Utf8(message)).dump() : Utf8(message);
    return it->second;
}

// The object is put together here, each string escaped by nlohmann: a Json
// array of millions of marks would take gigabytes.
void FindingWriter::WriteJson(const lirn::Finding& finding, std::string_view bytes, unsigned long long number) {
    out_.assign("{\"line\":").append(std::to_string(number));
    out_.append(",\"entry\":").append(Json(bytes).dump());
    out_.append(",\"rule\":").append(finding.rule.empty() ? Json(nullptr).dump() : Json(finding.rule).dump());
    out_.append(",\"message\":").append(Encoded(finding.message));
    out_.append(",\"marks\":[");
    for (const lirn::Mark& mark : finding.marks) {
        out_.append("[").append(std::to_string(mark.first)).append(",").append(std::to_string(mark.last)).append("],");
    }
    if (!finding.marks.empty()) out_.pop_back();
    out_.append("]}\n");
    Write(out_);
}

// "line 3: R17: message", the entry, then carets under the marks by code point:
// "^" for one character, "^~~" for a stretch.
void FindingWriter::WriteExplanation(const lirn::Finding& finding, std::string_view bytes, unsigned long long number) {
    out_.assign(what_).append(" ").append(std::to_string(number)).append(": ");
    if (!finding.rule.empty()) {
        if (colour_) out_.append(kBold);
        out_.append(finding.rule);
        if (colour_) out_.append(kReset);
        out_.append(": ");
    }
    out_.append(Encoded(finding.message)).push_back('\n');
    if (!finding.rule.empty()) out_.append(bytes).push_back('\n');
    if (!finding.marks.empty()) {
        std::size_t column = 0;
        for (const lirn::Mark& mark : finding.marks) {
            out_.append(mark.first - 1 - column, ' ');
            if (colour_) out_.append(kRed);
            out_.push_back('^');
            out_.append(mark.last - mark.first, '~');
            if (colour_) out_.append(kReset);
            column = mark.last;
        }
        out_.push_back('\n');
    }
    Write(out_);
}

void WriteRules(bool json) {
    std::string out;
    for (const lirn::RuleInfo& rule : lirn::RuleCatalogue()) {
        if (json) {
            Json messages = Json::array();
            for (const std::u16string_view message : rule.messages) messages.push_back(Utf8(message));
            Json line;
            line["rule"] = rule.id;
            line["messages"] = std::move(messages);
            line["marks"] = rule.marks;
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
