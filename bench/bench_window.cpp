// The check inside Button1Click with the entry line full: 32,767 characters of
// the deepest nesting, the family that costs the checker most.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "Unit1.h"
#include "lirn/check_run.h"
#include "entry_families.h"

namespace {

QString FullEntry() {
    const std::u16string entry = lirn::families::Nested(32767);
    return QString::fromUtf16(entry.data(), static_cast<qsizetype>(entry.size()));
}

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
        benchmark::DoNotOptimize(QString::fromUtf16(message.data(), static_cast<qsizetype>(message.size())));
    }
}
BENCHMARK(BM_CheckOfFullEntry)->Unit(benchmark::kMicrosecond);

// The whole click: the check, and the modal box, closed as soon as it is shown.
void BM_Button1ClickOfFullEntry(benchmark::State& state) {
    lirn::TForm1 form;
    form.show();
    form.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(FullEntry());
    for (auto _ : state) {
        QTimer::singleShot(0, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
        });
        form.Button1Click();
    }
}
BENCHMARK(BM_Button1ClickOfFullEntry)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
