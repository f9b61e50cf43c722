// The programs' own texts, lirn-check's and the window's, from the catalogue in po/.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "lirn/language.h"

namespace lirn {

// The text under key in the language, UTF-8 and fixed; the key itself where the
// catalogue has none, which the tests do not let pass.
std::string_view AppText(std::string_view key, Language language);

// The text with each "{name}" given its value, in one pass, so that a value is never read
// for names; a name with no value stays as it is.
inline std::string FillText(std::string_view text, std::span<const std::pair<std::string_view, std::string_view>> values) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const std::size_t open = text.find('{');
        const std::size_t close = open == std::string_view::npos ? open : text.find('}', open);
        if (close == std::string_view::npos) break;
        out.append(text.substr(0, open));
        const std::string_view name = text.substr(open + 1, close - open - 1);
        const auto value = std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.first == name; });
        out.append(value != values.end() ? value->second : text.substr(open, close - open + 1));
        text.remove_prefix(close + 1);
    }
    return out.append(text);
}
inline std::string FillText(std::string_view text,
                            std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
    return FillText(text, std::span(values.begin(), values.size()));
}

}  // namespace lirn
