// The language lirn starts in: --lang=nb|nn|en, else the environment's, as gettext reads it.
#pragma once

#include <optional>
#include <string>

#include "lirn/language.h"

namespace lirn {

// LANGUAGE, LC_ALL, LC_MESSAGES and LANG as they are now; Bokmål where they name none Lirn speaks.
Language EnvironmentLanguage();

struct StartLanguage {
    Language language = Language::Nb;
    std::optional<std::string> unknown;  // what --lang= gave that Lirn does not speak
};

// The last --lang=… (or --lang …) among the arguments, else the environment's language.
StartLanguage ChooseStartLanguage(int argc, const char* const* argv);

}  // namespace lirn
