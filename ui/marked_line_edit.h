// The entry line: a QLineEdit that can underline stretches of its text with a red
// wavy line, as a spell checker does, until the text next changes.
#pragma once

#include <QLineEdit>
#include <QList>
#include <QRect>

#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "lirn/finding.h"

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

    // Underlines the marks, positions in markedText, if the line still holds that text;
    // the tooltip is then the message over the hint and the suggestion, if there is one,
    // the accessible description the message, the places and the hint. No marks, or
    // another text, clears them. While they show, the suggestion, a mended text, can be
    // put in place of the text from the context menu or by Ctrl+. (MendAction).
    void ShowMarks(const QString& markedText, std::span<const Mark> marks, const QString& message,
                   const QString& hint, const QString& suggestion = QString());
    void ClearMarks();

    // "Bruk forslaget: …", enabled while a suggestion shows; one edit that undo takes back.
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
    QAction* mendAction_;
};

}  // namespace lirn
