// The look both windows share: the classic dialog font and the button-face colour.
#pragma once

#include <QFont>

class QWidget;

namespace lirn {

// Tahoma 8 pt; the copy that Debian's fonts-wine ships where the system has none,
// else the system sans at 11 px, the height Tahoma 8 pt has at 96 dpi.
QFont FormFont();

// The form font, and the button-face colour behind the window.
void ApplyFormStyle(QWidget& form);

}  // namespace lirn
