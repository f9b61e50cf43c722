// A catalogue template with its "{name}" placeholders given the values the program found:
// the hints' and the notes' one way of putting the entry's characters into a sentence.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace lirn {

struct TemplateValue {
    std::u16string_view name;
    std::u16string_view text;
};

// Into out, which is written afresh: a name with no value is left out.
inline void FillTemplate(std::u16string_view pattern, std::initializer_list<TemplateValue> values, std::u16string& out) {
    out.clear();
    std::size_t from = 0;
    for (std::size_t open = pattern.find(u'{'); open != std::u16string_view::npos; open = pattern.find(u'{', from)) {
        const std::size_t close = pattern.find(u'}', open);
        out.append(pattern.substr(from, open - from));
        const std::u16string_view name = pattern.substr(open + 1, close - open - 1);
        for (const TemplateValue& value : values) {
            if (value.name == name) out.append(value.text);
        }
        from = close + 1;
    }
    out.append(pattern.substr(from));
}

// Whether every brace of the template, in the catalogue's UTF-8, opens one of the names and
// is closed: FillTemplate would otherwise read past a brace that is not.
consteval bool NamesOnly(std::string_view pattern, std::span<const std::string_view> names) {
    for (std::size_t at = pattern.find('{'); at != std::string_view::npos; at = pattern.find('{', at + 1)) {
        const std::size_t close = pattern.find('}', at);
        if (close == std::string_view::npos) return false;
        bool known = false;
        for (const std::string_view name : names) known |= pattern.substr(at + 1, close - at - 1) == name;
        if (!known) return false;
    }
    return true;
}

}  // namespace lirn
