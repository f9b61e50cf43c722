// The main window: the entry line, the keypad, the check button and the About button.
#pragma once

#include <QWidget>

#include "lirn/check_run.h"

class QPushButton;

namespace lirn {

class MarkedLineEdit;

class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    // The window's own words, and the checker's help, in that language; the captions,
    // "Feilmelding" and the messages are the same in every one.
    explicit TForm1(Language language, QWidget* parent = nullptr);

    // Checks the entry text, shows the checker's message alone in a modal box, then marks
    // where the entry breaks the rule and shows the help in the entry line until the text changes.
    void Button1Click();
    // Opens one more About box.
    void Button20Click();
    // Sees every key before the focused control does; Enter, whatever the modifiers, clicks Button1.
    void FormKeyDown(int key, Qt::KeyboardModifiers shift);
    // Ends the program, also while About boxes are open.
    void FormClose();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateEntryLine();
    void CreateButtons();
    void CreateKeypad();
    void SetTabOrder();
    QPushButton* AddButton(int number, const QString& caption, int left, int width);
    void AppendKeypadChar(QChar c);
    void ShowMessage(const QString& message);

    Language language_;
    MarkedLineEdit* Edit1 = nullptr;
    QPushButton* Button1 = nullptr;
    Checker checker_;  // keeps its buffers from check to check
};

}  // namespace lirn
