// The window's own words, from the catalogue, in the language the window speaks.
#pragma once

#include <QString>

#include <initializer_list>
#include <string_view>
#include <utility>

#include "lirn/language.h"

namespace lirn {

QString WindowText(std::string_view key, Language language);

// The same with each "{name}" given its value, as FillText gives them.
QString WindowText(std::string_view key, Language language,
                   std::initializer_list<std::pair<std::string_view, QString>> values);

}  // namespace lirn
