#include "mark_places.h"

#include <QStringList>

namespace lirn {
namespace {

// Counts characters up to a code unit position, going on from an earlier count.
class CharacterCounter {
public:
    explicit CharacterCounter(QStringView text) : text_(text) {}

    // Characters in text[0, position); positions must not go backwards.
    qsizetype CountTo(qsizetype position) {
        for (; unit_ < position && unit_ < text_.size(); ++unit_) {
            const bool secondHalf = unit_ > 0 && text_[unit_].isLowSurrogate() && text_[unit_ - 1].isHighSurrogate();
            if (!secondHalf) ++count_;
        }
        return count_;
    }

private:
    QStringView text_;
    qsizetype unit_ = 0;
    qsizetype count_ = 0;
};

QString Place(qsizetype first, qsizetype last) {
    return first == last ? QString::number(first) : QStringLiteral("%1\u2013%2").arg(first).arg(last);
}

// "a", "a og b", "a, b og c".
QString NorwegianList(const QStringList& items) {
    if (items.size() < 2) return items.value(0);
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" og ") + items.last();
}

}  // namespace

QString MarkPlaces(QStringView text, std::span<const Mark> marks) {
    if (marks.empty()) return {};
    CharacterCounter counter(text);
    QStringList places;
    for (const Mark& mark : marks) {
        const qsizetype first = counter.CountTo(static_cast<qsizetype>(mark.first - 1)) + 1;
        const qsizetype last = counter.CountTo(static_cast<qsizetype>(mark.last));
        places.append(Place(first, last));
    }
    return QStringLiteral("Tegn %1.").arg(NorwegianList(places));
}

}  // namespace lirn
