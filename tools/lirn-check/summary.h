// lirn-check --summary: the class at a glance, written once every entry is checked.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lirn_check {

// Counts the answers by message and keeps the line numbers of each.
class ClassSummary {
public:
    ClassSummary(bool json, std::string_view what);

    // message is the fixed text CheckEquation returned for the entry on line number.
    void Add(std::u16string_view message, unsigned long long number);

    // The summary, to standard output: for people, or as one JSON object.
    void Write() const;

private:
    struct Tally {
        std::string_view rule;
        std::u16string_view message;
        std::size_t order;  // in the catalogue, which breaks ties in the count
        std::vector<unsigned long long> lines;
    };

    Tally& TallyOf(std::u16string_view message);
    std::vector<const Tally*> MostFrequentFirst() const;
    std::string Text() const;
    std::string Json() const;

    bool json_;
    std::string_view what_;
    unsigned long long entries_ = 0;
    unsigned long long right_ = 0;
    // By the message's address: CheckEquation returns one of 30 fixed texts.
    std::unordered_map<const char16_t*, Tally> tallies_;
};

}  // namespace lirn_check
