// Readable UTF-8 output for the 16-bit texts in test failures.
#pragma once

#include <cstddef>
#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>

namespace lirn::test {

inline std::string Utf8(std::u16string_view t) {
    std::string out;
    for (char16_t c : t) {
        const unsigned u = c;
        if (u < 0x80) {
            out.push_back(static_cast<char>(u));
        } else if (u < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (u >> 6)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (u >> 12)));
            out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        }
    }
    return out;
}

namespace detail {

// No text (the controls, a lone half of a surrogate pair), or what shows as nothing or as
// a blank that is not the plain space.
constexpr bool Unseen(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0xAD || c == 0x61C || c == 0x180E ||
           (c >= 0x2000 && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) || (c >= 0x205F && c <= 0x206F) ||
           c == 0x3000 || (c >= 0xD800 && c <= 0xDFFF) || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF ||
           (c >= 0xFFF9 && c <= 0xFFFB) || c == 0xFFFE || c == 0xFFFF || (c >= 0xE0000 && c <= 0xE0FFF);
}

// The character at t[i], a surrogate pair whole, and how many units it takes.
constexpr char32_t At(std::u16string_view t, std::size_t i, std::size_t& units) {
    units = 1;
    if (t[i] >= 0xD800 && t[i] <= 0xDBFF && i + 1 < t.size() && t[i + 1] >= 0xDC00 && t[i + 1] <= 0xDFFF) {
        units = 2;
        return 0x10000 + ((char32_t{t[i]} - 0xD800) << 10) + (t[i + 1] - 0xDC00);
    }
    return t[i];
}

}  // namespace detail

// A text as a test's name and a failure show it: valid UTF-8, a surrogate pair as its
// character, and escapes for what is no text or cannot be seen: \t, \n, \r, \x01 for the
// other controls, \u00A0 or \uD800 for a blank, an invisible or a lone half of a pair,
// \U000E0001 past U+FFFF. \ is an operator of the entries and stays as it is, but is
// doubled before what would read as an escape, so that no two texts show alike.
inline std::string Printable(std::u16string_view t) {
    std::string out;
    char escape[12];
    for (std::size_t i = 0, units = 0; i < t.size(); i += units) {
        const char32_t c = detail::At(t, i, units);
        if (c == u'\\') {
            std::size_t next = 0;
            const char32_t after = i + 1 < t.size() ? detail::At(t, i + 1, next) : u' ';
            const bool readsAsEscape =
                detail::Unseen(after) || (after < 0x80 && std::string_view("\\xuUtnr").find(static_cast<char>(after)) !=
                                                              std::string_view::npos);
            out += readsAsEscape ? "\\\\" : "\\";
        } else if (c == u'\t' || c == u'\n' || c == u'\r') {
            out += c == u'\t' ? "\\t" : c == u'\n' ? "\\n" : "\\r";
        } else if (detail::Unseen(c)) {
            std::snprintf(escape, sizeof escape, c < 0xA0 ? "\\x%02X" : c > 0xFFFF ? "\\U%08X" : "\\u%04X",
                          static_cast<unsigned>(c));
            out += escape;
        } else if (units == 1) {
            out += Utf8(t.substr(i, 1));
        } else {  // past U+FFFF: four bytes, where Utf8 writes each half as if it were a character
            out += {static_cast<char>(0xF0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
                    static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
        }
    }
    return out;
}

// Named cases print as "entry -> message" in failures and in the test list.
struct Case {
    std::u16string input;
    std::u16string_view expected;  // a message of the catalogue
};

inline void PrintTo(const Case& c, std::ostream* os) {
    *os << '"' << Printable(c.input) << "\" -> \"" << Printable(c.expected) << '"';
}

}  // namespace lirn::test
