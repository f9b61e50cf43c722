/*
 * Builds the About box as a frameless top-level window. A bevelled panel fills the window and
 * holds three fixed labels and a close button. The box starts disabled, so whoever opens it must
 * enable it. Button1Click hides it, emits Closed and deletes it later. Each non-spontaneous show
 * centres it on its screen.
 */
#include "Unit2.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <qdrawutil.h>

#include "accessible_roles.h"
#include "form_style.h"

namespace lirn {
namespace {

// A raised outer and a lowered inner bevel, one pixel each, on the button face.
class BevelPanel : public QWidget {
public:
    explicit BevelPanel(QWidget* parent) : QWidget(parent) { setAutoFillBackground(true); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        qDrawShadePanel(&painter, rect(), palette(), /*sunken=*/false, 1);
        // The second, sunken bevel sits one pixel inside the first, so the two one-pixel lines
        // never overlap.
        qDrawShadePanel(&painter, rect().adjusted(1, 1, -1, -1), palette(), /*sunken=*/true, 1);
    }
};

// The label is parented to the panel, which owns and deletes it.
void AddLabel(QWidget* panel, const char* name, const QString& text, const QRect& geometry) {
    auto* label = new QLabel(text, panel);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
}

}  // namespace

TForm2::TForm2(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    // This is called before any child widget exists, so the roles factory is in place before
    // accessibility first asks about this window.
    InstallAccessibleRoles();
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Om"));
    setAttribute(Qt::WA_DeleteOnClose);        // closed some other way, it goes all the same
    setAttribute(Qt::WA_QuitOnClose, false);  // only the main window ends the program
    ApplyFormStyle(*this);
    resize(319, 176);

    auto* panel = new BevelPanel(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setGeometry(0, 0, 319, 176);
    AddLabel(panel, "Label3", QStringLiteral("Lirn - tilsyn av skriveregler. 1. utgave."), {24, 18, 190, 13});
    AddLabel(panel, "Label1", QStringLiteral("© 2026 Lirn-utviklerne"), {24, 54, 162, 13});
    AddLabel(panel, "Label2", QStringLiteral("Fri programvare under MIT-lisensen."), {24, 73, 209, 13});

    auto* close = new QPushButton(QStringLiteral("Lukk"), panel);
    close->setObjectName(QStringLiteral("Button1"));
    close->setGeometry(232, 136, 75, 25);
    connect(close, &QPushButton::clicked, this, &TForm2::Button1Click);

    setEnabled(false);
}

void TForm2::Button1Click() {
    setEnabled(false);
    hide();
    emit Closed();
    deleteLater();  // once the click that got here has unwound
}

void TForm2::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous()) return;
    const QRect screenArea = screen()->geometry();
    // For example, a 1920×1080 screen at (0,0) puts the 319×176 box at x=(1920−319)/2=800 and
    // y=(1080−176)/2=452, since integer division rounds down.
    move(screenArea.x() + (screenArea.width() - width()) / 2, screenArea.y() + (screenArea.height() - height()) / 2);
}

}  // namespace lirn
