#include "lirn/caret_lines.h"

#include <algorithm>
#include <cstddef>

#include <utf8proc.h>

#include "lirn/utf16.h"

namespace lirn {
namespace {

constexpr std::size_t kTabStop = 8;
constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8(std::string& out, char32_t c) {
    utf8proc_uint8_t bytes[4];
    const utf8proc_ssize_t n = utf8proc_encode_char(static_cast<utf8proc_int32_t>(c), bytes);
    out.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(n));
}

// The entry's characters one by one, each with the columns it takes.
class Columns {
public:
    explicit Columns(std::u16string_view text) : text_(text) {}

    bool Next() {
        if (next_ >= text_.size()) return false;
        char32_t c = text_[next_++];
        if (IsHighSurrogate(static_cast<char16_t>(c)) && next_ < text_.size() && IsLowSurrogate(text_[next_])) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text_[next_++] - 0xDC00);
        } else if (IsSurrogate(static_cast<char16_t>(c))) {
            c = kReplacement;
        }
        column_ += width_;
        if (c == u'\t') {
            shown_ = u' ';
            width_ = kTabStop - column_ % kTabStop;
        } else {
            shown_ = Shown(c);
            width_ = static_cast<std::size_t>(utf8proc_charwidth(static_cast<utf8proc_int32_t>(shown_)));
        }
        if (width_ > 0) base_ = column_;
        return true;
    }

    // The character's last code unit, 1-based.
    std::size_t last() const { return next_; }
    // Where it stands on the line, and how many columns its carets take:
    // a zero-width one is drawn on the character it sits on.
    std::size_t caretColumn() const { return width_ > 0 ? column_ : base_; }
    std::size_t caretEnd() const { return caretColumn() + std::max<std::size_t>(width_, 1); }

    void AppendShown(std::string& out) const {
        if (shown_ == u' ') {
            out.append(width_, ' ');  // a tab too
        } else {
            AppendUtf8(out, shown_);
        }
    }

private:
    // Control characters would move the cursor or start escapes: their pictures stand in.
    static char32_t Shown(char32_t c) {
        if (c < 0x20) return 0x2400 + c;
        if (c == 0x7F) return 0x2421;
        if (c >= 0x80 && c < 0xA0) return kReplacement;
        return c;
    }

    std::u16string_view text_;
    std::size_t next_ = 0;
    char32_t shown_ = 0;
    std::size_t column_ = 0;
    std::size_t width_ = 0;
    std::size_t base_ = 0;  // where the last character with a width began
};

// The lines into shown and carets, as asked for: with a spill, only one is drawn,
// and handed over a block at a time. A template, so that drawing both at once, for a
// short entry, tests nothing it does not need for each character.
template <bool kShown, bool kCarets>
void Draw(std::u16string_view entry, std::span<const Mark> marks, CaretStyle style, std::string* shown,
          std::string* carets, const Spill* spill) {
    constexpr std::size_t kBlock = 1 << 16;
    std::string* const spilt = kShown ? shown : carets;
    Columns columns(entry);
    auto mark = marks.begin();
    std::size_t begin = 0;       // the current mark's first caret column
    std::size_t end = 0;         // and one past its last
    std::size_t characters = 0;  // in the current mark so far
    std::size_t drawn = 0;       // the caret line's length
    while (columns.Next()) {
        if (spill != nullptr && spilt->size() >= kBlock) (*spill)(*spilt);
        if constexpr (kShown) columns.AppendShown(*shown);
        if constexpr (!kCarets) continue;
        if (mark == marks.end()) {
            if constexpr (!kShown) break;  // nothing more to draw
            continue;
        }
        if (columns.last() < mark->first) continue;
        if (characters++ == 0) {
            begin = std::max(columns.caretColumn(), drawn);
            end = begin + 1;
        }
        end = std::max(end, columns.caretEnd());
        if (columns.last() < mark->last) continue;
        carets->append(begin - drawn, ' ').append(style.before).push_back('^');
        if (characters > 1) carets->append(end - begin - 1, '~');
        carets->append(style.after);
        drawn = characters > 1 ? end : begin + 1;
        characters = 0;
        ++mark;
    }
}

}  // namespace

CaretLines DrawCarets(std::u16string_view entry, std::span<const Mark> marks, CaretStyle style) {
    CaretLines lines;
    lines.shown.reserve(entry.size());
    Draw<true, true>(entry, marks, style, &lines.shown, &lines.carets, nullptr);
    return lines;
}

void DrawShownLine(std::u16string_view entry, std::string& out, const Spill& spill) {
    Draw<true, false>(entry, {}, {}, &out, nullptr, &spill);
}

void DrawCaretLine(std::u16string_view entry, std::span<const Mark> marks, CaretStyle style, std::string& out,
                   const Spill& spill) {
    Draw<false, true>(entry, marks, style, nullptr, &out, &spill);
}

}  // namespace lirn
