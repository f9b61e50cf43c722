#include "marked_line_edit.h"

#include <QAccessible>
#include <QAction>
#include <QContextMenuEvent>
#include <QEvent>
#include <QGlyphRun>
#include <QInputMethodEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>
#include <span>
#include <string_view>

#include "lirn/render.h"
#include "window_texts.h"

namespace lirn {
namespace {

constexpr QColor kMarkColour(255, 0, 0);
constexpr int kWaveHeight = 3;       // from the row below the baseline down
constexpr qreal kWaveHalfPeriod = 2;  // px from crest to trough
// QLineEdit's cursorRect() starts this far left of the caret.
constexpr int kCaretRectLead = 5;
// QLineEdit keeps top- or bottom-aligned text this far from the edge.
constexpr int kVerticalMargin = 1;
// A suggestion as long as the entry can be shows shortened in the menu and the tooltip.
constexpr int kSuggestionWidth = 480;

QString ToQString(std::u16string_view text) { return QStringView(text).toString(); }

// A menu item's text as it reads: a lone "&" in it would be taken for a mnemonic.
QString MenuText(QString text) { return text.replace(u'&', QStringLiteral("&&")); }

// The text as QLineEdit 6.4 lays it out: control characters, line breaks and the
// object replacement character show as blanks.
QString DisplayText(QString text) {
    for (QChar& c : text) {
        if ((c.unicode() < 0x20 && c != u'\t') || c == QChar::LineSeparator || c == QChar::ParagraphSeparator ||
            c == QChar::ObjectReplacementCharacter) {
            c = u' ';
        }
    }
    return text;
}

// Whether any character could stand right to left, which breaks the tie between
// logical and visual order.
bool MayRunRightToLeft(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        switch (QChar::direction(c)) {
            case QChar::DirR:
            case QChar::DirAL:
            case QChar::DirAN:
            case QChar::DirRLE:
            case QChar::DirRLO:
            case QChar::DirRLI:
                return true;
            default:
                break;
        }
    }
    return false;
}

std::vector<std::pair<int, int>> Stretches(std::span<const Mark> marks, qsizetype length) {
    std::vector<std::pair<int, int>> stretches;
    for (const Mark& mark : marks) {
        const auto start = static_cast<qsizetype>(mark.first) - 1;
        const auto end = std::min(static_cast<qsizetype>(mark.last), length);
        if (start >= 0 && start < end) stretches.emplace_back(int(start), int(end));
    }
    return stretches;
}

LineSpan Between(qreal a, qreal b) { return {std::min(a, b), std::max(a, b)}; }

// Left to right throughout, a stretch runs from its first boundary to its last.
std::vector<LineSpan> LeftToRightSpans(const QTextLine& line, const std::vector<std::pair<int, int>>& stretches) {
    std::vector<LineSpan> spans;
    for (const auto& [start, end] : stretches) spans.push_back(Between(line.cursorToX(start), line.cursorToX(end)));
    return spans;
}

// With right-to-left text a stretch may show in pieces: Qt's own selection bounds of
// each run of glyphs, and the tabs, which have no glyphs and stand in the line's direction.
std::vector<LineSpan> MixedSpans(const QTextLine& line, QStringView text,
                                 const std::vector<std::pair<int, int>>& stretches) {
    std::vector<LineSpan> spans;
    for (const auto& [start, end] : stretches) {
        for (const QGlyphRun& run : line.glyphRuns(start, end - start)) {
            spans.push_back({run.boundingRect().left(), run.boundingRect().right()});
        }
        for (int at = start; at < end; ++at) {
            if (text[at] == u'\t') spans.push_back(Between(line.cursorToX(at), line.cursorToX(at + 1)));
        }
    }
    return spans;
}

// From left to right, touching spans made one: one wave each.
std::vector<LineSpan> Merged(std::vector<LineSpan> spans) {
    std::sort(spans.begin(), spans.end(), [](const LineSpan& a, const LineSpan& b) { return a.left < b.left; });
    std::vector<LineSpan> merged;
    for (const LineSpan& span : spans) {
        if (!merged.empty() && span.left <= merged.back().right + 0.01) {
            merged.back().right = std::max(merged.back().right, span.right);
        } else {
            merged.push_back(span);
        }
    }
    return merged;
}

}  // namespace

