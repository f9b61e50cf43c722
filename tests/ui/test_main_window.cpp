// The main window in real widgets: layout, keypad, Enter, and the check's message box.
#include <QAccessible>
#include <QClipboard>
#include <QFile>
#include <QFontInfo>
#include <QLineEdit>
#include <QPushButton>

#include "Unit1.h"
#include "entry_families.h"
#include "window_test_support.h"

using lirn::TForm1;

namespace {

// The catalogue's messages as QStrings, in the form the tests compare with the text of each box
// seen.
const QString kRight = Message(lirn::messages::kVerdict);
const QString kOneEquals = Message(lirn::messages::kR1);
const QString kOnlySigns = Message(lirn::messages::kR4);
const QString kLastInHalf = Message(lirn::messages::kR12);

// Both look up by object name and give null for a name that is not found.
QLineEdit* Entry(TForm1& form) { return form.findChild<QLineEdit*>(QStringLiteral("Edit1")); }
QPushButton* Button(TForm1& form, const QString& name) { return form.findChild<QPushButton*>(name); }

// Puts a single UTF-16 code unit into a text, so a row can carry a lone surrogate, a byte order
// mark or NUL. For example, WithUnit("x=2", 3, 0xD800) gives "x=2" followed by an unpaired high
// surrogate.
QString WithUnit(QString text, int position, char16_t unit) {
    text.insert(position, QChar(unit));
    return text;
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void windowAsDesigned();
    void controls_data();
    void controls();
    void keypad_data();
    void keypad();
    void keypadLeavesSelectionInText();
    void keypadGivesFocusBackForEnter();
    void enterKey_data();
    void enterKey();
    void messageBox_data();
    void messageBox();
    void checkLeavesEntryAlone_data();
    void checkLeavesEntryAlone();
    void boxBlocksTheWindow();
    void entryFiltersNothing();
    void fullEntryGivesOneBox();
    void screenReaderNames();
    void keyClosesBox_data();
    void keyClosesBox();
};

// The entry line is drawn on the button colour, not on a white base, and its text uses the
// window's text colour.
void MainWindowTest::windowAsDesigned() {
    TForm1 form;
    QVERIFY(ShowAndActivate(form));
    QCOMPARE(form.objectName(), QStringLiteral("Form1"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Lirn - tilsyn av skriveregler"));
    QCOMPARE(form.size(), QSize(851, 65));
    QCOMPARE(form.pos(), QPoint(0, 0));
    QVERIFY(form.isWindow());
    QVERIFY(form.minimumSize() != form.maximumSize());  // sizeable
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(!(flags & Qt::FramelessWindowHint));
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowMaximizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    // Once the window is active the entry line holds the focus, so typing goes there first.
    QCOMPARE(QApplication::focusWidget(), Entry(form));

    const QPalette& palette = form.palette();
    QCOMPARE(palette.color(QPalette::Window), palette.color(QPalette::Button));
    const QPalette& entry = Entry(form)->palette();
    QCOMPARE(entry.color(QPalette::Base), palette.color(QPalette::Button));
    QCOMPARE(entry.color(QPalette::Text), palette.color(QPalette::WindowText));

    const QFontInfo font(form.font());
    // Family and point size are checked only where the Tahoma font file is present; the 11-pixel
    // size is checked on every system.
    if (QFile::exists(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"))) {
        QCOMPARE(font.family(), QStringLiteral("Tahoma"));
        QCOMPARE(form.font().pointSize(), 8);
    }
    QCOMPARE(font.pixelSize(), 11);
}

void MainWindowTest::controls_data() {
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<int>("tabPosition");
    // name, class, caption, left, top, width, height, tab order
    const struct {
        const char* name;
        const char* className;
        const char16_t* caption;
        QRect geometry;
        int tab;
    } rows[] = {
        {"Edit1", "QLineEdit", u"", {8, 8, 835, 21}, 0},
        {"Button1", "QPushButton", u"Tilse skriveregler", {654, 36, 149, 21}, 1},
        {"Button2", "QPushButton", u"+", {8, 36, 26, 21}, 2},
        {"Button3", "QPushButton", u"-", {40, 36, 26, 21}, 3},
        {"Button4", "QPushButton", u"\u00B7", {72, 36, 26, 21}, 4},
        {"Button5", "QPushButton", u":", {104, 36, 26, 21}, 5},
        {"Button6", "QPushButton", u"/", {137, 36, 26, 21}, 6},
        {"Button7", "QPushButton", u"\\", {169, 36, 26, 21}, 7},
        {"Button8", "QPushButton", u"=", {201, 36, 26, 21}, 8},
        {"Button19", "QPushButton", u"0", {234, 36, 26, 21}, 19},
        {"Button9", "QPushButton", u"1", {266, 36, 26, 21}, 9},
        {"Button10", "QPushButton", u"2", {298, 36, 26, 21}, 10},
        {"Button11", "QPushButton", u"3", {331, 36, 26, 21}, 11},
        {"Button12", "QPushButton", u"4", {363, 36, 26, 21}, 12},
        {"Button13", "QPushButton", u"5", {395, 36, 26, 21}, 13},
        {"Button14", "QPushButton", u"6", {428, 36, 26, 21}, 14},
        {"Button15", "QPushButton", u"7", {460, 36, 26, 21}, 15},
        {"Button16", "QPushButton", u"8", {492, 36, 26, 21}, 16},
        {"Button17", "QPushButton", u"9", {525, 36, 26, 21}, 17},
        {"Button18", "QPushButton", u".", {557, 36, 26, 21}, 18},
        {"Button21", "QPushButton", u"(", {589, 36, 26, 21}, 21},
        {"Button22", "QPushButton", u")", {622, 36, 26, 21}, 22},
        {"Button20", "QPushButton", u"Om", {809, 36, 34, 21}, 20},
    };
    // Tab positions follow the button numbers, not left-to-right order. "0" is Button19: it sits
    // between "=" and "1" yet is reached after "." at 18. "Om", at the far right, comes at 20,
    // before "(" and ")". One Tab from the entry reaches the check button.
    for (const auto& row : rows) {
        QTest::newRow(row.name) << QString::fromLatin1(row.className) << QString::fromUtf16(row.caption)
                                << row.geometry << row.tab;
    }
}

// Each control: a direct child with its class, caption, place and the form's font;
// Tab pressed tabPosition times from the entry line lands on it.
void MainWindowTest::controls() {
    QFETCH(QString, className);
    QFETCH(QString, caption);
    QFETCH(QRect, geometry);
    QFETCH(int, tabPosition);
    TForm1 form;
    QVERIFY(ShowAndActivate(form));
    // The row's tag is the control's object name.
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    auto* control = form.findChild<QWidget*>(name);
    QVERIFY(control);
    // Every control is a direct child of the form, with no layout widget or group box between
    // them.
    QCOMPARE(control->parentWidget(), &form);
    QCOMPARE(QString::fromLatin1(control->metaObject()->className()), className);
    QCOMPARE(control->geometry(), geometry);
    QCOMPARE(control->font(), form.font());
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        QCOMPARE(button->text(), caption);
        QVERIFY(!button->isDefault());
        QVERIFY(!button->autoDefault());
    } else {
        QCOMPARE(qobject_cast<QLineEdit*>(control)->text(), caption);
    }

    // Each row starts from the entry line and sends each Tab to whatever holds the focus at that
    // moment, so tabPosition counts steps in the tab chain; 0 is the entry itself.
    Entry(form)->setFocus();
    for (int i = 0; i < tabPosition; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), control);
}

// Each key's character and the name a screen reader gives it; a digit is named by the digit
// itself.
void MainWindowTest::keypad_data() {
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("spokenName");
    const struct {
        const char* name;
        const char16_t* character;
        const char16_t* spoken;
    } rows[] = {
        {"Button2", u"+", u"pluss"},
        {"Button3", u"-", u"minus"},
        {"Button4", u"\u00B7", u"gangetegn"},
        {"Button5", u":", u"delingstegn"},
        {"Button6", u"/", u"opphøying"},
        {"Button7", u"\\", u"omvendt opphøying"},
        {"Button8", u"=", u"likhetstegn"},
        {"Button19", u"0", u"0"},
        {"Button9", u"1", u"1"},
        {"Button10", u"2", u"2"},
        {"Button11", u"3", u"3"},
        {"Button12", u"4", u"4"},
        {"Button13", u"5", u"5"},
        {"Button14", u"6", u"6"},
        {"Button15", u"7", u"7"},
        {"Button16", u"8", u"8"},
        {"Button17", u"9", u"9"},
        {"Button18", u".", u"desimaltegn"},
        {"Button21", u"(", u"venstreparentes"},
        {"Button22", u")", u"høyreparentes"},
    };
    for (const auto& row : rows) {
        QTest::newRow(row.name) << QString::fromUtf16(row.character) << QString::fromUtf16(row.spoken);
    }
}

// A key appends its character at the end though the caret stands in the middle,
// and gives the entry line the focus with the caret at the end.
void MainWindowTest::keypad() {
    QFETCH(QString, character);
    QFETCH(QString, spokenName);
    TForm1 form;
    QVERIFY(ShowAndActivate(form));
    QLineEdit* entry = Entry(form);
    QPushButton* key = Button(form, QString::fromLatin1(QTest::currentDataTag()));
    // With the caret at 1 and the focus on "Om", an insert at the caret would give "2" + character
    // + "x=4", and a key that left the focus alone would fail the focus check.
    entry->setText(QStringLiteral("2x=4"));
    entry->setCursorPosition(1);
    Button(form, QStringLiteral("Button20"))->setFocus();

    QTest::mouseClick(key, Qt::LeftButton);

    QCOMPARE(entry->text(), QStringLiteral("2x=4") + character);
    // 5 is the length of "2x=4" plus the one appended character, so the caret ends after it.
    QCOMPARE(entry->cursorPosition(), 5);
    QVERIFY(!entry->hasSelectedText());
    QCOMPARE(QApplication::focusWidget(), entry);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(key);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), spokenName);
    // "/" and "\\" read as division to a student: their names show on hover; no other key has a tooltip.
    const bool named = character == QStringLiteral("/") || character == QStringLiteral("\\");
    // Every other key must have an empty tooltip.
    QCOMPARE(key->toolTip(), named ? spokenName : QString());
}

