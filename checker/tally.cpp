#include "lirn/tally.h"

#include <utility>

#include "lirn/finding.h"

namespace lirn {
namespace {

// The place of a message among all the rules' messages, in the order of the catalogue. The
// checker gives its messages as views of the catalogue's own texts, so the address mostly
// finds it; the text, where a build keeps equal literals apart.
std::size_t PlaceOf(std::u16string_view message) {
    std::size_t place = 0;
    for (const RuleInfo& rule : RuleCatalogue()) {
        for (const std::u16string_view known : rule.messages) {
            if (known.data() == message.data() || known == message) return place;
            ++place;
        }
    }
    return place;
}

}  // namespace

bool IsUnanswered(std::u16string_view entry) { return entry.find_first_not_of(u' ') == std::u16string_view::npos; }

std::string ShareText(std::uint64_t count, std::uint64_t whole) {
    std::uint64_t percent = whole == 0 ? 0 : (count * 200 + whole) / (whole * 2);
    if (percent == 0 && count > 0) return "<1 %";
    if (percent == 100 && count < whole) return ">99 %";  // 299 of 300 are not all
    // Digit by digit from the end: std::to_string brings printf into the page's build.
    char text[24] = {};
    char* begin = text + sizeof text - 2;
    begin[0] = ' ';
    begin[1] = '%';
    do {
        *--begin = static_cast<char>('0' + percent % 10);
        percent /= 10;
    } while (percent > 0);
    return std::string(begin, text + sizeof text);
}

std::u16string_view Tally::Add(Checker& checker, std::u16string_view entry, std::uint64_t line) {
    const std::u16string_view message = checker.CheckEquation(entry);
    ++entries_;
    if (IsUnanswered(entry)) {
        unanswered_.push_back(line);
    } else if (message.data() == VerdictText.data() || message == VerdictText) {  // ASan keeps equal literals apart
        ++right_;
    } else {
        const std::size_t place = PlaceOf(message);
        if (lines_.size() <= place) lines_.resize(place + 1);
        lines_[place].push_back(line);
    }
    return message;
}

std::vector<Tally::RuleCount> Tally::Rules() const {
    const std::span<const RuleInfo> catalogue = RuleCatalogue();
    std::vector<RuleCount> rules(catalogue.size());
    std::size_t place = 0;
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        rules[i].rule = catalogue[i].id;
        for (const std::u16string_view message : catalogue[i].messages) {
            if (place < lines_.size() && !lines_[place].empty()) {
                rules[i].count += lines_[place].size();
                rules[i].messages.push_back({message, lines_[place]});
            }
            ++place;
        }
    }
    // By count, a rule moved up only past those counted less often, so that the catalogue's
    // order stays among equal counts; for 21 rules this costs the page less code than
    // std::stable_sort. Those not broken end up last, and go.
    for (std::size_t i = 1; i < rules.size(); ++i) {
        for (std::size_t j = i; j > 0 && rules[j - 1].count < rules[j].count; --j) std::swap(rules[j - 1], rules[j]);
    }
    while (!rules.empty() && rules.back().count == 0) rules.pop_back();
    return rules;
}

}  // namespace lirn
