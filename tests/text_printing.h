// Readable UTF-8 output for the 16-bit texts in test failures.
#pragma once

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

// Named cases print as "entry -> message" in failures and in the test list.
struct Case {
    std::u16string input;
    std::u16string_view expected;  // a message of the catalogue
};

inline void PrintTo(const Case& c, std::ostream* os) { *os << '"' << Utf8(c.input) << "\" -> \"" << Utf8(c.expected) << '"'; }

}  // namespace lirn::test
