// The languages Lirn speaks besides the rules' fixed messages, which stay as they are in
// every one: Bokmål, the default, Nynorsk and English.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace lirn {

enum class Language : std::uint8_t { Nb, Nn, En };
inline constexpr Language kLanguages[] = {Language::Nb, Language::Nn, Language::En};

// "nb", "nn" or "en": the language's tag for <html lang>, --lang and the JSON.
std::string_view TagOf(Language language);

// The language a tag or a locale names: nn, nn-NO, nn_NO.UTF-8 and nynorsk are Nynorsk;
// nb, no, nb_NO and norsk Bokmål; en and en-GB English. None for anything else, C too.
std::optional<Language> LanguageOfTag(std::string_view tag);

// The values of the variables gettext reads, in its order; empty where one is not set.
struct LocaleVariables {
    std::string_view language;    // LANGUAGE: tags apart by ":", the first Lirn speaks wins
    std::string_view lcAll;       // LC_ALL
    std::string_view lcMessages;  // LC_MESSAGES
    std::string_view lang;        // LANG
};

// The language those variables choose: LANGUAGE's first known tag; else the first of
// LC_ALL, LC_MESSAGES and LANG that is set, if it is one Lirn speaks; else Bokmål.
Language ChooseLanguage(const LocaleVariables& variables);

}  // namespace lirn
