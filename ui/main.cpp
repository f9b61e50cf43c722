// Lirn's start-up: the application, its name, the main window, the message loop.
#include <QApplication>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "Unit1.h"
#include "qt_translation.h"
#include "start_language.h"
#include "window_texts.h"

namespace {

// Whether Qt's own options name a platform or a display, as -platform offscreen
// or -display :1 do (Qt takes them with one dash or two).
bool PlatformGiven(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i][0] == '-' && argv[i][1] == '-' ? argv[i] + 1 : argv[i];
        if (std::strcmp(arg, "-platform") == 0 || std::strcmp(arg, "-display") == 0) return i + 1 < argc;
    }
    return false;
}

// Without any display Qt aborts with a long plugin error; one plain line says more.
bool NoDisplay(int argc, char** argv) {
    return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
           qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !PlatformGiven(argc, argv);
}

// Whether a program of that name is on PATH, as a shell would find it.
bool OnPath(const char* name) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    for (std::string_view rest = path; !rest.empty();) {
        const std::size_t colon = rest.find(':');
        const std::string_view dir = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        const std::string file = std::string(dir.empty() ? "." : dir) + '/' + name;
        if (access(file.c_str(), X_OK) == 0) return true;
    }
    return false;
}

// What works from where the user stands: the command they started lirn with (run.sh
// says it is the one), and xvfb-run only where it is installed.
QString NoDisplayHint(const char* argv0, lirn::Language language) {
    const char* launcher = std::getenv("LIRN_LAUNCHER");
    const char* command = launcher && *launcher ? launcher : argv0 && *argv0 ? argv0 : "lirn";
    const char* key = OnPath("xvfb-run") ? "window/error/NoDisplayOrXvfb" : "window/error/NoDisplay";
    return lirn::WindowText(key, language, {{"command", QString::fromUtf8(command)}});
}

void PrintLine(const QString& line) { std::fputs((line + u'\n').toUtf8().constData(), stderr); }

}  // namespace

int main(int argc, char** argv) {
    const lirn::StartLanguage start = lirn::ChooseStartLanguage(argc, argv);
    if (start.unknown) {
        PrintLine(lirn::WindowText("window/error/UnknownLanguage", start.language,
                                   {{"lang", QString::fromUtf8(start.unknown->c_str())}}));
        return 2;
    }
    if (NoDisplay(argc, argv)) {
        PrintLine(NoDisplayHint(argv[0], start.language));
        return 1;
    }
    QApplication app(argc, argv);
    // A window without a parent has its own task bar entry, so the main window needs nothing more.
    // The title goes into the application name, not the display name: Qt appends a
    // display name to every window caption.
    QApplication::setApplicationName(QStringLiteral("Lirn"));
    QApplication::setApplicationVersion(QStringLiteral(LIRN_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(LIRN_APP_ID));
    lirn::InstallQtTranslation(start.language);
    lirn::TForm1 form1(start.language);
    form1.show();
    form1.activateWindow();  // the keyboard in the entry line from the start, window manager or not
    return QApplication::exec();
}
