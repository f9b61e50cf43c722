// The About box in real widgets: its layout, "Lukk", and living beside the main window.
#include <QAccessible>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include "Unit1.h"
#include "Unit2.h"
#include "window_test_support.h"

using lirn::TForm1;
using lirn::TForm2;

namespace {

QList<TForm2*> AliveBoxes() {
    QList<TForm2*> boxes;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* box = qobject_cast<TForm2*>(widget)) boxes.append(box);
    }
    return boxes;
}

QList<TForm2*> VisibleBoxes() {
    QList<TForm2*> boxes = AliveBoxes();
    boxes.removeIf([](TForm2* box) { return !box->isVisible(); });
    return boxes;
}

QPushButton* Button(QWidget& window, const char* name) {
    return window.findChild<QPushButton*>(QLatin1String(name));
}

// Presses "Om" and returns the box it opened.
TForm2* OpenBox(TForm1& form) {
    const QList<TForm2*> before = VisibleBoxes();
    QTest::mouseClick(Button(form, "Button20"), Qt::LeftButton);
    for (TForm2* box : VisibleBoxes()) {
        if (!before.contains(box)) return box;
    }
    return nullptr;
}

void CloseEveryBox() {
    qDeleteAll(AliveBoxes());
}

}  // namespace

class AboutBoxTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { CloseEveryBox(); }

    void boxAsDesigned();
    void controls_data();
    void controls();
    void panelBevels();
    void lukkClosesOnlyItsOwnBox();
    void mainWindowWorksWhileBoxIsOpen();
    void checkBoxBlocksAboutBoxes();
    void closingMainWindowEndsProgram();
    void thousandBoxesLeaveNothing();
    void screenReaderTree();
    void keyboardOnly();
};

