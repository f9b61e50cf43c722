// Shared by the window tests: a main() that runs offscreen unless told otherwise,
// and a watcher that closes modal boxes and notes what they showed.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <string_view>

#include "result_texts.h"

// Offscreen unless QT_QPA_PLATFORM says otherwise, so that listing the tests needs no display.
#define LIRN_WINDOW_TEST_MAIN(TestClass)                                                                    \
    int main(int argc, char** argv) {                                                                   \
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");     \
        QApplication app(argc, argv);                                                                   \
        TestClass test;                                                                                 \
        return QTest::qExec(&test, argc, argv);                                                         \
    }

// A message of the catalogue as the window shows it.
inline QString Message(std::u16string_view message) {
    return QString::fromUtf16(message.data(), static_cast<qsizetype>(message.size()));
}

struct SeenBox {
    QString title;
    QString text;
    QList<QMessageBox::StandardButton> buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool hasIconPixmap = false;
    Qt::WindowModality modality = Qt::NonModal;
    Qt::TextFormat textFormat = Qt::AutoText;
    bool closedByWatcher = false;  // false: whileOpen closed it
};

// While it lives, each modal message box that opens is noted, handed to whileOpen,
// and closed with its first button unless whileOpen closed it.
class BoxWatcher : public QObject {
public:
    explicit BoxWatcher(std::function<void(QMessageBox&)> whileOpen = {}) : whileOpen_(std::move(whileOpen)) {
        connect(&timer_, &QTimer::timeout, this, &BoxWatcher::Poll);
        timer_.start(5);
    }

    QList<SeenBox> seen;

private:
    void Poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        SeenBox s;
        s.title = box->windowTitle();
        s.text = box->text();
        for (QAbstractButton* button : box->buttons()) s.buttons.append(box->standardButton(button));
        s.icon = box->icon();
        s.hasIconPixmap = !box->iconPixmap().isNull();
        s.modality = box->windowModality();
        s.textFormat = box->textFormat();
        seen.append(s);
        if (whileOpen_) whileOpen_(*box);
        if (!box->isVisible()) return;
        seen.last().closedByWatcher = true;
        if (box->buttons().isEmpty()) {
            box->done(0);
        } else {
            box->buttons().first()->click();
        }
    }

    std::function<void(QMessageBox&)> whileOpen_;
    QTimer timer_;
};

inline bool ShowAndActivate(QWidget& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}
