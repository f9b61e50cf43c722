// The window in each of its languages: its own words and Qt's in that language, the
// captions, "Feilmelding", the About box and the rules' messages the same in every one;
// the language from --lang, else from the environment, Bokmål by default.
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStringList>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Unit1.h"
#include "Unit2.h"
#include "lirn/check_run.h"
#include "lirn/render.h"
#include "marked_line_edit.h"
#include "qt_translation.h"
#include "start_language.h"
#include "form_access.h"
#include "window_test_support.h"

using lirn::Language;
using lirn::MarkedLineEdit;
using lirn::TForm1;

// Qt Test suite that builds the main form in Bokmål, Nynorsk and English and checks which texts
// follow the chosen language and which stay fixed. Q_DECLARE_METATYPE lets Language be used as a
// QTest data column and read back with QFETCH. Each X_data slot supplies rows; the matching test
// fetches them, builds a TForm1 for the row's language, drives it by clicking the check button,
// and compares widget texts, accessible names and message-box contents. QtLanguage and Environment
// are scope guards that change Qt's installed translation or the locale variables for one row and
// undo the change when the row ends, so no row leaks state into the next.
Q_DECLARE_METATYPE(lirn::Language)

namespace {

// Checks the entry as a click on the check button does, and returns what the one box showed.
std::optional<SeenBox> CheckEntry(TForm1& form, QStringList* buttonTexts = nullptr) {
    // The lambda copies each box's button texts into the caller's list when one was given; with a
    // null list it does nothing, so callers that only want the box pay nothing.
    BoxWatcher watcher([buttonTexts](QMessageBox& box) {
        if (!buttonTexts) return;
        for (QAbstractButton* button : box.buttons()) buttonTexts->append(button->text());
    });
    // The watcher is constructed before the click so that the box raised by the check is caught.
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
    // No box and more than one box both give nullopt, so a caller's QVERIFY(box) fails in either
    // case.
    if (watcher.seen.size() != 1) return std::nullopt;
    return watcher.seen[0];
}

// The menu's items as they read, without the shortcuts Qt puts after a tab.
QStringList ItemTexts(QMenu& menu) {
    QStringList texts;
    // section(u'\t', 0, 0) keeps only the text before the first tab, so "&Undo\tCtrl+Z" becomes
    // "&Undo". A separator has empty text and so shows up as an empty string, which matches the
    // blank entries in contextMenu_data.
    for (QAction* action : menu.actions()) texts.append(action->text().section(u'\t', 0, 0));
    return texts;
}

// Qt's texts in the language while it lives, Qt's source texts again after.
struct QtLanguage {
    explicit QtLanguage(Language language) { lirn::InstallQtTranslation(language); }
    // Restores English, Qt's source language, rather than whatever was installed before the guard
    // was built; later rows therefore start from Qt's untranslated texts.
    ~QtLanguage() { lirn::InstallQtTranslation(Language::En); }
    QtLanguage(const QtLanguage&) = delete;
    QtLanguage& operator=(const QtLanguage&) = delete;
};

// The locale variables as the row sets them, and as they were again after.
class Environment {
public:
    // Each variable is saved in the order given before it is changed; a null QString unsets the
    // variable instead of setting it to empty.
    Environment(const QString& language, const QString& lcAll, const QString& lcMessages, const QString& lang) {
        Set("LANGUAGE", language);
        Set("LC_ALL", lcAll);
        Set("LC_MESSAGES", lcMessages);
        Set("LANG", lang);
    }
    ~Environment() {
        // Every variable Set touched either gets its saved value back or is removed again if it
        // was not set before.
        for (const auto& [name, value] : saved_) {
            if (value) {
                qputenv(name, *value);
            } else {
                qunsetenv(name);
            }
        }
    }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

private:
    void Set(const char* name, const QString& value) {
        // qEnvironmentVariableIsSet tells an unset variable apart from one set to an empty value,
        // so an empty earlier value is restored as empty rather than removed.
        saved_.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        // isNull, not isEmpty: a QString() from a row unsets the variable, while an empty literal
        // would set it to the empty string.
        if (value.isNull()) {
            qunsetenv(name);
        } else {
            qputenv(name, value.toUtf8());
        }
    }
    // The names are string literals passed from the constructor, so the stored pointers stay valid
    // for the guard's lifetime.
    std::vector<std::pair<const char*, std::optional<QByteArray>>> saved_;
};

// Expected text of Button1 through Button22 in object-name order: index 0 is Button1's caption and
// index 21 is Button22's. fixedTextsInEveryLanguage compares this one list against every language.
const QStringList kCaptions = {
    QStringLiteral("Tilse skriveregler"), QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("\u00B7"),
    QStringLiteral(":"), QStringLiteral("/"), QStringLiteral("\\"), QStringLiteral("="), QStringLiteral("1"),
    QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
    QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("."), QStringLiteral("0"),
    QStringLiteral("Om"), QStringLiteral("("), QStringLiteral(")")};

// Shared rows for tests that vary only by language; each row is named by the language's tag.
void AddLanguageRows() {
    QTest::addColumn<Language>("language");
    QTest::newRow("nb") << Language::Nb;
    QTest::newRow("nn") << Language::Nn;
    QTest::newRow("en") << Language::En;
}

}  // namespace

