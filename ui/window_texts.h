// The window's own words, from the catalogue, in the language the window speaks.
#pragma once

#include <QString>
#include <QStringView>

#include <initializer_list>
#include <string_view>
#include <utility>

#include "lirn/language.h"

namespace lirn {

QString WindowText(std::string_view key, Language language);

// The text with each "{name}" given its value, in one pass: a value is never read for names.
QString Filled(QStringView pattern, std::initializer_list<std::pair<QStringView, QString>> values);

}  // namespace lirn
