// The marks a failing check leaves in the entry line: a red wavy underline under the
// marked characters, the message and its help as tooltip, message, places and help for
// screen readers; the notes a right entry gets; the suggestion, safe or unsure.
#include <QAccessible>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QStringList>
#include <QtMath>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "Unit1.h"
#include "lirn/check_run.h"
#include "marked_line_edit.h"
#include "form_access.h"
#include "window_test_support.h"

using lirn::MarkedLineEdit;
using lirn::TForm1;

namespace {

// Checks what the form's entry line holds, as a click on the check button does; one box.
bool CheckEntry(TForm1& form) {
    BoxWatcher watcher;
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
    return watcher.seen.size() == 1;
}

// What the line says of a finding after its message, a line each in the tooltip: the
// explanation, the hint, the notes and, with a mend, the suggestion and its key; an unsure
// one says to check it.
QStringList HelpOf(const lirn::Finding& finding) {
    QStringList help;
    if (!finding.explanation.empty()) help.append(Message(finding.explanation));
    if (!finding.hint.empty()) help.append(Message(finding.hint));
    for (const std::u16string& note : finding.notes) help.append(Message(note));
    if (finding.mend) {
        help.append(finding.mend->applicability == lirn::Applicability::Unsure
                        ? QStringLiteral("Forslag: %1 – sjekk at det var dette du mente (Ctrl+.)").arg(Message(finding.mend->entry))
                        : QStringLiteral("Forslag: %1 (Ctrl+.)").arg(Message(finding.mend->entry)));
    }
    return help;
}

QString ToolTipOf(const lirn::Finding& finding) {
    return (QStringList{Message(finding.message)} + HelpOf(finding)).join(u'\n');
}

bool Reddish(QRgb pixel) { return qRed(pixel) - std::max(qGreen(pixel), qBlue(pixel)) > 60; }

// The columns of the widget as painted now that hold a red pixel, and the rows.
struct RedPixels {
    QList<int> columns;
    int top = -1;
    int bottom = -1;
};

RedPixels FindRed(QWidget* widget) {
    const QImage image = widget->grab().toImage();
    RedPixels red;
    for (int x = 0; x < image.width(); ++x) {
        bool any = false;
        for (int y = 0; y < image.height(); ++y) {
            if (!Reddish(image.pixel(x, y))) continue;
            any = true;
            red.top = red.top < 0 ? y : std::min(red.top, y);
            red.bottom = std::max(red.bottom, y);
        }
        if (any) red.columns.append(x);
    }
    return red;
}

QList<int> Columns(const QRect& rect) {
    QList<int> columns;
    for (int x = rect.left(); x <= rect.right(); ++x) columns.append(x);
    return columns;
}

// The columns from the first to the last that Qt itself paints as selected for
// characters [start, start + length): where the selection colour fills a few rows.
QList<int> SelectedColumns(QLineEdit* entry, int start, int length) {
    entry->setSelection(start, length);
    const QImage image = entry->grab().toImage();
    const QRgb highlight = entry->palette().color(QPalette::Highlight).rgb();
    QRect selected;
    for (int x = 0; x < image.width(); ++x) {
        int rows = 0;
        for (int y = 0; y < image.height(); ++y) rows += image.pixel(x, y) == highlight;
        if (rows >= 3) selected |= QRect(x, 0, 1, 1);
    }
    return Columns(selected);
}

// "2·((x+1+1…+1+10))=5", as long as asked (an even length), its doubled parentheses at both ends.
QString LongDoubledParens(int length) {
    QString text = QStringLiteral("2·((x");
    while (text.size() + 2 + 3 + 4 <= length) text += QStringLiteral("+1");
    return text + QStringLiteral("+10))=5");
}

}  // namespace

class MainWindowMarksTest : public QObject {
    Q_OBJECT

private slots:
    void underlineUnderMarkedCharacters();
    void editClearsMarks_data();
    void editClearsMarks();
    void noMarksWithoutPlaces_data();
    void noMarksWithoutPlaces();
    void longEntryShowsMarksInView();
    void wavesWhereQtShowsTheCharacters_data();
    void wavesWhereQtShowsTheCharacters();
    void descriptionAndToolTip_data();
    void descriptionAndToolTip();
    void marksBelongToTheCheckedText();
    void suggestionFromMenuAndKey();
    void noSuggestionWithoutMend();
    void notesShow_data();
    void notesShow();
    void mendByApplicability_data();
    void mendByApplicability();
    void everyRuleMarksItsExample_data();
    void everyRuleMarksItsExample();
};