void AboutBoxTest::boxAsDesigned() {
    QVERIFY(!TForm2().isEnabled());  // designed disabled

    TForm1 form;
    QVERIFY(ShowAndActivate(form));
    TForm2* box = OpenBox(form);
    QVERIFY(box);
    QVERIFY(QTest::qWaitForWindowExposed(box));
    QCOMPARE(box->objectName(), QStringLiteral("Form2"));
    QCOMPARE(box->windowTitle(), QStringLiteral("Om"));
    QVERIFY(box->isEnabled());
    QVERIFY(box->isWindow());
    QVERIFY(box->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(!box->parent());  // the application's, not the main window's
    QCOMPARE(box->windowHandle()->transientParent(), form.windowHandle());  // kept above it
    QCOMPARE(box->windowModality(), Qt::NonModal);
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(box->size(), QSize(319, 176));
    const QRect screen = box->screen()->geometry();
    QCOMPARE(box->pos(), QPoint(screen.x() + (screen.width() - 319) / 2, screen.y() + (screen.height() - 176) / 2));
    QCOMPARE(box->palette().color(QPalette::Window), box->palette().color(QPalette::Button));
    if (QFile::exists(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"))) {
        QCOMPARE(QFontInfo(box->font()).family(), QStringLiteral("Tahoma"));
    }

    QList<QWidget*> focusable;
    for (QWidget* child : box->findChildren<QWidget*>()) {
        if (child->focusPolicy() & Qt::TabFocus) focusable.append(child);
    }
    QCOMPARE(focusable, QList<QWidget*>{Button(*box, "Button1")});
}

void AboutBoxTest::controls_data() {
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QString>("text");  // empty: the maker's notice, any text that fits
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("Panel1") << QStringLiteral("Form2") << QString() << QRect(0, 0, 319, 176);
    QTest::newRow("Label3") << QStringLiteral("Panel1") << QStringLiteral("Lirn - tilsyn av skriveregler. 1. utgave.")
                            << QRect(24, 18, 190, 13);
    QTest::newRow("Label1") << QStringLiteral("Panel1") << QString() << QRect(24, 54, 162, 13);
    QTest::newRow("Label2") << QStringLiteral("Panel1") << QString() << QRect(24, 73, 209, 13);
    QTest::newRow("Button1") << QStringLiteral("Panel1") << QStringLiteral("Lukk") << QRect(232, 136, 75, 25);
}

// Each control in its place, and each label's text within its bounds.
void AboutBoxTest::controls() {
    QFETCH(QString, parentName);
    QFETCH(QString, text);
    QFETCH(QRect, geometry);
    TForm2 box;
    auto* control = box.findChild<QWidget*>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(control);
    QCOMPARE(control->parentWidget()->objectName(), parentName);
    QCOMPARE(control->geometry(), geometry);
    if (auto* button = qobject_cast<QPushButton*>(control)) QCOMPARE(button->text(), text);
    if (auto* label = qobject_cast<QLabel*>(control)) {
        QVERIFY(!label->text().isEmpty());
        if (!text.isEmpty()) QCOMPARE(label->text(), text);
        const QFontMetrics metrics(label->font());
        QVERIFY2(metrics.horizontalAdvance(label->text()) <= geometry.width(), qPrintable(label->text()));
        QVERIFY(metrics.height() <= geometry.height());
    }
}

// A raised outer bevel (light above, dark below) around a lowered inner one.
void AboutBoxTest::panelBevels() {
    TForm2 box;
    auto* panel = box.findChild<QWidget*>(QStringLiteral("Panel1"));
    const QImage image = panel->grab().toImage();
    const QPalette& palette = panel->palette();
    QCOMPARE(image.pixelColor(0, 0), palette.color(QPalette::Light));
    QCOMPARE(image.pixelColor(318, 175), palette.color(QPalette::Dark));
    QCOMPARE(image.pixelColor(1, 1), palette.color(QPalette::Dark));
    QCOMPARE(image.pixelColor(317, 174), palette.color(QPalette::Light));
    QCOMPARE(image.pixelColor(100, 100), palette.color(QPalette::Button));
}

// Two boxes, one above the other: "Lukk" on the upper closes that one only.
void AboutBoxTest::lukkClosesOnlyItsOwnBox() {
    TForm1 form;
    QVERIFY(ShowAndActivate(form));
    QPointer<TForm2> lower = OpenBox(form);
    QPointer<TForm2> upper = OpenBox(form);
    QVERIFY(lower && upper && lower != upper);
    QCOMPARE(upper->geometry(), lower->geometry());

    QTest::mouseClick(Button(*upper, "Button1"), Qt::LeftButton);
    QVERIFY(!upper.isNull() && !upper->isEnabled() && !upper->isVisible());  // disabled, hidden, then released
    QTRY_VERIFY(upper.isNull());
    QVERIFY(lower->isVisible());
    QVERIFY(lower->isEnabled());

    QTest::mouseClick(Button(*lower, "Button1"), Qt::LeftButton);
    QTRY_VERIFY(lower.isNull());
    QVERIFY(form.isVisible());
}

// The box is not modal: typing, the keypad and a check go on in the main window.
void AboutBoxTest::mainWindowWorksWhileBoxIsOpen() {
    TForm1 form;
    QVERIFY(ShowAndActivate(form));
    QPointer<TForm2> box = OpenBox(form);
    QVERIFY(box);
    auto* entry = form.findChild<QLineEdit*>(QStringLiteral("Edit1"));

    QTest::keyClicks(entry, QStringLiteral("2x=4"));
    QTest::mouseClick(Button(form, "Button2"), Qt::LeftButton);
    QCOMPARE(entry->text(), QStringLiteral("2x=4+"));
    BoxWatcher watcher;
    QTest::mouseClick(Button(form, "Button1"), Qt::LeftButton);
    QTest::qWait(50);

    QCOMPARE(watcher.seen.size(), 1);
    QCOMPARE(watcher.seen[0].text, Message(lirn::messages::kR12));
    QVERIFY(box && box->isVisible() && box->isEnabled());
}

// The check's message box is modal to the whole program: an open About box takes no
// click either. The click goes through the window system, as a user's does.
void AboutBoxTest::checkBoxBlocksAboutBoxes() {
    TForm1 form;
    QVERIFY(ShowAndActivate(form));
    QPointer<TForm2> about = OpenBox(form);
    QVERIFY(about);
    QPushButton* lukk = Button(*about, "Button1");
    const QPoint lukkInBox = lukk->mapTo(about.data(), lukk->rect().center());
    const auto clickLukk = [&] { QTest::mouseClick(about->windowHandle(), Qt::LeftButton, {}, lukkInBox); };

    BoxWatcher watcher([&](QMessageBox&) { clickLukk(); });
    QTest::mouseClick(Button(form, "Button1"), Qt::LeftButton);
    QTest::qWait(50);
    QCOMPARE(watcher.seen.size(), 1);
    QVERIFY(about && about->isVisible());

    clickLukk();  // with the message box gone, the same click closes it
    QTRY_VERIFY(about.isNull());
}

// Closing the main window leaves the message loop though About boxes are open. Qt
// quits by itself when its last quit-on-close window closes; with that turned off,
// only FormClose can end the loop.
void AboutBoxTest::closingMainWindowEndsProgram() {
    QApplication::setQuitOnLastWindowClosed(false);
    const auto restore = qScopeGuard([] { QApplication::setQuitOnLastWindowClosed(true); });
    TForm1 form;
    QVERIFY(ShowAndActivate(form));
    QVERIFY(OpenBox(form));
    QVERIFY(OpenBox(form));
    QCOMPARE(VisibleBoxes().size(), 2);

    bool gaveUp = false;
    QTimer::singleShot(0, &form, [&] { form.close(); });
    QTimer::singleShot(10000, &form, [&] {
        gaveUp = true;
        QCoreApplication::exit(3);
    });
    const int status = QApplication::exec();

    QVERIFY(!gaveUp);
    QCOMPARE(status, 0);
}

// Opening and closing a thousand boxes leaves no box, and no widget of one, alive.
void AboutBoxTest::thousandBoxesLeaveNothing() {
    TForm1 form;
    QVERIFY(ShowAndActivate(form));
    const qsizetype widgetsBefore = QApplication::allWidgets().size();
    for (int i = 0; i < 1000; ++i) {
        TForm2* box = OpenBox(form);
        QVERIFY(box);
        QTest::mouseClick(Button(*box, "Button1"), Qt::LeftButton);
        if (i % 50 == 0) QTest::qWait(0);
    }
    QTRY_VERIFY(AliveBoxes().isEmpty());
    QCOMPARE(QApplication::allWidgets().size(), widgetsBefore);
}

// A screen reader finds a dialog named "Om", and through the panel its three texts and "Lukk".
void AboutBoxTest::screenReaderTree() {
    TForm2 box;
    QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(&box);
    QCOMPARE(dialog->role(), QAccessible::Dialog);
    QCOMPARE(dialog->text(QAccessible::Name), QStringLiteral("Om"));
    QCOMPARE(dialog->childCount(), 1);
    QAccessibleInterface* panel = dialog->child(0);
    QStringList names;
    QList<QAccessible::Role> roles;
    for (int i = 0; i < panel->childCount(); ++i) {
        names.append(panel->child(i)->text(QAccessible::Name));
        roles.append(panel->child(i)->role());
    }
    QCOMPARE(names, QStringList({QStringLiteral("Lirn - tilsyn av skriveregler. 1. utgave."),
                                 QStringLiteral("© 2026 Lirn-utviklerne"),
                                 QStringLiteral("Fri programvare under MIT-lisensen."), QStringLiteral("Lukk")}));
    QCOMPARE(roles, QList<QAccessible::Role>({QAccessible::StaticText, QAccessible::StaticText,
                                              QAccessible::StaticText, QAccessible::PushButton}));
}

// Shift+Tab three times from the entry line reaches "Om", Space opens the box with the
// keyboard on "Lukk", Space there closes it, and the keyboard is back in the entry line.
void AboutBoxTest::keyboardOnly() {
    TForm1 form;
    QVERIFY(ShowAndActivate(form));
    auto* entry = form.findChild<QLineEdit*>(QStringLiteral("Edit1"));
    QCOMPARE(QApplication::focusWidget(), entry);
    for (int i = 0; i < 3; ++i) QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), Button(form, "Button20"));

    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Space);
    QCOMPARE(VisibleBoxes().size(), 1);
    QPointer<TForm2> box = VisibleBoxes().first();
    QTRY_COMPARE(QApplication::activeWindow(), box.data());
    QCOMPARE(QApplication::focusWidget(), Button(*box, "Button1"));

    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Space);
    QVERIFY(box.isNull() || !box->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), &form);
    QCOMPARE(QApplication::focusWidget(), entry);
    QTRY_VERIFY(box.isNull());
}

LIRN_WINDOW_TEST_MAIN(AboutBoxTest)
#include "test_about_box.moc"
