#include "lirn/render.h"

#include <cstddef>

namespace lirn {
namespace {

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

// "a", "a og b", "a, b og c".
std::u16string PlacesText(std::u16string_view entry, std::span<const Mark> marks) {
    if (marks.empty()) return {};
    std::u16string out = u"Tegn ";
    const std::vector<Mark> places = CodePointMarks(entry, marks);
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (i > 0) out.append(i + 1 == places.size() ? u" og " : u", ");
        AppendNumber(out, places[i].first);
        if (places[i].last != places[i].first) {
            out.push_back(u'\u2013');
            AppendNumber(out, places[i].last);
        }
    }
    out.push_back(u'.');
    return out;
}

}  // namespace lirn
