#include "summary.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "answers.h"
#include "lirn/check_run.h"
#include "lirn/finding.h"

namespace lirn_check {
namespace {

// A summary for people names this many lines of a message, then how many more.
constexpr std::size_t kLinesShown = 10;

// A whole percent of all entries, rounded half up; "<1%" rather than a share that reads as none.
std::string Share(unsigned long long count, unsigned long long entries) {
    const unsigned long long percent = (count * 200 + entries) / (entries * 2);
    if (percent == 0 && count > 0) return "<1%";
    return std::to_string(percent) + "%";
}

std::string Padded(std::string text, std::size_t width, bool right) {
    if (text.size() >= width) return text;
    const std::string blanks(width - text.size(), ' ');
    return right ? blanks + text : text + blanks;
}

}  // namespace

ClassSummary::ClassSummary(bool json, std::string_view what) : json_(json), what_(what) {}

void ClassSummary::Add(std::u16string_view message, unsigned long long number) {
    ++entries_;
    if (message == lirn::VerdictText) {
        ++right_;
        return;
    }
    TallyOf(message).lines.push_back(number);
}

// The rule a message belongs to, looked up in the catalogue the first time it is seen.
ClassSummary::Tally& ClassSummary::TallyOf(std::u16string_view message) {
    auto [it, added] = tallies_.try_emplace(message.data());
    if (added) {
        std::size_t order = 0;
        for (const lirn::RuleInfo& rule : lirn::RuleCatalogue()) {
            for (const std::u16string_view known : rule.messages) {
                if (known == message) it->second = Tally{rule.id, message, order, {}};
                ++order;
            }
        }
    }
    return it->second;
}

// By count, and among equal counts in the order of the run.
std::vector<const ClassSummary::Tally*> ClassSummary::MostFrequentFirst() const {
    std::vector<const Tally*> sorted;
    for (const auto& [address, tally] : tallies_) sorted.push_back(&tally);
    std::sort(sorted.begin(), sorted.end(), [](const Tally* a, const Tally* b) {
        if (a->lines.size() != b->lines.size()) return a->lines.size() > b->lines.size();
        return a->order < b->order;
    });
    return sorted;
}

void ClassSummary::Write() const { lirn_check::Write(json_ ? Json() : Text()); }

// "5 entries, 2 right (40%), 3 breaking a rule (60%)", then a line for each message, its
// rule, count and share in columns, and under the message the first lines that give it.
std::string ClassSummary::Text() const {
    std::string out = std::to_string(entries_) + (entries_ == 1 ? " entry" : " entries");
    if (entries_ > 0) {
        out += ", " + std::to_string(right_) + " right (" + Share(right_, entries_) + ")";
        if (right_ < entries_) {
            out += ", " + std::to_string(entries_ - right_) + " breaking a rule (" +
                   Share(entries_ - right_, entries_) + ")";
        }
    }
    out += '\n';
    const std::vector<const Tally*> sorted = MostFrequentFirst();
    std::size_t ruleWidth = 0;
    std::size_t countWidth = 0;
    std::size_t shareWidth = 0;
    for (const Tally* tally : sorted) {
        ruleWidth = std::max(ruleWidth, tally->rule.size());
        countWidth = std::max(countWidth, std::to_string(tally->lines.size()).size());
        shareWidth = std::max(shareWidth, Share(tally->lines.size(), entries_).size());
    }
    const std::string indent(ruleWidth + countWidth + shareWidth + 6, ' ');
    for (const Tally* tally : sorted) {
        const std::size_t count = tally->lines.size();
        out += Padded(std::string(tally->rule), ruleWidth, false) + "  " +
               Padded(std::to_string(count), countWidth, true) + "  " +
               Padded(Share(count, entries_), shareWidth, true) + "  " + Utf8(tally->message) + '\n';
        out += indent + std::string(what_) + (count == 1 ? " " : "s ");
        const std::size_t shown = std::min(count, kLinesShown);
        for (std::size_t i = 0; i < shown; ++i) {
            if (i > 0) out += ", ";
            out += std::to_string(tally->lines[i]);
        }
        if (count > shown) out += " and " + std::to_string(count - shown) + " more";
        out += '\n';
    }
    return out;
}

// {"entries":5,"right":2,"findings":[{"rule":"R17","message":"…","count":2,"lines":[1,4]},…]}
// on one line; "lines" holds every one.
std::string ClassSummary::Json() const {
    std::string out = "{\"entries\":" + std::to_string(entries_) + ",\"right\":" + std::to_string(right_) +
                      ",\"findings\":[";
    bool first = true;
    for (const Tally* tally : MostFrequentFirst()) {
        if (!first) out += ',';
        first = false;
        out += "{\"rule\":" + nlohmann::json(tally->rule).dump() +
               ",\"message\":" + nlohmann::json(Utf8(tally->message)).dump() +
               ",\"count\":" + std::to_string(tally->lines.size()) + ",\"lines\":[";
        for (std::size_t i = 0; i < tally->lines.size(); ++i) {
            if (i > 0) out += ',';
            out += std::to_string(tally->lines[i]);
        }
        out += "]}";
    }
    out += "]}\n";
    return out;
}

}  // namespace lirn_check