// "x=(5)": one wave from the left edge of "(" to the right edge of ")", red there and nowhere else.
void MainWindowMarksTest::underlineUnderMarkedCharacters() {
    TForm1 form;
    QVERIFY(ShowAndActivate(form));
    MarkedLineEdit* entry = Entry(form);
    QVERIFY(entry);
    entry->setText(QStringLiteral("x=(5)"));
    QVERIFY(CheckEntry(form));

    const RedPixels red = FindRed(entry);
    const QList<QRect> rects = entry->MarkRects();
    QCOMPARE(rects.size(), 1);
    const QRect wave = rects[0];
    const QFontMetricsF metrics(entry->font());
    // Every pixel column "(5)" touches; the text starts on a whole pixel.
    QCOMPARE(wave.width(), qCeil(metrics.horizontalAdvance(QStringLiteral("x=(5)"))) -
                               qFloor(metrics.horizontalAdvance(QStringLiteral("x="))));
    QCOMPARE(red.columns, Columns(wave));
    QCOMPARE(red.top, wave.top());
    QCOMPARE(red.bottom, wave.bottom());
    QVERIFY(wave.bottom() < entry->height() - 1);  // inside the frame

    // Where Qt paints "(5)" when it is selected; a selection leaves the marks alone.
    QCOMPARE(SelectedColumns(entry, 2, 3), Columns(wave));
    QCOMPARE(entry->MarkRects(), rects);
    // Below the letters: the wave starts one row below the baseline, the row under
    // the lowest ink of "x", which stands on it.
    const QImage image = entry->grab().toImage();
    const int xLeft = wave.left() - qFloor(metrics.horizontalAdvance(QStringLiteral("x=")));
    int lowestInk = -1;
    for (int x = xLeft; x < xLeft + qCeil(metrics.horizontalAdvance(u'x')); ++x) {
        for (int y = 0; y <= wave.bottom(); ++y) {
            if (qGray(image.pixel(x, y)) < 128) lowestInk = std::max(lowestInk, y);
        }
    }
    QCOMPARE(wave.top(), lowestInk + 2);
}

enum Edit { kTyping, kKeypad, kPaste, kSetText, kHome, kSelectAll };

void MainWindowMarksTest::editClearsMarks_data() {
    QTest::addColumn<int>("edit");
    QTest::addColumn<bool>("cleared");
    QTest::newRow("typing") << int(kTyping) << true;
    QTest::newRow("keypad") << int(kKeypad) << true;
    QTest::newRow("paste") << int(kPaste) << true;
    QTest::newRow("setText") << int(kSetText) << true;
    QTest::newRow("caret to the start") << int(kHome) << false;
    QTest::newRow("select all") << int(kSelectAll) << false;
}

// Any change of the text takes the marks, tooltip and description away; a move of the caret does not.
void MainWindowMarksTest::editClearsMarks() {
    QFETCH(int, edit);
    QFETCH(bool, cleared);
    TForm1 form;
    QVERIFY(ShowAndActivate(form));
    MarkedLineEdit* entry = Entry(form);
    entry->setText(QStringLiteral("2·((x+1))=5"));
    QVERIFY(CheckEntry(form));
    const QList<QRect> marked = entry->MarkRects();
    QCOMPARE(marked.size(), 2);

    switch (edit) {
        case kTyping:
            QTest::keyClick(entry, Qt::Key_1);
            break;
        case kKeypad:
            QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Button13")), Qt::LeftButton);
            break;
        case kPaste:
            QApplication::clipboard()->setText(QStringLiteral("1"));
            QTest::keyClick(entry, Qt::Key_V, Qt::ControlModifier);
            break;
        case kSetText:
            entry->setText(QStringLiteral("2·((x+1))=6"));
            break;
        case kHome:
            QTest::keyClick(entry, Qt::Key_Home);
            break;
        default:
            entry->selectAll();
            break;
    }

    if (cleared) {
        QVERIFY(entry->MarkRects().isEmpty());
        QVERIFY(FindRed(entry).columns.isEmpty());
        QCOMPARE(entry->toolTip(), QString());
        QCOMPARE(Description(entry), QString());
    } else {
        QCOMPARE(entry->text(), QStringLiteral("2·((x+1))=5"));
        QCOMPARE(FindRed(entry).columns, Columns(marked[0]) + Columns(marked[1]));
        QCOMPARE(entry->MarkRects(), marked);
        QCOMPARE(entry->toolTip().section(u'\n', 0, 0), Message(lirn::messages::kR20));
    }
}

