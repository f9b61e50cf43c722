/*
 * Gives a form the shared dialog font and paints its background in the button-face colour.
 */
#include "form_style.h"

#include <QFontDatabase>
#include <QPalette>
#include <QWidget>

namespace lirn {
namespace {

constexpr char kWineTahoma[] = "/usr/share/wine/fonts/tahoma.ttf";

bool HasTahoma() {
    // fontconfig does not search wine's font folder, so its Tahoma is registered by hand.
    if (!QFontDatabase::hasFamily(QStringLiteral("Tahoma"))) QFontDatabase::addApplicationFont(kWineTahoma);
    return QFontDatabase::hasFamily(QStringLiteral("Tahoma"));
}

}  // namespace

QFont FormFont() {
    // This is static, so the Tahoma check and any font registration happen once per program, and
    // later calls reuse the answer.
    static const bool hasTahoma = HasTahoma();
    if (hasTahoma) return QFont(QStringLiteral("Tahoma"), 8);
    QFont sans = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    sans.setPixelSize(11);
    return sans;
}

void ApplyFormStyle(QWidget& form) {
    form.setFont(FormFont());
    QPalette palette = form.palette();
    // The window background takes the palette's button colour, so the whole form shows the button
    // face.
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    form.setPalette(palette);
}

}  // namespace lirn