// Each private slot is a test case that Qt Test runs, and a slot named X_data supplies the rows
// for X.
class WindowLanguageTest : public QObject {
    Q_OBJECT

private slots:
    void startLanguage_data();
    void startLanguage();
    void ownNames_data();
    void ownNames();
    void helpOfWrongEntry_data();
    void helpOfWrongEntry();
    void contextMenu_data();
    void contextMenu();
    void catalogueAnswersOnlyItsKeys();
    void accessibleActions_data();
    void accessibleActions();
    void fixedTextsInEveryLanguage_data();
    void fixedTextsInEveryLanguage();
};

// The rows walk the order of precedence. A --lang argument beats the environment, and the last
// --lang wins. LANGUAGE is a colon list whose first known tag is used: "de:en:nn" gives En because
// de is unknown. Then come LC_ALL, LC_MESSAGES and LANG. C, an unknown locale or nothing at all
// falls back to Nb.
void WindowLanguageTest::startLanguage_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("language");  // LANGUAGE; a null string: not set
    QTest::addColumn<QString>("lcAll");
    QTest::addColumn<QString>("lcMessages");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<Language>("chosen");
    QTest::addColumn<QString>("unknown");  // a null string: none
    // A null QString means "not set" in the environment columns and "no unknown value" in the
    // unknown column. The last row's empty literal is empty but not null, so that row expects an
    // unknown value that is the empty string.
    const QString unset;
    const QStringList none;
    QTest::newRow("nothing set: Bokmål") << none << unset << unset << unset << unset << Language::Nb << unset;
    QTest::newRow("LANG=C: Bokmål") << none << unset << unset << unset << QStringLiteral("C") << Language::Nb
                                    << unset;
    QTest::newRow("LANG unknown: Bokmål") << none << unset << unset << unset << QStringLiteral("de_DE.UTF-8")
                                          << Language::Nb << unset;
    QTest::newRow("LANG") << none << unset << unset << unset << QStringLiteral("nn_NO.UTF-8") << Language::Nn
                          << unset;
    QTest::newRow("LC_MESSAGES before LANG") << none << unset << unset << QStringLiteral("en_GB.UTF-8")
                                             << QStringLiteral("nn_NO.UTF-8") << Language::En << unset;
    QTest::newRow("LC_ALL before LC_MESSAGES") << none << unset << QStringLiteral("nn_NO.UTF-8")
                                               << QStringLiteral("en_GB.UTF-8") << unset << Language::Nn << unset;
    QTest::newRow("LANGUAGE's first known") << none << QStringLiteral("de:en:nn") << unset << unset
                                            << QStringLiteral("nb_NO.UTF-8") << Language::En << unset;
    QTest::newRow("--lang=nn over the environment")
        << QStringList{QStringLiteral("--lang=nn")} << QStringLiteral("en") << unset << unset
        << QStringLiteral("en_GB.UTF-8") << Language::Nn << unset;
    QTest::newRow("--lang=nb over the environment") << QStringList{QStringLiteral("--lang=nb")} << unset << unset
                                                    << unset << QStringLiteral("nn_NO.UTF-8") << Language::Nb << unset;
    QTest::newRow("--lang en, two arguments") << QStringList{QStringLiteral("--lang"), QStringLiteral("en")} << unset
                                              << unset << unset << unset << Language::En << unset;
    QTest::newRow("the last --lang")
        << QStringList{QStringLiteral("--lang=en"), QStringLiteral("-platform"), QStringLiteral("offscreen"),
                       QStringLiteral("--lang=nn")}
        << unset << unset << unset << unset << Language::Nn << unset;
    // With an unknown tag, the language comes from the environment; here LANG=en_GB.UTF-8 gives
    // En, and the rejected "de" is reported in unknown.
    QTest::newRow("--lang=de: unknown, the environment's language for saying so")
        << QStringList{QStringLiteral("--lang=de")} << unset << unset << unset << QStringLiteral("en_GB.UTF-8")
        << Language::En << QStringLiteral("de");
    // The full locale string is not accepted as a tag. Nothing is set in the environment, so the
    // result is Nb, and the whole string "nn_NO.UTF-8" is reported as unknown.
    QTest::newRow("--lang takes a tag, not a locale")
        << QStringList{QStringLiteral("--lang=nn_NO.UTF-8")} << unset << unset << unset << unset << Language::Nb
        << QStringLiteral("nn_NO.UTF-8");
    QTest::newRow("--lang with nothing after") << QStringList{QStringLiteral("--lang")} << unset << unset << unset
                                               << unset << Language::Nb << QStringLiteral("");
}