void MainWindowTest::keypadLeavesSelectionInText() {
    TForm1 form;
    QVERIFY(ShowAndActivate(form));
    QLineEdit* entry = Entry(form);
    entry->setText(QStringLiteral("2x=4"));
    entry->setSelection(1, 2);  // "x="

    // Typing would replace "x=" with "+"; the keypad instead appends after "4" and drops the
    // selection, leaving the caret at 5.
    QTest::mouseClick(Button(form, QStringLiteral("Button2")), Qt::LeftButton);

    QCOMPARE(entry->text(), QStringLiteral("2x=4+"));
    QVERIFY(!entry->hasSelectedText());
    QCOMPARE(entry->cursorPosition(), 5);
}

// After a keypad click the focus is back in the entry, so a bare Return reaches it and checks
// "2x=4+", which ends on "+".
void MainWindowTest::keypadGivesFocusBackForEnter() {
    TForm1 form;
    QVERIFY(ShowAndActivate(form));
    Entry(form)->setText(QStringLiteral("2x=4"));
    Button(form, QStringLiteral("Button20"))->setFocus();
    QTest::mouseClick(Button(form, QStringLiteral("Button2")), Qt::LeftButton);

    BoxWatcher watcher;
    // A null widget makes QTest send the key to the widget that has the focus, as a real key press
    // would go.
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return);
    QTest::qWait(50);

    QCOMPARE(watcher.seen.size(), 1);
    QCOMPARE(watcher.seen[0].text, kLastInHalf);
}

