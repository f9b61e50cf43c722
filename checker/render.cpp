#include "lirn/render.h"

#include <cstddef>

namespace lirn {
namespace {

bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Counts characters up to a code unit position, going on from the last count,
// so a finding with thousands of marks takes one pass over the entry.
class CharacterCounter {
public:
    explicit CharacterCounter(std::u16string_view text) : text_(text) {}

    // Characters in the first `units` units; the positions asked must not go backwards.
    std::size_t CountTo(std::size_t units) {
        for (; unit_ < units && unit_ < text_.size(); ++unit_) {
            const bool secondHalf = unit_ > 0 && IsLow(text_[unit_]) && IsHigh(text_[unit_ - 1]);
            if (!secondHalf) ++count_;
        }
        return count_;
    }

private:
    std::u16string_view text_;
    std::size_t unit_ = 0;
    std::size_t count_ = 0;
};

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
    CharacterCounter counter(entry);
    for (const Mark& mark : marks) {
        const std::size_t first = counter.CountTo(mark.first - 1) + 1;
        out.push_back({first, counter.CountTo(mark.last)});
    }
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
