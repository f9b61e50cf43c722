// The window's check: the checker inside Button1Click with the entry line full (32,767
// characters of the deepest nesting, the family that costs the checker most), the whole
// click with its box, and the repaint of the line that follows every click.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <string_view>

#include "Unit1.h"
#include "lirn/check_run.h"
#include "entry_families.h"

namespace {

QString ToQString(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QString FullEntry() { return ToQString(lirn::families::Nested(32767)); }

// What the handler does before its box opens: read the entry once, check it, make the message a QString.
void BM_CheckOfFullEntry(benchmark::State& state) {
    lirn::TForm1 form;
    auto* edit = form.findChild<QLineEdit*>(QStringLiteral("Edit1"));
    edit->setText(FullEntry());
    lirn::Checker checker;  // the form keeps one the same way
    for (auto _ : state) {
        const QString text = edit->text();
        const std::u16string_view message =
            checker.CheckEquation(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                                      static_cast<std::size_t>(text.size())));
        benchmark::DoNotOptimize(ToQString(message));
    }
}
BENCHMARK(BM_CheckOfFullEntry)->Unit(benchmark::kMicrosecond);

// The click: the check and the modal box, closed as soon as it is shown, then what
// the click leaves to the event loop. The line is painted again twice, once when the
// box takes the keyboard and once when it comes back, and Qt's QLineEdit measures its
// whole text on every paint: BM_RepaintOfFullEntry shows how much of the click that is.
void Click(benchmark::State& state, const QString& entry) {
    lirn::TForm1 form;
    form.show();
    form.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(entry);
    QApplication::processEvents();
    for (auto _ : state) {
        QTimer::singleShot(0, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
        });
        form.Button1Click();
        QApplication::processEvents();
    }
}

void BM_Button1ClickOfFullEntry(benchmark::State& state) { Click(state, FullEntry()); }
BENCHMARK(BM_Button1ClickOfFullEntry)->Unit(benchmark::kMicrosecond);

void BM_Button1ClickOfTypicalEntry(benchmark::State& state) { Click(state, QStringLiteral("2·(x+3)=10")); }
BENCHMARK(BM_Button1ClickOfTypicalEntry)->Unit(benchmark::kMicrosecond);

// Qt's own cost of painting the full line once: QLineEdit measures the whole text on every paint.
void BM_RepaintOfFullEntry(benchmark::State& state) {
    lirn::TForm1 form;
    form.show();
    auto* edit = form.findChild<QLineEdit*>(QStringLiteral("Edit1"));
    edit->setText(FullEntry());
    QApplication::processEvents();
    for (auto _ : state) edit->repaint();
}
BENCHMARK(BM_RepaintOfFullEntry)->Unit(benchmark::kMicrosecond);

// The offscreen platform says these of every box and of a root without XDG_RUNTIME_DIR;
// neither concerns what is measured, and the figures read better without them.
QtMessageHandler qtHandler = nullptr;

void QuietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message == QLatin1String("This plugin does not support propagateSizeHints()") ||
        message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) {
        return;
    }
    qtHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qtHandler = qInstallMessageHandler(QuietOffscreen);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