MarkedLineEdit::MarkedLineEdit(QWidget* parent)
    : QLineEdit(parent), mendAction_(new QAction(this)), unsureMendAction_(new QAction(this)) {
    connect(this, &QLineEdit::textChanged, this, &MarkedLineEdit::ClearMarks);
    // Ctrl+. as code editors offer their quick fix; only while the line has the focus.
    mendAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Period));
    mendAction_->setShortcutContext(Qt::WidgetShortcut);
    mendAction_->setEnabled(false);
    connect(mendAction_, &QAction::triggered, this, &MarkedLineEdit::MendKey);
    addAction(mendAction_);
    unsureMendAction_->setEnabled(false);
    connect(unsureMendAction_, &QAction::triggered, this, &MarkedLineEdit::ApplySuggestion);
}

MarkedLineEdit::~MarkedLineEdit() = default;

void MarkedLineEdit::ShowFinding(const QString& markedText, const Finding& finding) {
    const bool verdict = finding.rule.empty();
    if (markedText != text() || (verdict && finding.notes.empty())) {
        ClearMarks();
        return;
    }
    marks_ = Stretches(finding.marks, markedText.size());
    if (marks_.empty()) {
        spans_.clear();
        layout_.reset();
    } else {
        LayOutMarks();
    }
    // A suggestion the line cannot hold whole would be cut: none is better.
    suggestion_ = finding.mend && qsizetype(finding.mend->entry.size()) <= maxLength()
                      ? QString::fromStdU16String(finding.mend->entry)
                      : QString();
    suggestionUnsure_ = !suggestion_.isEmpty() && finding.mend->applicability == Applicability::Unsure;

    const QString message = ToQString(finding.message);
    QStringList help;  // what the tooltip and the description both say after the message
    if (!finding.explanation.empty()) help.append(ToQString(finding.explanation));
    if (!finding.hint.empty()) help.append(ToQString(finding.hint));
    for (const std::u16string& note : finding.notes) help.append(ToQString(note));
    mendAction_->setEnabled(!suggestion_.isEmpty());
    unsureMendAction_->setEnabled(suggestionUnsure_);
    if (!suggestion_.isEmpty()) {
        const QString shown = fontMetrics().elidedText(suggestion_, Qt::ElideMiddle, kSuggestionWidth);
        const QString key = mendAction_->shortcut().toString(QKeySequence::NativeText);
        // An unsure mend is the likely meaning, not the certain one: the student looks before it goes in.
        mendAction_->setText(WindowText("window/menu/Apply", language_, {{"suggestion", MenuText(shown)}}));
        unsureMendAction_->setText(WindowText("window/menu/ApplyUnsure", language_, {{"suggestion", MenuText(shown)}}));
        help.append(WindowText(suggestionUnsure_ ? "window/help/SuggestionUnsure" : "window/help/Suggestion", language_,
                               {{"suggestion", shown}, {"key", key}}));
    }
    helpShown_ = true;
    setToolTip((QStringList{message} + help).join(u'\n'));
    QStringList description{message};
    if (!marks_.empty()) {
        const std::u16string_view entry(QStringView(markedText).utf16(), static_cast<std::size_t>(markedText.size()));
        description.append(QString::fromStdU16String(PlacesText(entry, finding.marks, language_)));
    }
    SetDescription((description + help).join(u' '));
    update();
}

void MarkedLineEdit::ClearMarks() {
    if (marks_.empty() && !helpShown_) return;
    suggestion_.clear();
    suggestionUnsure_ = false;
    helpShown_ = false;
    mendAction_->setEnabled(false);
    unsureMendAction_->setEnabled(false);
    marks_.clear();
    spans_.clear();
    layout_.reset();
    setToolTip(QString());
    SetDescription(QString());
    update();
}

// Select all, then insert: QLineEdit undoes the two as one edit.
void MarkedLineEdit::ApplySuggestion() {
    if (suggestion_.isEmpty()) return;
    const QString suggestion = suggestion_;
    selectAll();
    insert(suggestion);
}

// One key puts in only what was certainly meant; an unsure suggestion it shows in the
// menu at the caret, chosen there with Enter or left with Escape.
void MarkedLineEdit::MendKey() {
    if (!suggestionUnsure_) {
        ApplySuggestion();
        return;
    }
    QMenu* menu = CreateContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(mapToGlobal(cursorRect().bottomLeft()));
    menu->setActiveAction(unsureMendAction_);
}

QMenu* MarkedLineEdit::CreateContextMenu() {
    QMenu* menu = createStandardContextMenu();
    if (!suggestion_.isEmpty()) {
        QAction* first = menu->actions().value(0);
        menu->insertAction(first, suggestionUnsure_ ? unsureMendAction_ : mendAction_);
        menu->insertSeparator(first);
    }
    return menu;
}

void MarkedLineEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = CreateContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void MarkedLineEdit::SetDescription(const QString& description) {
    if (accessibleDescription() == description) return;
    setAccessibleDescription(description);
    // Qt 6.4 sets the description without a word to screen readers.
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

// Lays the text out again as the line does, in its font and direction, and finds
// where on screen the marked characters stand.
void MarkedLineEdit::LayOutMarks() {
    layout_ = std::make_unique<QTextLayout>(DisplayText(text()), font());
    QTextOption option = layout_->textOption();
    option.setTextDirection(layoutDirection());
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout_->setTextOption(option);
    layout_->setCacheEnabled(true);
    layout_->beginLayout();
    layout_->createLine();
    layout_->endLayout();

    const QTextLine line = layout_->lineAt(0);
    const bool leftToRight = layoutDirection() == Qt::LeftToRight && !MayRunRightToLeft(text());
    spans_ = Merged(leftToRight ? LeftToRightSpans(line, marks_) : MixedSpans(line, text(), marks_));
    textHeight_ = std::max(fontMetrics().boundingRect(text()).height(), fontMetrics().height());
}

// Where QLineEdit draws and clips its text.
QRect MarkedLineEdit::TextArea() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
}

// The x of the text's start as the line scrolls it now; its paintEvent brings the scroll up to date.
int MarkedLineEdit::TextOriginX() const {
    return cursorRect().x() + kCaretRectLead - qRound(layout_->lineAt(0).cursorToX(cursorPosition()));
}

// The baseline as QLineEdit places the text in its area.
int MarkedLineEdit::Baseline(const QRect& area) const {
    const int ascent = fontMetrics().ascent();
    switch (QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignVertical_Mask) {
        case Qt::AlignTop:
            return area.y() + kVerticalMargin + ascent;
        case Qt::AlignBottom:
            return area.y() + area.height() - textHeight_ - kVerticalMargin + ascent;
        default:
            return area.y() + (area.height() - textHeight_ + 1) / 2 + ascent;
    }
}

std::vector<QRect> MarkedLineEdit::Underlines() const {
    std::vector<QRect> underlines;
    if (spans_.empty()) return underlines;
    const int origin = TextOriginX();
    const int top = Baseline(TextArea()) + 1;
    // Every pixel column the stretch touches, as Qt's selection covers it.
    for (const LineSpan& span : spans_) {
        const int left = origin + qFloor(span.left);
        const int right = origin + qCeil(span.right);  // the first column after the stretch
        if (right > left) underlines.emplace_back(left, top, right - left, kWaveHeight);
    }
    return underlines;
}

QList<QRect> MarkedLineEdit::MarkRects() const {
    QList<QRect> rects;
    const QRect area = TextArea();
    for (const QRect& underline : Underlines()) {
        const QRect inView = underline.intersected(area);
        if (!inView.isEmpty()) rects.append(inView);
    }
    return rects;
}

// A wave along the middle of the rectangle, 1 px up and down; it starts with the
// stretch, so that it moves with the text as the line scrolls.
void MarkedLineEdit::DrawWave(QPainter& painter, const QRect& underline) {
    const qreal middle = underline.top() + underline.height() / 2.0;
    QPainterPath path(QPointF(underline.left(), middle));
    qreal control = -2;  // a quadratic curve's crest lies halfway to its control point
    for (qreal x = underline.left(); x < underline.left() + underline.width(); x += kWaveHalfPeriod) {
        path.quadTo(x + kWaveHalfPeriod / 2, middle + control, x + kWaveHalfPeriod, middle);
        control = -control;
    }
    painter.save();
    painter.setClipRect(underline, Qt::IntersectClip);
    painter.drawPath(path);
    painter.restore();
}

void MarkedLineEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);  // first: it scrolls the text to keep the caret in view
    const std::vector<QRect> underlines = Underlines();
    if (underlines.empty()) return;
    QPainter painter(this);
    painter.setClipRect(TextArea(), Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kMarkColour, 1));
    for (const QRect& underline : underlines) DrawWave(painter, underline);
}

void MarkedLineEdit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    const QEvent::Type type = event->type();
    const bool relaidOut =
        type == QEvent::FontChange || type == QEvent::LayoutDirectionChange || type == QEvent::StyleChange;
    if (relaidOut && !marks_.empty()) LayOutMarks();
}

// Text being composed shows in the line before it is typed, and pushes the marked
// characters aside: the marks go, as they would for typing.
void MarkedLineEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (!event->preeditString().isEmpty() || !event->commitString().isEmpty()) ClearMarks();
    QLineEdit::inputMethodEvent(event);
}

}  // namespace lirn