// Rows give the control that holds the focus, the key and its modifiers, how many boxes must
// appear, and the entry text afterwards. "2·(x+3)=10" checks as right, so every box must show
// kRight.
void MainWindowTest::enterKey_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("boxes");
    QTest::addColumn<QString>("textAfter");
    const QString entry = QStringLiteral("2·(x+3)=10");
    const auto row = [&](const char* tag, const char* focus, Qt::Key key, Qt::KeyboardModifiers modifiers, int boxes,
                         const QString& textAfter) {
        QTest::newRow(tag) << QString::fromLatin1(focus) << int(key) << int(modifiers) << boxes << textAfter;
    };
    row("Return", "Edit1", Qt::Key_Return, Qt::NoModifier, 1, entry);
    row("Shift+Return", "Edit1", Qt::Key_Return, Qt::ShiftModifier, 1, entry);
    row("Ctrl+Return", "Edit1", Qt::Key_Return, Qt::ControlModifier, 1, entry);
    row("keypad Enter", "Edit1", Qt::Key_Enter, Qt::KeypadModifier, 1, entry);
    row("Return on Button1", "Button1", Qt::Key_Return, Qt::NoModifier, 1, entry);
    row("Return on the + key", "Button2", Qt::Key_Return, Qt::NoModifier, 1, entry);
    // A letter opens no box and is typed into the entry, which shows that keys still reach the
    // focused control.
    row("a letter", "Edit1", Qt::Key_A, Qt::NoModifier, 0, entry + u'a');
}