void MainWindowMarksTest::noMarksWithoutPlaces_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("explanation");
    QTest::newRow("right") << QStringLiteral("2·(x+3)=10") << Message(lirn::messages::kVerdict) << QString();
    // A rule about the whole entry has nothing to point at.
    for (const lirn::RuleInfo& rule : lirn::RuleCatalogue()) {
        if (rule.id == "R3") {
            QTest::newRow("R3") << Message(rule.failing) << Message(lirn::messages::kR3)
                                << QStringLiteral("Likningen må ha minst ett tall skrevet med sifre, for eksempel 5 "
                                                  "eller 0.5.");
        }
    }
}

// A right entry with nothing to note leaves the line as it was: no wave, no tooltip, no
// description. A rule without places draws no wave, and its help shows all the same.
void MainWindowMarksTest::noMarksWithoutPlaces() {
    QFETCH(QString, entry);
    QFETCH(QString, message);
    QFETCH(QString, explanation);
    TForm1 form;
    QVERIFY(ShowAndActivate(form));
    MarkedLineEdit* line = Entry(form);
    line->setText(entry);
    BoxWatcher watcher;
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
    QCOMPARE(watcher.seen.size(), 1);
    QCOMPARE(watcher.seen[0].text, message);

    QVERIFY(line->MarkRects().isEmpty());
    QVERIFY(FindRed(line).columns.isEmpty());
    if (explanation.isEmpty()) {
        QCOMPARE(line->toolTip(), QString());
        QCOMPARE(Description(line), QString());
        return;
    }
    const lirn::Finding finding = lirn::Check(ToView(entry));
    QCOMPARE(line->toolTip(), ToolTipOf(finding));
    QCOMPARE(line->toolTip().section(u'\n', 0, 1), message + u'\n' + explanation);
    QCOMPARE(Description(line), (QStringList{message} + HelpOf(finding)).join(u' '));
    QTest::keyClick(line, Qt::Key_Backspace);
    QCOMPARE(line->toolTip(), QString());
    QCOMPARE(Description(line), QString());
}

// 300 characters, the caret at the end: only the doubled parentheses near the end show;
// Home scrolls the line back, and the ones at the start show instead.
void MainWindowMarksTest::longEntryShowsMarksInView() {
    TForm1 form;
    QVERIFY(ShowAndActivate(form));
    MarkedLineEdit* entry = Entry(form);
    const QString text = LongDoubledParens(300);
    QCOMPARE(text.size(), 300);
    entry->setText(text);
    QCOMPARE(entry->cursorPosition(), 300);
    QVERIFY(CheckEntry(form));

    RedPixels red = FindRed(entry);  // painting scrolls the line to the caret
    QList<QRect> rects = entry->MarkRects();
    QCOMPARE(rects.size(), 1);
    QCOMPARE(red.columns, Columns(rects[0]));
    const int closing = int(text.lastIndexOf(QStringLiteral("))")));
    QCOMPARE(SelectedColumns(entry, closing, 2), Columns(rects[0]));  // the caret stays in view
    QVERIFY(rects[0].left() > entry->width() / 2);

    QTest::keyClick(entry, Qt::Key_Home);
    red = FindRed(entry);
    rects = entry->MarkRects();
    QCOMPARE(rects.size(), 1);
    QCOMPARE(red.columns, Columns(rects[0]));
    QCOMPARE(SelectedColumns(entry, 2, 2), Columns(rects[0]));
    QVERIFY(rects[0].right() < entry->width() / 2);
}

