// Where a finding's marks stand in the entry, in words a screen reader can say.
#pragma once

#include <QString>
#include <QStringView>

#include <span>

#include "lirn/finding.h"

namespace lirn {

// The marked places as the user counts characters in the line, from 1: "Tegn 4.",
// "Tegn 3–5.", "Tegn 3–4 og 8–9.". A surrogate pair is one character, as it is on
// screen; every other code unit, a lone surrogate too, is one. Empty without marks.
QString MarkPlaces(QStringView text, std::span<const Mark> marks);

}  // namespace lirn