// Enter with any modifiers gives exactly one check, and the key goes on to the focused control.
void MainWindowTest::enterKey() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, boxes);
    QFETCH(QString, textAfter);
    TForm1 form;
    QVERIFY(ShowAndActivate(form));
    QLineEdit* entry = Entry(form);
    entry->setText(QStringLiteral("2·(x+3)=10"));
    // The focus goes to the row's control, and after the check it must be back on that same
    // control.
    QWidget* focused = form.findChild<QWidget*>(focus);
    focused->setFocus();
    // Counts the line edit's own returnPressed, which is compared below only when the entry held
    // the focus.
    QSignalSpy returnPressed(entry, &QLineEdit::returnPressed);

    BoxWatcher watcher;
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTest::qWait(50);  // time for a second box, if one were coming

    // The count must match exactly, so a Return handled by both the form and the focused control,
    // giving two boxes, fails.
    QCOMPARE(watcher.seen.size(), boxes);
    for (const SeenBox& box : watcher.seen) {
        QCOMPARE(box.title, QStringLiteral("Feilmelding"));
        QCOMPARE(box.text, kRight);
    }
    QCOMPARE(entry->text(), textAfter);
    QCOMPARE(form.focusWidget(), focused);
    if (focused == entry) QCOMPARE(returnPressed.size(), boxes);  // the line edit saw the key too
}

// Each entry text with the message its check must show. The empty entry gets the first rule's
// message, and a typed letter or any of the odd code units gets kOnlySigns.
void MainWindowTest::messageBox_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << QString() << kOneEquals;
    QTest::newRow("right") << QStringLiteral("2·(x+3)=10") << kRight;
    QTest::newRow("backquotes") << QStringLiteral("(2x=4")
                                << Message(lirn::messages::kR5);
    QTest::newRow("typed letter") << QStringLiteral("x=2a") << kOnlySigns;
    // Code units a lossy conversion would drop or change before the checker saw them.
    QTest::newRow("lone surrogate") << WithUnit(QStringLiteral("x=2"), 3, 0xD800) << kOnlySigns;
    QTest::newRow("byte order mark") << WithUnit(QStringLiteral("x=2"), 0, 0xFEFF) << kOnlySigns;
    QTest::newRow("NUL") << WithUnit(QStringLiteral("x=2"), 3, 0x0000) << kOnlySigns;
}

