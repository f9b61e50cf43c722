// A table of the catalogue's texts in every language, as tools/texts.py writes them: kept
// in UTF-8, half the bytes of UTF-16 in the page's download, and read as UTF-16 views that
// are made the first time a table is asked for and kept for the program's life.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace lirn::text {

inline constexpr std::size_t kLanguages = 3;

// UTF-8 that tools/texts.py wrote, so well formed, as UTF-16.
inline std::u16string Utf16Of(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (char32_t{0x7F} >> length);
        for (std::size_t k = 1; k < length; ++k) c = (c << 6) | (char32_t{static_cast<unsigned char>(utf8[i + k])} & 0x3F);
        if (c >= 0x10000) {
            out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
        i += length;
    }
    return out;
}

// Self is the table's own type, so that each table has its own UTF-16 copy.
template <class Self, std::size_t N>
struct TextTable {
    std::array<std::array<std::string_view, N>, kLanguages> utf8;

    static constexpr std::size_t size() { return N; }

    // The texts in language (Language's number), as UTF-16 views valid for ever.
    std::span<const std::u16string_view> operator[](std::size_t language) const {
        static const Converted converted(utf8);
        return converted.views[language];
    }

private:
    struct Converted {
        explicit Converted(const std::array<std::array<std::string_view, N>, kLanguages>& from) {
            for (std::size_t l = 0; l < kLanguages; ++l) {
                for (std::size_t i = 0; i < N; ++i) {
                    texts[l][i] = Utf16Of(from[l][i]);
                    views[l][i] = texts[l][i];
                }
            }
        }
        std::array<std::array<std::u16string, N>, kLanguages> texts;
        std::array<std::array<std::u16string_view, N>, kLanguages> views;
    };
};

}  // namespace lirn::text
