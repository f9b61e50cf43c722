/*
 * Converts each mark into the places a student reads by passing it through a CodePointCounter
 * built on the entry, then PlacesText lists those places, as numbers or ranges, inside the
 * catalogue's sentence for the language.
 */
#include "lirn/render.h"

#include <cstddef>

#include "lirn_texts.h"

namespace lirn {
namespace {

// Digits are collected least significant first and pushed back reversed, so 305 gives 5,0,3 and
// then "305"; the do-while writes "0" for zero, and 20 slots hold any 64-bit value.
void AppendNumber(std::u16string& out, std::size_t n) {
    char16_t digits[20];
    std::size_t count = 0;
    do {
        digits[count++] = static_cast<char16_t>(u'0' + n % 10);
        n /= 10;
    } while (n != 0);
    while (count > 0) out.push_back(digits[--count]);
}

}  // namespace

std::vector<Mark> CodePointMarks(std::u16string_view entry, std::span<const Mark> marks) {
    std::vector<Mark> out;
    out.reserve(marks.size());
    CodePointCounter counter(entry);
    for (const Mark& mark : marks) out.push_back(counter(mark));
    return out;
}

// "a", "a og b", "a, b og c", in the sentence the catalogue has for one character or more.
std::u16string PlacesText(std::u16string_view entry, std::span<const Mark> marks, Language language) {
    if (marks.empty()) return {};
    namespace keys = text::checker_places_keys;
    const auto& words = text::checker_places[static_cast<std::size_t>(language)];
    const std::vector<Mark> places = CodePointMarks(entry, marks);
    std::u16string list;
    for (std::size_t i = 0; i < places.size(); ++i) {
        // The last item gets the catalogue's "and" word, each earlier one its comma word.
        if (i > 0) list.append(i + 1 == places.size() ? words[keys::kAnd] : words[keys::kComma]);
        AppendNumber(list, places[i].first);
        if (places[i].last != places[i].first) {
            list.push_back(u'\u2013');
            AppendNumber(list, places[i].last);
        }
    }
    // A single range such as 3–5 still takes the sentence for many.
    const bool one = places.size() == 1 && places.front().first == places.front().last;
    const std::u16string_view sentence = words[one ? keys::kOne : keys::kMany];
    const std::size_t at = sentence.find(u"{places}");
    std::u16string out(sentence.substr(0, at));
    // 8 is the length of "{places}", skipped after the list is put in its place.
    out.append(list).append(sentence.substr(at + 8));
    return out;
}

}  // namespace lirn