// A click on the check button gives one modal box: caption, message as it stands, OK only, no icon.
void MainWindowTest::messageBox() {
    QFETCH(QString, entry);
    QFETCH(QString, message);
    TForm1 form;
    QVERIFY(ShowAndActivate(form));
    Entry(form)->setText(entry);

    BoxWatcher watcher;
    QTest::mouseClick(Button(form, QStringLiteral("Button1")), Qt::LeftButton);
    QTest::qWait(50);

    QCOMPARE(watcher.seen.size(), 1);
    const SeenBox& box = watcher.seen[0];
    QCOMPARE(box.title, QStringLiteral("Feilmelding"));
    QCOMPARE(box.text, message);
    // PlainText shows the message's characters as they are, with none taken as markup.
    QCOMPARE(box.textFormat, Qt::PlainText);
    QCOMPARE(box.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QVERIFY(!box.hasIconPixmap);
    // ApplicationModal blocks every window of the program, which boxBlocksTheWindow confirms with
    // input sent through the window system.
    QCOMPARE(box.modality, Qt::ApplicationModal);
}

// Each row runs once for a click on the check button and once for Return in the entry.
void MainWindowTest::checkLeavesEntryAlone_data() {
    QTest::addColumn<bool>("byEnter");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");  // 0: the caret alone at start
    for (const bool byEnter : {false, true}) {
        const char* how = byEnter ? "Enter" : "click";
        QTest::addRow("%s, caret", how) << byEnter << 3 << 0;
        QTest::addRow("%s, selection", how) << byEnter << 1 << 4;
        // A negative length selects backwards, from 7 down to 2, which leaves the caret at the
        // left end; the check must keep both the selection and that caret side.
        QTest::addRow("%s, selection backwards", how) << byEnter << 7 << -5;
    }
}

// After a check the entry's text, selection and caret are what they were.
void MainWindowTest::checkLeavesEntryAlone() {
    QFETCH(bool, byEnter);
    QFETCH(int, start);
    QFETCH(int, length);
    TForm1 form;
    QVERIFY(ShowAndActivate(form));
    QLineEdit* entry = Entry(form);
    entry->setText(QStringLiteral("2·(x+3)=10"));
    if (length == 0) {
        entry->setCursorPosition(start);
    } else {
        entry->setSelection(start, length);
    }
    // The state is read back after it is set, so the comparisons below do not depend on how
    // QLineEdit places the caret.
    const QString selected = entry->selectedText();
    const int selectionStart = entry->selectionStart();
    const int caret = entry->cursorPosition();

    BoxWatcher watcher;
    if (byEnter) {
        // Return goes straight to the entry, which holds the focus after activation.
        QTest::keyClick(entry, Qt::Key_Return);
    } else {
        QTest::mouseClick(Button(form, QStringLiteral("Button1")), Qt::LeftButton);
    }
    QTest::qWait(50);

    QCOMPARE(watcher.seen.size(), 1);
    QCOMPARE(entry->text(), QStringLiteral("2·(x+3)=10"));
    QCOMPARE(entry->selectedText(), selected);
    QCOMPARE(entry->selectionStart(), selectionStart);
    QCOMPARE(entry->cursorPosition(), caret);
    // The focus must stay in the entry, not move to the check button that was just clicked.
    QCOMPARE(form.focusWidget(), entry);
}

// While the box is open, clicks and keys for the main window go nowhere. They are sent
// through the window system, as a user's are; sent to a widget directly, they would pass.
void MainWindowTest::boxBlocksTheWindow() {
    TForm1 form;
    QVERIFY(ShowAndActivate(form));
    QLineEdit* entry = Entry(form);
    entry->setText(QStringLiteral("2x=4"));
    QPushButton* plus = Button(form, QStringLiteral("Button2"));
    // The click goes to the window handle at the centre of the "+" key, and the key press goes to
    // the window, so Qt's modal blocking applies to both.
    const auto userInput = [&] {
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, plus->mapTo(&form, plus->rect().center()));
        QTest::keyClick(form.windowHandle(), Qt::Key_A);
    };
    // With no box open, the same input works: "+" is appended, the focus returns to the entry, and
    // "a" is typed there, giving "2x=4+a".
    userInput();
    QCOMPARE(entry->text(), QStringLiteral("2x=4+a"));

    bool modalSeen = false;
    BoxWatcher watcher([&](QMessageBox& box) {
        // Recorded inside the callback, while the box is open: at that moment the box must be the
        // active modal widget.
        modalSeen = QApplication::activeModalWidget() == &box;
        userInput();
    });
    QTest::mouseClick(Button(form, QStringLiteral("Button1")), Qt::LeftButton);
    QTest::qWait(50);

    QCOMPARE(watcher.seen.size(), 1);
    QVERIFY(modalSeen);
    // The text is unchanged, so neither the click nor the key reached the window while the box was
    // open.
    QCOMPARE(entry->text(), QStringLiteral("2x=4+a"));
}