// --lang= chooses; without it LANGUAGE, LC_ALL, LC_MESSAGES and LANG do, as gettext reads them.
void WindowLanguageTest::startLanguage() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, language);
    QFETCH(QString, lcAll);
    QFETCH(QString, lcMessages);
    QFETCH(QString, lang);
    QFETCH(Language, chosen);
    QFETCH(QString, unknown);
    const Environment environment(language, lcAll, lcMessages, lang);
    // argv[0] is a program name and the row's arguments follow, laid out as main receives them;
    // the QByteArrays in bytes hold the characters that argv points into, so bytes must outlive
    // the call.
    std::vector<QByteArray> bytes{QByteArrayLiteral("lirn")};
    for (const QString& argument : arguments) bytes.push_back(argument.toUtf8());
    std::vector<const char*> argv;
    // Pointers are taken only after bytes is complete, so no further push_back into bytes happens
    // while argv refers to its elements.
    for (const QByteArray& b : bytes) argv.push_back(b.constData());
    // argv ends with a null pointer, as argv does in main.
    argv.push_back(nullptr);
    // argc counts the program name but not the terminating null pointer.
    const lirn::StartLanguage start = lirn::ChooseStartLanguage(int(bytes.size()), argv.data());
    QCOMPARE(start.language, chosen);
    // The test first checks whether an unknown value is present, and compares its text only when
    // it is.
    QCOMPARE(start.unknown.has_value(), !unknown.isNull());
    if (start.unknown) QCOMPARE(QString::fromStdString(*start.unknown), unknown);
}

