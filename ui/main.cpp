// Lirn's start-up: the application, its name, the main window, the message loop.
#include <QApplication>

#include <cstdio>
#include <cstring>

#include "Unit1.h"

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

}  // namespace

int main(int argc, char** argv) {
    if (NoDisplay(argc, argv)) {
        std::fputs("lirn: no display (DISPLAY and WAYLAND_DISPLAY are unset); without one, try: xvfb-run -a lirn, "
                   "or lirn -platform offscreen\n",
                   stderr);
        return 1;
    }
    QApplication app(argc, argv);
    // A window without a parent has its own task bar entry, so the main window needs nothing more.
    // The title goes into the application name, not the display name: Qt appends a
    // display name to every window caption.
    QApplication::setApplicationName(QStringLiteral("Lirn"));
    QApplication::setApplicationVersion(QStringLiteral(LIRN_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(LIRN_APP_ID));
    lirn::TForm1 form1;
    form1.show();
    form1.activateWindow();  // the keyboard in the entry line from the start, window manager or not
    return QApplication::exec();
}