void MainWindowMarksTest::wavesWhereQtShowsTheCharacters_data() {
    QTest::addColumn<QString>("entry");
    // Hebrew shows right to left and takes the "=" between and after its letters with
    // it; the second marked "=" has the "2" beside it in the logical order, not on screen.
    QTest::newRow("right to left") << QStringLiteral("x=\u05D0=\u05D1=2");
    // Each marked with the "a" after it, which must not move.
    QTest::newRow("tab") << QStringLiteral("x=\t2+a");
    QTest::newRow("control character") << QStringLiteral("x=\u00012+a");  // shows as a blank
    QTest::newRow("object replacement") << QStringLiteral("x\uFFFC=2+a");  // shows as a blank
    QTest::newRow("surrogate pair") << QStringLiteral("x\U0001F600=2+a");
}

// Each wave covers the columns Qt itself paints when the marked stretch is selected.
void MainWindowMarksTest::wavesWhereQtShowsTheCharacters() {
    QFETCH(QString, entry);
    const lirn::Finding finding = lirn::Check(ToView(entry));
    QCOMPARE(finding.marks.size(), 2u);
    TForm1 form;
    QVERIFY(ShowAndActivate(form));
    MarkedLineEdit* line = Entry(form);
    line->setText(entry);
    QVERIFY(CheckEntry(form));

    const RedPixels red = FindRed(line);
    const QList<QRect> rects = line->MarkRects();  // from left to right on screen
    QCOMPARE(rects.size(), 2);
    QCOMPARE(red.columns, Columns(rects[0]) + Columns(rects[1]));
    QList<QList<int>> selected;
    for (const lirn::Mark& mark : finding.marks) {
        selected.append(SelectedColumns(line, int(mark.first) - 1, int(mark.last - mark.first + 1)));
    }
    std::sort(selected.begin(), selected.end());
    QCOMPARE(selected, (QList<QList<int>>{Columns(rects[0]), Columns(rects[1])}));
}

void MainWindowMarksTest::descriptionAndToolTip_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("places");
    QTest::addColumn<QString>("explanation");
    namespace msg = lirn::messages;
    const QString permitted = QStringLiteral(
        "Likningen har et tegn som ikke kan brukes i Lirn: bare x, sifrene 0–9, punktum og + - · : / \\ = ( ) er lov.");
    QTest::newRow("one stretch") << QStringLiteral("x=(5)") << Message(msg::kR17) << QStringLiteral("Tegn 3–5.")
                                 << QStringLiteral("Et tall eller x alene skal ikke stå i parentes: parentesene trengs "
                                                   "ikke.");
    QTest::newRow("one character") << QStringLiteral("x=2a") << Message(msg::kR4) << QStringLiteral("Tegn 4.")
                                   << permitted;
    QTest::newRow("two stretches") << QStringLiteral("2·((x+1))=5") << Message(msg::kR20)
                                   << QStringLiteral("Tegn 3–4 og 8–9.")
                                   << QStringLiteral("To parentespar står rundt det samme: ett par er nok.");
    QTest::newRow("three characters") << QStringLiteral("x=2a+3b+4c") << Message(msg::kR4)
                                      << QStringLiteral("Tegn 4, 7 og 10.") << permitted;
    // U+1F600 is two code units and one character on screen.
    QTest::newRow("surrogate pair") << QStringLiteral("x\U0001F600=2a") << Message(msg::kR4)
                                    << QStringLiteral("Tegn 2 og 5.") << permitted;
}

