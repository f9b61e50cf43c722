#include "lirn/language.h"

#include <array>
#include <string>

namespace lirn {
namespace {

std::string Lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

}  // namespace

std::string_view TagOf(Language language) {
    constexpr std::array<std::string_view, 3> kTags = {"nb", "nn", "en"};
    return kTags[static_cast<std::size_t>(language)];
}

std::optional<Language> LanguageOfTag(std::string_view tag) {
    // The language alone: nn_NO.UTF-8@euro, nn-NO and nn are all nn. Nynorsk is matched
    // before the country is cut, so that nn-NO cannot fall back to no.
    const std::string lowered = Lowered(tag.substr(0, tag.find_first_of(".@")));
    const std::string language = lowered.substr(0, lowered.find_first_of("_-"));
    if (language == "nn" || language == "nynorsk") return Language::Nn;
    if (language == "nb" || language == "no" || language == "norsk" || language == "bokmal" || language == "bokmål") {
        return Language::Nb;
    }
    if (language == "en") return Language::En;
    return std::nullopt;
}

Language ChooseLanguage(const LocaleVariables& variables) {
    // gettext itself passes over LANGUAGE where the locale is C; Lirn does not, as a
    // pupil's LANGUAGE=nn is meant whether or not a locale was set up.
    for (std::string_view rest = variables.language; !rest.empty();) {
        const std::size_t colon = rest.find(':');
        if (const auto found = LanguageOfTag(rest.substr(0, colon))) return *found;
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
    for (const std::string_view locale : {variables.lcAll, variables.lcMessages, variables.lang}) {
        if (!locale.empty()) return LanguageOfTag(locale).value_or(Language::Nb);
    }
    return Language::Nb;
}

}  // namespace lirn
