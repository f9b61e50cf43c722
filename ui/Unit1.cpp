#include "Unit1.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>

#include <string>
#include <string_view>

#include "Unit2.h"
#include "accessible_roles.h"
#include "form_style.h"
#include "marked_line_edit.h"
#include "window_texts.h"

namespace lirn {
namespace {

struct KeypadKey {
    int number;  // the button is ButtonN; its tab position is N
    char16_t character;
    int left;
    const char* nameKey;  // the catalogue's key for what a screen reader says; null where the caption reads well
};

constexpr KeypadKey kKeypad[] = {
    {2, u'+', 8, "window/key/Plus"},
    {3, u'-', 40, "window/key/Minus"},
    {4, u'\u00B7', 72, "window/key/Multiplication"},
    {5, u':', 104, "window/key/Division"},
    {6, u'/', 137, "window/key/Power"},
    {7, u'\\', 169, "window/key/InversePower"},
    {8, u'=', 201, "window/key/EqualsSign"},
    {9, u'1', 266, nullptr},
    {10, u'2', 298, nullptr},
    {11, u'3', 331, nullptr},
    {12, u'4', 363, nullptr},
    {13, u'5', 395, nullptr},
    {14, u'6', 428, nullptr},
    {15, u'7', 460, nullptr},
    {16, u'8', 492, nullptr},
    {17, u'9', 525, nullptr},
    {18, u'.', 557, "window/key/DecimalPoint"},
    {19, u'0', 234, nullptr},
    {21, u'(', 589, "window/key/LeftBracket"},
    {22, u')', 622, "window/key/RightBracket"},
};

constexpr int kButtonTop = 36;
constexpr int kButtonHeight = 21;
constexpr int kKeyWidth = 26;
constexpr int kLastButton = 22;
constexpr int kCaptionButtonsRoom = 120;  // a title bar's icon and buttons

QString ToQString(std::u16string_view text) { return QStringView(text).toString(); }

// Every code unit as it is, lone surrogates, U+FEFF and U+0000 included.
std::u16string_view ToView(const QString& text) {
    return {QStringView(text).utf16(), static_cast<std::size_t>(text.size())};
}

}  // namespace

TForm1::TForm1(QWidget* parent) : TForm1(Language::Nb, parent) {}

TForm1::TForm1(Language language, QWidget* parent) : QWidget(parent), language_(language) {
    checker_.SetLanguage(language);
    InstallAccessibleRoles();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Lirn - tilsyn av skriveregler"));
    ApplyFormStyle(*this);
    resize(851, 65);
    move(0, 0);

    CreateEntryLine();
    CreateButtons();
    CreateKeypad();
    SetTabOrder();

    // Key preview. Only the controls are watched, not the form: a key the line edit
    // ignores travels on to the form, and must not be seen a second time there.
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) control->installEventFilter(this);
}

void TForm1::CreateEntryLine() {
    Edit1 = new MarkedLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->SetLanguage(language_);
    Edit1->setAccessibleName(WindowText("window/entry/Name", language_));  // the line has no label to be named by
    Edit1->setGeometry(8, 8, 835, 21);
    QPalette palette = Edit1->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    palette.setColor(QPalette::Text, palette.color(QPalette::WindowText));
    Edit1->setPalette(palette);
    Edit1->setFocus();
}

void TForm1::CreateButtons() {
    Button1 = AddButton(1, QStringLiteral("Tilse skriveregler"), 654, 149);
    // A click leaves the focus in the entry line; a line edit that loses it to a
    // mouse click drops its selection, and a check must leave the selection alone.
    Button1->setFocusPolicy(Qt::TabFocus);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);

    QPushButton* about = AddButton(20, QStringLiteral("Om"), 809, 34);
    connect(about, &QPushButton::clicked, this, &TForm1::Button20Click);
}

void TForm1::CreateKeypad() {
    for (const KeypadKey& key : kKeypad) {
        const QChar character(key.character);
        QPushButton* button = AddButton(key.number, QString(character), key.left, kKeyWidth);
        if (key.nameKey) button->setAccessibleName(WindowText(key.nameKey, language_));
        // Students read "/" as division: its name, and that of "\\", shows on hover too.
        if (key.character == u'/' || key.character == u'\\') button->setToolTip(button->accessibleName());
        connect(button, &QPushButton::clicked, this, [this, character] { AppendKeypadChar(character); });
    }
}

QPushButton* TForm1::AddButton(int number, const QString& caption, int left, int width) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QStringLiteral("Button%1").arg(number));
    button->setGeometry(left, kButtonTop, width, kButtonHeight);
    button->setAutoDefault(false);  // no default button: Enter is FormKeyDown's
    return button;
}

// The entry line, then the buttons by number, which puts "Om" between "0" and "(".
void TForm1::SetTabOrder() {
    QWidget* previous = Edit1;
    for (int number = 1; number <= kLastButton; ++number) {
        auto* button = findChild<QPushButton*>(QStringLiteral("Button%1").arg(number), Qt::FindDirectChildrenOnly);
        setTabOrder(previous, button);
        previous = button;
    }
}

void TForm1::AppendKeypadChar(QChar c) {
    Edit1->end(false);  // at the end, wherever the caret is; a selection stays in the text
    Edit1->insert(c);
    Edit1->setFocus();
    Edit1->end(false);
}

void TForm1::Button1Click() {
    const QString entry = Edit1->text();
    const Finding finding = checker_.Check(ToView(entry));
    ShowMessage(ToQString(finding.message));
    Edit1->ShowFinding(entry, finding);
}

void TForm1::ShowMessage(const QString& message) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Feilmelding"), message, QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.setFont(font());
    // A box only as wide as "Lirnet er rett." leaves a window manager no room for the caption.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const int captionRoom = box.fontMetrics().horizontalAdvance(box.windowTitle()) + kCaptionButtonsRoom;
        grid->addItem(new QSpacerItem(captionRoom, 0), grid->rowCount(), 0, 1, grid->columnCount());
    }
    box.exec();
    // Without a window manager, or with one that does not hand the focus back to the
    // box's owner, the keyboard would go nowhere.
    activateWindow();
}

void TForm1::Button20Click() {
    auto* box = new TForm2;  // no parent widget: the box belongs to the application
    box->winId();            // its native window must exist to be kept above ours
    box->windowHandle()->setTransientParent(windowHandle());
    box->setEnabled(true);
    // "Lukk" leaves the keyboard where the next equation is typed, whichever control opened the box.
    connect(box, &TForm2::Closed, this, [this] {
        activateWindow();
        Edit1->setFocus();
    });
    box->show();
    box->activateWindow();  // opened from the keyboard, "Lukk" is the next key away
}

void TForm1::FormKeyDown(int key, Qt::KeyboardModifiers /*shift*/) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) Button1->click();
}

void TForm1::FormClose() { QCoreApplication::quit(); }

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        FormKeyDown(key->key(), key->modifiers());
    }
    return QWidget::eventFilter(watched, event);  // never consumed: the key goes on to the control
}

void TForm1::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    FormClose();
}

}  // namespace lirn