// While marks show, the tooltip is the message over its explanation, the hint and any
// suggestion, and the description says message, places and the rest; the text,
// selection and caret stay as they were. An edit takes both away.
void MainWindowMarksTest::descriptionAndToolTip() {
    QFETCH(QString, entry);
    QFETCH(QString, message);
    QFETCH(QString, places);
    QFETCH(QString, explanation);
    TForm1 form;
    QVERIFY(ShowAndActivate(form));
    MarkedLineEdit* line = Entry(form);
    line->setText(entry);
    line->setSelection(int(entry.size()), -2);
    QCOMPARE(line->toolTip(), QString());
    QCOMPARE(Description(line), QString());

    const lirn::Finding finding = lirn::Check(ToView(entry));
    const QString hint = Message(finding.hint);
    QVERIFY(!hint.isEmpty());
    QVERIFY(CheckEntry(form));
    QCOMPARE(line->toolTip(), ToolTipOf(finding));
    QVERIFY(line->toolTip().startsWith(message + u'\n' + explanation + u'\n' + hint));
    QCOMPARE(Description(line), (QStringList{message, places} + HelpOf(finding)).join(u' '));
    QVERIFY(Description(line).startsWith(message + u' ' + places + u' ' + explanation + u' ' + hint));
    QCOMPARE(line->text(), entry);
    QCOMPARE(line->selectionStart(), int(entry.size()) - 2);
    QCOMPARE(line->selectedText(), entry.right(2));
    QCOMPARE(line->cursorPosition(), int(entry.size()) - 2);

    QTest::keyClick(line, Qt::Key_Backspace);
    QCOMPARE(line->toolTip(), QString());
    QCOMPARE(Description(line), QString());
}

// Text that changes while the box is open is not the text the marks were found in.
void MainWindowMarksTest::marksBelongToTheCheckedText() {
    TForm1 form;
    QVERIFY(ShowAndActivate(form));
    MarkedLineEdit* entry = Entry(form);
    entry->setText(QStringLiteral("x=(5)"));
    BoxWatcher watcher([&](QMessageBox&) { entry->setText(QStringLiteral("x=(55)")); });
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
    QCOMPARE(watcher.seen.size(), 1);

    QCOMPARE(entry->text(), QStringLiteral("x=(55)"));
    QVERIFY(entry->MarkRects().isEmpty());
    QCOMPARE(entry->toolTip(), QString());
}

// The mend on offer: in the tooltip, first in the context menu and on Ctrl+.; applied, it
// is one edit that undo takes back, and the marks go with the old text.
void MainWindowMarksTest::suggestionFromMenuAndKey() {
    TForm1 form;
    QVERIFY(ShowAndActivate(form));
    MarkedLineEdit* line = Entry(form);
    QVERIFY(!line->MendAction()->isEnabled());
    line->setText(QStringLiteral("12x+3=27"));
    QVERIFY(CheckEntry(form));
    QCOMPARE(line->toolTip().section(u'\n', -1), QStringLiteral("Forslag: (12·x)+3=27 (Ctrl+.)"));

    std::unique_ptr<QMenu> menu(line->CreateContextMenu());
    const QList<QAction*> actions = menu->actions();
    QCOMPARE(actions.value(0)->text(), QStringLiteral("Bruk forslaget: (12·x)+3=27"));
    QVERIFY(actions.value(1)->isSeparator());
    QCOMPARE(actions.value(0)->shortcut(), QKeySequence(QStringLiteral("Ctrl+.")));
    menu.reset();

    QVERIFY(QTest::qWaitForWindowActive(&form));  // the box hands the window back
    QCOMPARE(QApplication::focusWidget(), line);
    QTest::keyClick(line, Qt::Key_Period, Qt::ControlModifier);
    QCOMPARE(line->text(), QStringLiteral("(12·x)+3=27"));
    QVERIFY(line->MarkRects().isEmpty());
    QCOMPARE(line->toolTip(), QString());
    QVERIFY(!line->MendAction()->isEnabled());

    QTest::keyClick(line, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(line->text(), QStringLiteral("12x+3=27"));
    QTest::keyClick(line, Qt::Key_Period, Qt::ControlModifier);  // no marks now: nothing on offer
    QCOMPARE(line->text(), QStringLiteral("12x+3=27"));

    // From the menu, after checking again.
    QVERIFY(CheckEntry(form));
    menu.reset(line->CreateContextMenu());
    menu->actions().value(0)->trigger();
    QCOMPARE(line->text(), QStringLiteral("(12·x)+3=27"));
}

// A finding with no mend offers none: no line in the tooltip, nothing added to the menu.
void MainWindowMarksTest::noSuggestionWithoutMend() {
    TForm1 form;
    QVERIFY(ShowAndActivate(form));
    MarkedLineEdit* line = Entry(form);
    line->setText(QStringLiteral("x=2·:3"));
    QVERIFY(CheckEntry(form));
    QVERIFY(!line->MarkRects().isEmpty());
    QCOMPARE(line->toolTip().count(u'\n'), 2);  // message, explanation, hint
    QVERIFY(!line->toolTip().contains(QStringLiteral("Forslag")));
    std::unique_ptr<QMenu> menu(line->CreateContextMenu());
    QVERIFY(!menu->actions().contains(line->MendAction()));
    QVERIFY(!line->MendAction()->isEnabled());
}

void MainWindowMarksTest::notesShow_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("notes");
    namespace msg = lirn::messages;
    const QString power = QStringLiteral(
        "I Lirn betyr / opphøying, ikke deling: x/4 er x⁴ (x opphøyd i 4). Mente du deling, skriv x:4.");
    QTest::newRow("right, with /") << QStringLiteral("x/4=3") << Message(msg::kVerdict) << QStringList{power};
    QTest::newRow("right, with \\")
        << QStringLiteral("x\\8=2") << Message(msg::kVerdict)
        << QStringList{QStringLiteral("I Lirn betyr \\ omvendt opphøying, ikke deling: x\\8 er tallet som opphøyd i 8 "
                                      "gir x. Mente du deling, skriv x:8.")};
    QTest::newRow("failing, with /") << QStringLiteral("x/4=3+") << Message(msg::kR12) << QStringList{power};
}

