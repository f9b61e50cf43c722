/*
 * Picks the starting language: the last --lang option on the command line, given as --lang=tag or
 * as --lang tag, else the one ChooseLanguage takes from the locale variables. A tag other than nb,
 * nn or en keeps the environment's language and is handed back in unknown.
 */
#include "start_language.h"

#include <cstdlib>
#include <string_view>

namespace lirn {
namespace {

std::string_view Variable(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable becomes an empty view, so ChooseLanguage always gets four entries.
    return value ? std::string_view(value) : std::string_view();
}

}  // namespace

Language EnvironmentLanguage() {
    return ChooseLanguage({Variable("LANGUAGE"), Variable("LC_ALL"), Variable("LC_MESSAGES"), Variable("LANG")});
}

StartLanguage ChooseStartLanguage(int argc, const char* const* argv) {
    constexpr std::string_view kOption = "--lang";
    std::optional<std::string_view> tag;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Requiring '=' right after the option keeps an argument such as --language from matching.
        if (arg.starts_with(kOption) && arg.size() > kOption.size() && arg[kOption.size()] == '=') {
            tag = arg.substr(kOption.size() + 1);
        } else if (arg == kOption) {
            // The ++i skips the value just taken; a --lang with nothing after it gives an empty
            // tag, which ends up in unknown.
            tag = i + 1 < argc ? std::string_view(argv[++i]) : std::string_view();
        }
    }
    StartLanguage start{EnvironmentLanguage(), std::nullopt};
    if (!tag) return start;
    if (*tag == "nb") {
        start.language = Language::Nb;
    } else if (*tag == "nn") {
        start.language = Language::Nn;
    } else if (*tag == "en") {
        start.language = Language::En;
    } else {
        start.unknown = std::string(*tag);
    }
    return start;
}

}  // namespace lirn