// Letters go in as typed, and the entry keeps Qt's 32,767-character limit.
void MainWindowTest::entryFiltersNothing() {
    TForm1 form;
    QVERIFY(ShowAndActivate(form));
    QLineEdit* entry = Entry(form);
    // The letter Æ, the spaces and ";" go in unchanged, since there is no validator or input mask
    // to refuse them.
    QTest::keyClicks(entry, QStringLiteral("Æx = y;"));
    QCOMPARE(entry->text(), QStringLiteral("Æx = y;"));
    // 32767 is QLineEdit's default maximum length.
    QCOMPARE(entry->maxLength(), 32767);
    QVERIFY(!entry->validator());
    QVERIFY(entry->inputMask().isEmpty());
}

// The longest entry the line holds, pasted in: one box with the checker's message.
void MainWindowTest::fullEntryGivesOneBox() {
    // An entry of exactly 32,767 units from Nested, which the box below must report as right. It
    // goes in by clipboard and Ctrl+V, the path a user's paste takes.
    const std::u16string nested = lirn::families::Nested(32767);
    const QString longest = QString::fromUtf16(nested.data(), static_cast<qsizetype>(nested.size()));
    QCOMPARE(longest.size(), 32767);
    TForm1 form;
    QVERIFY(ShowAndActivate(form));
    QLineEdit* entry = Entry(form);
    QApplication::clipboard()->setText(longest);
    entry->setFocus();
    QTest::keyClick(entry, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(entry->text(), longest);

    BoxWatcher watcher;
    QTest::mouseClick(Button(form, QStringLiteral("Button1")), Qt::LeftButton);
    QTest::qWait(50);
    QCOMPARE(watcher.seen.size(), 1);
    QCOMPARE(watcher.seen[0].text, kRight);

    // One more character than the line holds is cut off, not passed on.
    QApplication::clipboard()->setText(longest + QStringLiteral("+"));
    // Selecting all first makes the paste replace the text. The 32,768 pasted units are cut back
    // to the maximum, which leaves the same text as before.
    entry->selectAll();
    QTest::keyClick(entry, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(entry->text(), longest);
}

// What a screen reader says for the window and the entry line, which has no label beside it.
void MainWindowTest::screenReaderNames() {
    // The form is never shown; the accessible role and names come from the widgets alone.
    TForm1 form;
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&form);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Lirn - tilsyn av skriveregler"));
    QAccessibleInterface* entry = QAccessible::queryAccessibleInterface(Entry(form));
    QCOMPARE(entry->role(), QAccessible::EditableText);
    // The entry's name is set on it directly, and its description stays empty.
    QCOMPARE(entry->text(QAccessible::Name), QStringLiteral("Likning"));
    QCOMPARE(entry->text(QAccessible::Description), QString());
}

// Return, keypad Enter and Escape must each close the check's box from the keyboard.
void MainWindowTest::keyClosesBox_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
}

// From the keyboard alone: Enter in the entry line opens the box, the key goes to the
// box's focused control and closes it, and the keyboard is back in the entry line.
void MainWindowTest::keyClosesBox() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    TForm1 form;
    QVERIFY(ShowAndActivate(form));
    QLineEdit* entry = Entry(form);
    // Typed to the focused widget, which is the entry line once the window is active.
    QTest::keyClicks(static_cast<QWidget*>(nullptr), QStringLiteral("2x=4"));

    bool focusInBox = false;
    BoxWatcher watcher([&](QMessageBox& box) {
        // The box shows before the window system makes it active.
        focusInBox = QTest::qWaitFor([&] {
            return QApplication::focusWidget() && QApplication::focusWidget()->window() == &box;
        });
        // The key is sent only once the box holds the focus, so it reaches the box's control and
        // not the main window.
        if (focusInBox) QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    });
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return);
    QTest::qWait(50);  // time for a second box, if the key opened one

    // Only one box may appear: the closing key must not reach the entry as a fresh Return that
    // starts a second check.
    QCOMPARE(watcher.seen.size(), 1);
    QVERIFY(focusInBox);
    // The flag must be false, meaning the key itself closed the box and the watcher did not.
    QVERIFY(!watcher.seen[0].closedByWatcher);
    QCOMPARE(entry->text(), QStringLiteral("2x=4"));
    QCOMPARE(QApplication::activeWindow(), &form);
    QCOMPARE(QApplication::focusWidget(), entry);
}

LIRN_WINDOW_TEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