void WindowLanguageTest::ownNames_data() {
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("entryName");
    // Button2 to Button8, Button18, Button21 and Button22, the keys that have names of their own.
    QTest::addColumn<QStringList>("keyNames");
    // The order of keyNames follows the loop in ownNames: index 4 is Button6 and index 5 is
    // Button7, which the tooltip checks rely on.
    QTest::newRow("nb") << Language::Nb << QStringLiteral("Likning")
                        << QStringList{QStringLiteral("pluss"), QStringLiteral("minus"), QStringLiteral("gangetegn"),
                                       QStringLiteral("delingstegn"), QStringLiteral("opphøying"),
                                       QStringLiteral("omvendt opphøying"), QStringLiteral("likhetstegn"),
                                       QStringLiteral("desimaltegn"), QStringLiteral("venstreparentes"),
                                       QStringLiteral("høyreparentes")};
    QTest::newRow("nn") << Language::Nn << QStringLiteral("Likning")
                        << QStringList{QStringLiteral("pluss"), QStringLiteral("minus"), QStringLiteral("gongeteikn"),
                                       QStringLiteral("deleteikn"), QStringLiteral("opphøging"),
                                       QStringLiteral("omvend opphøging"), QStringLiteral("likskapsteikn"),
                                       QStringLiteral("desimalteikn"), QStringLiteral("venstreparentes"),
                                       QStringLiteral("høgreparentes")};
    QTest::newRow("en") << Language::En << QStringLiteral("Equation")
                        << QStringList{QStringLiteral("plus"), QStringLiteral("minus"),
                                       QStringLiteral("multiplication sign"), QStringLiteral("division sign"),
                                       QStringLiteral("power"), QStringLiteral("inverse power"),
                                       QStringLiteral("equals sign"), QStringLiteral("decimal point"),
                                       QStringLiteral("left bracket"), QStringLiteral("right bracket")};
}

// What a screen reader calls the entry line and the symbol keys, and the hover text of "/" and "\\".
void WindowLanguageTest::ownNames() {
    QFETCH(Language, language);
    QFETCH(QString, entryName);
    QFETCH(QStringList, keyNames);
    TForm1 form(language);
    // QAccessible::Name is the text a screen reader announces for the widget's accessible
    // interface.
    QCOMPARE(QAccessible::queryAccessibleInterface(Entry(form))->text(QAccessible::Name), entryName);
    QStringList names;
    for (int number : {2, 3, 4, 5, 6, 7, 8, 18, 21, 22}) {
        auto* key = form.findChild<QPushButton*>(QStringLiteral("Button%1").arg(number));
        names.append(QAccessible::queryAccessibleInterface(key)->text(QAccessible::Name));
    }
    QCOMPARE(names, keyNames);
    // The hover texts of Button6 and Button7 equal their accessible names, while Button2 has none,
    // which compares equal to an empty QString.
    QCOMPARE(form.findChild<QPushButton*>(QStringLiteral("Button6"))->toolTip(), keyNames[4]);
    QCOMPARE(form.findChild<QPushButton*>(QStringLiteral("Button7"))->toolTip(), keyNames[5]);
    QCOMPARE(form.findChild<QPushButton*>(QStringLiteral("Button2"))->toolTip(), QString());
}

void WindowLanguageTest::helpOfWrongEntry_data() {
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("suggestion");  // the tooltip's last line, and the description's end
    QTest::addColumn<QString>("item");        // the menu's first item
    // The safe rows have a doubled parenthesis. The unsure rows drop a closing parenthesis, and
    // for them the expected suggestion and menu item carry the "check that this is what you meant"
    // note.
    QTest::newRow("nn, safe") << Language::Nn << QStringLiteral("2·((x+1))=4")
                              << QStringLiteral("Forslag: 2·(x+1)=4 (Ctrl+.)")
                              << QStringLiteral("Bruk forslaget: 2·(x+1)=4");
    QTest::newRow("nn, unsure") << Language::Nn << QStringLiteral("2·(x+1=4")
                                << QStringLiteral("Forslag: 2·(x+1)=4 – sjekk at det var dette du meinte (Ctrl+.)")
                                << QStringLiteral("Bruk forslaget: 2·(x+1)=4 (sjekk at det var dette du meinte)");
    QTest::newRow("en, safe") << Language::En << QStringLiteral("2·((x+1))=4")
                              << QStringLiteral("Suggestion: 2·(x+1)=4 (Ctrl+.)")
                              << QStringLiteral("Use the suggestion: 2·(x+1)=4");
    QTest::newRow("en, unsure") << Language::En << QStringLiteral("2·(x+1=4")
                                << QStringLiteral("Suggestion: 2·(x+1)=4 – check that this is what you meant (Ctrl+.)")
                                << QStringLiteral("Use the suggestion: 2·(x+1)=4 (check that this is what you meant)");
}

