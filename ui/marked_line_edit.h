// The entry line: a QLineEdit that can underline stretches of its text with a red
// wavy line, as a spell checker does, until the text next changes.
#pragma once

#include <QLineEdit>
#include <QList>
#include <QRect>

#include <memory>
#include <utility>
#include <vector>

#include "lirn/finding.h"
#include "lirn/language.h"

class QAction;
class QMenu;
class QPainter;
class QTextLayout;

namespace lirn {

// A stretch of the line on screen, in x from the start of its text.
struct LineSpan {
    qreal left;
    qreal right;
};

// No Q_OBJECT: to the meta-object system, and so to anyone who asks, this is a QLineEdit.
class MarkedLineEdit : public QLineEdit {
public:
    explicit MarkedLineEdit(QWidget* parent = nullptr);
    ~MarkedLineEdit() override;

    // The language of the words the line adds: the places, the suggestion's lines. Bokmål at first.
    void SetLanguage(Language language) { language_ = language; }

    // Shows what the check of markedText found, if the line still holds that text: the
    // marks underlined, and as tooltip the message, its explanation, the hint, the notes
    // and the suggestion (a mended text) if there is one, a line each; the accessible
    // description says the same with the places after the message. The verdict shows its
    // notes, and nothing when it has none. Another text clears what showed. A safe
    // suggestion goes in place of the text from the context menu or by Ctrl+. (MendAction);
    // an unsure one only from the menu, which Ctrl+. opens on it.
    void ShowFinding(const QString& markedText, const Finding& finding);
    void ClearMarks();

    // Ctrl+., enabled while a suggestion shows; "Bruk forslaget: …" in the menu for a safe one.
    // Applying is one edit that undo takes back.
    QAction* MendAction() const { return mendAction_; }
    // The standard menu with the suggestion on top while one shows; the caller owns it.
    QMenu* CreateContextMenu();

    // The underlines as they stand now, in this widget's coordinates: one rectangle per
    // stretch in view (touching stretches make one), cut to what is in view; nothing
    // for a stretch scrolled out of it.
    QList<QRect> MarkRects() const;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void ApplySuggestion();
    void MendKey();
    void LayOutMarks();
    void SetDescription(const QString& description);
    QRect TextArea() const;
    int TextOriginX() const;
    int Baseline(const QRect& area) const;
    std::vector<QRect> Underlines() const;  // whole, in view or not
    static void DrawWave(QPainter& painter, const QRect& underline);

    std::vector<std::pair<int, int>> marks_;  // code unit ranges [start, end); empty: no marks
    std::unique_ptr<QTextLayout> layout_;     // the text laid out as the line lays it out
    std::vector<LineSpan> spans_;  // the marked stretches as they show
    int textHeight_ = 0;  // what QLineEdit centres: the text's height, at least the font's
    QString suggestion_;  // empty: none
    bool suggestionUnsure_ = false;
    bool helpShown_ = false;  // a tooltip and description, with marks or without
    Language language_ = Language::Nb;
    QAction* mendAction_;
    QAction* unsureMendAction_;  // the menu's item for an unsure suggestion: no key
};

}  // namespace lirn