// The notes show as the help does, after the hint, the verdict's too: a right x/4=3 says
// that / is a power. The box is the message alone; an edit takes the notes away.
void MainWindowMarksTest::notesShow() {
    QFETCH(QString, entry);
    QFETCH(QString, message);
    QFETCH(QStringList, notes);
    TForm1 form;
    QVERIFY(ShowAndActivate(form));
    MarkedLineEdit* line = Entry(form);
    line->setText(entry);
    BoxWatcher watcher;
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
    QCOMPARE(watcher.seen.size(), 1);
    QCOMPARE(watcher.seen[0].text, message);

    const lirn::Finding finding = lirn::Check(ToView(entry));
    const bool verdict = finding.rule.empty();
    QCOMPARE(line->MarkRects().isEmpty(), verdict);
    QCOMPARE(line->toolTip(), ToolTipOf(finding));
    QStringList lines = line->toolTip().split(u'\n');
    if (finding.mend) lines.removeLast();
    QCOMPARE(lines.mid(lines.size() - notes.size()), notes);
    if (verdict) {
        QCOMPARE(line->toolTip(), (QStringList{message} + notes).join(u'\n'));
        QCOMPARE(Description(line), (QStringList{message} + notes).join(u' '));
    } else {
        QVERIFY(Description(line).contains(u' ' + notes.join(u' ')));
    }

    QTest::keyClick(line, Qt::Key_Backspace);
    QCOMPARE(line->toolTip(), QString());
    QCOMPARE(Description(line), QString());
}

void MainWindowMarksTest::mendByApplicability_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("applicability");
    QTest::addColumn<QString>("suggestion");  // the tooltip's last line, and the description's end
    QTest::addColumn<QString>("item");        // the menu's first item
    // Both mend into 2·(x+1)=4: one pair of two goes, beyond doubt; a ")" is put where one is likely meant.
    QTest::newRow("safe") << QStringLiteral("2·((x+1))=4") << int(lirn::Applicability::Safe)
                          << QStringLiteral("Forslag: 2·(x+1)=4 (Ctrl+.)") << QStringLiteral("Bruk forslaget: 2·(x+1)=4");
    QTest::newRow("unsure") << QStringLiteral("2·(x+1=4") << int(lirn::Applicability::Unsure)
                            << QStringLiteral("Forslag: 2·(x+1)=4 – sjekk at det var dette du mente (Ctrl+.)")
                            << QStringLiteral("Bruk forslaget: 2·(x+1)=4 (sjekk at det var dette du mente)");
}