// A wrong entry checked: the box says the message as it is; the tooltip is the message,
// then the checker's explanation and hint in the language and the suggestion in the
// window's words; the description has the places, in the language, after the message.
void WindowLanguageTest::helpOfWrongEntry() {
    QFETCH(Language, language);
    QFETCH(QString, entry);
    QFETCH(QString, suggestion);
    QFETCH(QString, item);
    TForm1 form(language);
    QVERIFY(ShowAndActivate(form));
    MarkedLineEdit* line = Entry(form);
    line->setText(entry);
    const std::optional<SeenBox> box = CheckEntry(form);
    QVERIFY(box);

    const lirn::Finding finding = lirn::Check(ToView(entry), language);
    // Check is called here without a language, and the box must show that finding's message, so
    // the box text does not depend on the window's language.
    QCOMPARE(box->text, Message(lirn::Check(ToView(entry)).message));
    QVERIFY(!finding.explanation.empty());
    QVERIFY(!finding.hint.empty());
    QVERIFY(finding.notes.empty());
    const QString message = Message(finding.message);
    QCOMPARE(message, box->text);  // the same message in every language
    // help puts the explanation, the hint and the suggestion on separate lines; the tooltip puts
    // the message and a newline in front of it.
    const QString help = Message(finding.explanation) + u'\n' + Message(finding.hint) + u'\n' + suggestion;
    QCOMPARE(line->toolTip(), message + u'\n' + help);
    const QString places = QString::fromStdU16String(lirn::PlacesText(ToView(entry), finding.marks, language));
    // The description flattens the newlines to spaces and puts the places between the message and
    // the help. For example, message M, places P and help "E\nH\nS" give "M P E H S".
    QCOMPARE(Description(line), message + u' ' + places + u' ' + QString(help).replace(u'\n', u' '));

    // The menu is held in a unique_ptr so that this test deletes it when the test ends.
    std::unique_ptr<QMenu> menu(line->CreateContextMenu());
    QCOMPARE(menu->actions().value(0)->text(), item);
}

void WindowLanguageTest::contextMenu_data() {
    QTest::addColumn<Language>("language");
    QTest::addColumn<QStringList>("items");  // as they read, blank for a separator
    // Qt's own: Debian has no Bokmål for Qt, so these are the catalogue's; the Nynorsk are Qt's.
    QTest::newRow("nb") << Language::Nb
                        << QStringList{QStringLiteral("Bruk forslaget: 2·(x+1)=4"), QString(), QStringLiteral("&Angre"),
                                       QStringLiteral("&Gjør om"), QString(), QStringLiteral("Klipp &ut"),
                                       QStringLiteral("&Kopier"), QStringLiteral("&Lim inn"), QStringLiteral("Slett"),
                                       QString(), QStringLiteral("Merk alt")};
    QTest::newRow("nn") << Language::Nn
                        << QStringList{QStringLiteral("Bruk forslaget: 2·(x+1)=4"), QString(), QStringLiteral("&Angra"),
                                       QStringLiteral("&Gjer om"), QString(), QStringLiteral("Klipp &ut"),
                                       QStringLiteral("&Kopier"), QStringLiteral("&Lim inn"), QStringLiteral("Slett"),
                                       QString(), QStringLiteral("Merk alt")};
    QTest::newRow("en") << Language::En
                        << QStringList{QStringLiteral("Use the suggestion: 2·(x+1)=4"), QString(),
                                       QStringLiteral("&Undo"), QStringLiteral("&Redo"), QString(),
                                       QStringLiteral("Cu&t"), QStringLiteral("&Copy"), QStringLiteral("&Paste"),
                                       QStringLiteral("Delete"), QString(), QStringLiteral("Select All")};
}

