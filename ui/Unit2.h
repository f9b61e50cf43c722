// The About box: a borderless panel with the program's name, edition and maker.
#pragma once

#include <QWidget>

namespace lirn {

class TForm2 : public QWidget {
    Q_OBJECT

public:
    // Built disabled; whoever opens it enables it.
    explicit TForm2(QWidget* parent = nullptr);

    // "Lukk": disables, hides and releases this box.
    void Button1Click();

signals:
    // "Lukk" has hidden the box.
    void Closed();

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace lirn