// Ctrl+. puts a safe suggestion in at once. An unsure one it only shows, in the menu at
// the caret with the suggestion chosen: Escape leaves the text as it was, Enter puts the
// suggestion in, one edit that undo takes back.
void MainWindowMarksTest::mendByApplicability() {
    QFETCH(QString, entry);
    QFETCH(int, applicability);
    QFETCH(QString, suggestion);
    QFETCH(QString, item);
    const bool unsure = applicability == int(lirn::Applicability::Unsure);
    TForm1 form;
    QVERIFY(ShowAndActivate(form));
    MarkedLineEdit* line = Entry(form);
    line->setText(entry);
    QVERIFY(CheckEntry(form));
    const lirn::Finding finding = lirn::Check(ToView(entry));
    QVERIFY(finding.mend);
    QCOMPARE(int(finding.mend->applicability), applicability);
    QVERIFY(!line->MarkRects().isEmpty());
    QCOMPARE(line->toolTip().section(u'\n', -1), suggestion);
    QVERIFY(Description(line).endsWith(u' ' + suggestion));

    std::unique_ptr<QMenu> menu(line->CreateContextMenu());
    QAction* first = menu->actions().value(0);
    QCOMPARE(first->text(), item);
    QCOMPARE(first->shortcut(), unsure ? QKeySequence() : QKeySequence(QStringLiteral("Ctrl+.")));
    QCOMPARE(menu->actions().contains(line->MendAction()), !unsure);
    QVERIFY(menu->actions().value(1)->isSeparator());
    menu.reset();

    QVERIFY(QTest::qWaitForWindowActive(&form));  // the box hands the window back
    QCOMPARE(QApplication::focusWidget(), line);
    QTest::keyClick(line, Qt::Key_Period, Qt::ControlModifier);
    if (unsure) {
        QPointer<QMenu> shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(shown);
        QCOMPARE(shown->activeAction()->text(), item);
        QCOMPARE(line->text(), entry);
        QTest::keyClick(shown, Qt::Key_Escape);
        QTRY_VERIFY(shown.isNull());
        QCOMPARE(line->text(), entry);
        QCOMPARE(line->toolTip().section(u'\n', -1), suggestion);  // still on offer

        // Offscreen, the closed menu leaves no window active, where a window system hands the form back.
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(QApplication::focusWidget(), line);
        QTest::keyClick(line, Qt::Key_Period, Qt::ControlModifier);
        shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(shown);
        QTest::keyClick(shown, Qt::Key_Return);
        QTRY_VERIFY(shown.isNull());
    } else {
        QVERIFY(!QApplication::activePopupWidget());
    }
    QCOMPARE(line->text(), QStringLiteral("2·(x+1)=4"));
    QVERIFY(line->MarkRects().isEmpty());
    QCOMPARE(line->toolTip(), QString());
    QVERIFY(!line->MendAction()->isEnabled());
    QTest::keyClick(line, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(line->text(), entry);
}

void MainWindowMarksTest::everyRuleMarksItsExample_data() {
    QTest::addColumn<QString>("entry");
    for (const lirn::RuleInfo& rule : lirn::RuleCatalogue()) {
        QTest::newRow(std::string(rule.id).c_str()) << Message(rule.failing);
    }
}

// Each rule's own failing example: a wave for every marked stretch, or none with no marks.
void MainWindowMarksTest::everyRuleMarksItsExample() {
    QFETCH(QString, entry);
    const lirn::Finding finding = lirn::Check(ToView(entry));
    TForm1 form;
    QVERIFY(ShowAndActivate(form));
    MarkedLineEdit* line = Entry(form);
    line->setText(entry);
    QVERIFY(CheckEntry(form));

    const QList<QRect> rects = line->MarkRects();
    QCOMPARE(rects.isEmpty(), finding.marks.empty());
    QCOMPARE(FindRed(line).columns.isEmpty(), finding.marks.empty());
    QCOMPARE(line->toolTip(), ToolTipOf(finding));
    // As many columns as the marked characters touch, by the font's advances.
    const QFontMetricsF metrics(line->font());
    QSet<int> touched;
    for (const lirn::Mark& mark : finding.marks) {
        const int left = qFloor(metrics.horizontalAdvance(entry.left(qsizetype(mark.first) - 1)));
        const int right = qCeil(metrics.horizontalAdvance(entry.left(qsizetype(mark.last))));
        for (int x = left; x < right; ++x) touched.insert(x);
    }
    qsizetype drawn = 0;
    for (const QRect& rect : rects) drawn += rect.width();
    QCOMPARE(drawn, touched.size());
}

LIRN_WINDOW_TEST_MAIN(MainWindowMarksTest)
#include "test_main_window_marks.moc"