// The entry line's context menu after a check with a mend: the suggestion, then Qt's items,
// all in the window's language.
void WindowLanguageTest::contextMenu() {
    QFETCH(Language, language);
    QFETCH(QStringList, items);
    // The guard is built before the form so that Qt's own menu items are made with the row's
    // translation. Locals are destroyed in reverse order, so English is restored only after the
    // form is gone.
    const QtLanguage qt(language);
    TForm1 form(language);
    QVERIFY(ShowAndActivate(form));
    MarkedLineEdit* line = Entry(form);
    // The doubled parentheses produce a mend, so the menu starts with the suggestion and a
    // separator, which puts Undo at index 2.
    line->setText(QStringLiteral("2·((x+1))=4"));
    QVERIFY(CheckEntry(form));
    std::unique_ptr<QMenu> menu(line->CreateContextMenu());
    // ItemTexts drops the shortcut after each tab, so Undo's key is checked separately against the
    // platform's native text for QKeySequence::Undo.
    QCOMPARE(ItemTexts(*menu), items);
    // The standard items keep their keys.
    QCOMPARE(menu->actions().value(2)->text().section(u'\t', 1),
             QKeySequence(QKeySequence::Undo).toString(QKeySequence::NativeText));
}

// The catalogue answers Qt for its qt/ keys alone, Nynorsk as Bokmål.
void WindowLanguageTest::catalogueAnswersOnlyItsKeys() {
    // Each translator answers for a single language. A null result means the catalogue has no
    // answer, which leaves the text to Qt or to another installed translator.
    const lirn::CatalogueTranslator nb(Language::Nb);
    const lirn::CatalogueTranslator nn(Language::Nn);
    QCOMPARE(nb.translate("QLineEdit", "&Undo"), QStringLiteral("&Angre"));
    QCOMPARE(nn.translate("QLineEdit", "&Undo"), QStringLiteral("&Angra"));
    QCOMPARE(nn.translate("QLineEdit", "&Redo"), QStringLiteral("&Gjer om"));
    // Not Lirn's to say: Qt's own text or another translator's answer.
    QVERIFY(nb.translate("QLineEdit", "Insert Unicode control character").isNull());
    // QT_LAYOUT_DIRECTION is the key Qt translates to choose the layout direction; the catalogue
    // must leave it alone.
    QVERIFY(nb.translate("QGuiApplication", "QT_LAYOUT_DIRECTION").isNull());
    // The same source text with a disambiguation string is a different key, so it also gets no
    // answer.
    QVERIFY(nb.translate("QLineEdit", "&Undo", "some other undo").isNull());
}

void WindowLanguageTest::accessibleActions_data() {
    QTest::addColumn<Language>("language");
    QTest::addColumn<QStringList>("press");     // a button's action: its name and description
    QTest::addColumn<QStringList>("setFocus");  // the entry line's
    QTest::newRow("nb") << Language::Nb << QStringList{QStringLiteral("Trykk"), QStringLiteral("Utløser handlingen")}
                        << QStringList{QStringLiteral("Sett fokus"), QStringLiteral("Setter fokus")};
    QTest::newRow("nn") << Language::Nn << QStringList{QStringLiteral("Trykk"), QStringLiteral("Utløyser handlinga")}
                        << QStringList{QStringLiteral("SetFokus"), QStringLiteral("Set fokuset")};
    QTest::newRow("en") << Language::En << QStringList{QStringLiteral("Press"), QStringLiteral("Triggers the action")}
                        << QStringList{QStringLiteral("SetFocus"), QStringLiteral("Sets the focus")};
}

// The actions a screen reader may name, Qt's words, in the window's language.
void WindowLanguageTest::accessibleActions() {
    QFETCH(Language, language);
    QFETCH(QStringList, press);
    QFETCH(QStringList, setFocus);
    const QtLanguage qt(language);
    TForm1 form(language);
    // An empty list stands for a widget without an action interface or without that action, so a
    // missing action makes the comparison fail by value.
    const auto said = [](QWidget* widget, const QString& action) {
        QAccessibleActionInterface* actions = QAccessible::queryAccessibleInterface(widget)->actionInterface();
        if (!actions || !actions->actionNames().contains(action)) return QStringList();
        return QStringList{actions->localizedActionName(action), actions->localizedActionDescription(action)};
    };
    // pressAction() gives Qt's untranslated action key; localizedActionName and
    // localizedActionDescription translate it through the installed translation, which is why the
    // QtLanguage guard must be alive here.
    const QString pressAction = QAccessibleActionInterface::pressAction();
    // A plain button and a symbol key are both checked, so the press texts are expected to be the
    // same across buttons.
    QCOMPARE(said(form.findChild<QPushButton*>(QStringLiteral("Button1")), pressAction), press);
    QCOMPARE(said(form.findChild<QPushButton*>(QStringLiteral("Button6")), pressAction), press);
    QCOMPARE(said(Entry(form), QAccessibleActionInterface::setFocusAction()), setFocus);
}

void WindowLanguageTest::fixedTextsInEveryLanguage_data() { AddLanguageRows(); }

// The captions, "Feilmelding", the box's OK, the rules' messages and the About box read the
// same whatever the language.
void WindowLanguageTest::fixedTextsInEveryLanguage() {
    QFETCH(Language, language);
    const QtLanguage qt(language);
    TForm1 form(language);
    QVERIFY(ShowAndActivate(form));
    // The title is one fixed string for every row.
    QCOMPARE(form.windowTitle(), QStringLiteral("Lirn - tilsyn av skriveregler"));
    QStringList captions;
    // Buttons are read in number order, Button1 to Button22, matching the order of kCaptions.
    for (int number = 1; number <= 22; ++number) {
        captions.append(form.findChild<QPushButton*>(QStringLiteral("Button%1").arg(number))->text());
    }
    QCOMPARE(captions, kCaptions);

    namespace msg = lirn::messages;
    // Three entries, each paired with the message constant its check is expected to show in the
    // box, whatever the row's language.
    const struct {
        const char* entry;
        std::u16string_view message;
    } checks[] = {{"2·((x+1))=4", msg::kR20}, {"x=2=3", msg::kR1}, {"x+1=3", msg::kVerdict}};
    for (const auto& check : checks) {
        Entry(form)->setText(QString::fromUtf8(check.entry));
        QStringList buttons;
        // The button texts are collected as well, because the box must offer only "OK" even while
        // Qt's translation for the row is installed.
        const std::optional<SeenBox> box = CheckEntry(form, &buttons);
        QVERIFY(box);
        QCOMPARE(box->title, QStringLiteral("Feilmelding"));
        QCOMPARE(box->text, Message(check.message));
        QCOMPARE(buttons, QStringList{QStringLiteral("OK")});
    }

    // TForm2 is built without a language, so its texts cannot follow the row; only Qt's installed
    // translation differs between rows.
    lirn::TForm2 about;
    QCOMPARE(about.windowTitle(), QStringLiteral("Om"));
    QStringList labels;
    // The labels are read in the order Label3, Label1, Label2 to match the expected list, not in
    // order of their numbers.
    for (const char* name : {"Label3", "Label1", "Label2"}) {
        labels.append(about.findChild<QLabel*>(QLatin1String(name))->text());
    }
    QCOMPARE(labels, (QStringList{QStringLiteral("Lirn - tilsyn av skriveregler. 1. utgave."),
                                  QStringLiteral("© 2026 Lirn-utviklerne"),
                                  QStringLiteral("Fri programvare under MIT-lisensen.")}));
    QCOMPARE(about.findChild<QPushButton*>(QStringLiteral("Button1"))->text(), QStringLiteral("Lukk"));
}

LIRN_WINDOW_TEST_MAIN(WindowLanguageTest)
#include "test_window_language.moc"
