// The real program, driven by bench/run over DriverLink: the address typed into
// the address bar key by key, then Enter, as a user does it; a new window from
// the menu entry that Ctrl+N triggers; a new tab, and a switch to the tab beside,
// through what Ctrl+T and Ctrl+Shift+Tab / Ctrl+Tab run; a link opened in a tab
// behind as a middle click on it asks the page holder, and when the page a switch
// brings forward has painted (bench/tabpaint). The keys go through the application
// as the platform's would; nothing but the program is linked in, so its start is
// measured as users get it. With TURNBUCKLE_BENCH_NO_SESSION set, it keeps no
// session, for the figure of what keeping one costs.
//
// As a user's, each key comes on its own turn of the event loop, a typist's
// interval after the last; Enter comes a pause after the last key and is let go a
// moment later. What typing sets off (the text's repaints, the visited pages each
// key asks for, the caret restarted by a key's release) is then over, or still to
// come, when Enter goes down, and the figure for Enter is Enter's own work.
#include "app/process.h"
#include "app/program.h"
#include "bench/driverlink.h"
#include "bench/tabpaint.h"
#include "browser/engine/browsercontrol.h"
#include "browser/pages/pageholder.h"
#include "browser/window/frmbrowser.h"
#include "browser/window/shortcuts.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QTimer>

namespace {
// A brisk typist's pace, a pause before Enter, and how long Enter is held down.
constexpr int kKeyIntervalMs = 30;
constexpr int kPauseBeforeEnterMs = 300;
constexpr int kKeyHoldMs = 80;

void send(QWidget *target, QEvent::Type type, int key, const QString &text = QString(),
          Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(type, key, modifiers, text);
    QApplication::sendEvent(target, &event);
}

void press(QWidget *target, int key, const QString &text = QString(),
           Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    send(target, QEvent::KeyPress, key, text, modifiers);
    send(target, QEvent::KeyRelease, key, text, modifiers);
}

// Ctrl+A, then the address a key at a time, then Enter.
void typeThenEnter(QComboBox *bar, const QString &address)
{
    bar->setFocus();
    press(bar, Qt::Key_A, QString(), Qt::ControlModifier);
    auto *keys = new QTimer(bar);
    keys->setInterval(kKeyIntervalMs);
    QObject::connect(keys, &QTimer::timeout, bar, [bar, keys, address, next = qsizetype(0)]() mutable {
        if (next < address.size()) {
            const QChar c = address.at(next++);
            press(bar, c.toUpper().unicode(), QString(c));
            return;
        }
        keys->stop();
        keys->deleteLater();
        QTimer::singleShot(kPauseBeforeEnterMs, bar, [bar] {
            const QString enter = QStringLiteral("\r");
            DriverLink::report("enter");
            send(bar, QEvent::KeyPress, Qt::Key_Return, enter);
            QTimer::singleShot(kKeyHoldMs, bar,
                               [bar, enter] { send(bar, QEvent::KeyRelease, Qt::Key_Return, enter); });
        });
    });
    keys->start();
}
} // namespace

int main(int argc, char *argv[])
{
    process::Options options;
    options.keepSession = qEnvironmentVariableIsEmpty("TURNBUCKLE_BENCH_NO_SESSION");
    return process::run(argc, argv, [](Program &program) {
        auto *link = new DriverLink(&program.browserWindow());
        QObject::connect(link, &DriverLink::navigate, link, [&program](const QString &address) {
            typeThenEnter(program.browserWindow().findChild<QComboBox *>(QStringLiteral("Combo1")), address);
        });
        QObject::connect(link, &DriverLink::newWindow, link, [&program] {
            DriverLink::report("window");
            program.browserWindow().openNewWindow();
        });
        QObject::connect(link, &DriverLink::newTab, link, [&program] {
            DriverLink::report("tab");
            shortcuts::newTab(program.browserWindow());
        });
        QObject::connect(link, &DriverLink::backgroundTab, link, [&program](const QString &address) {
            DriverLink::report("background");
            BrowserControl *page = program.browserWindow().pages().current();
            emit page->openRequested(address, BrowserControl::Opening::BackgroundTab);
        });
        auto *paint = new TabPaint(link);
        QObject::connect(link, &DriverLink::switchTab, link, [&program, paint, left = true]() mutable {
            frmBrowser &window = program.browserWindow();
            PageHolder &pages = window.pages();
            const int step = left ? -1 : +1;
            paint->watch(pages.page((pages.currentIndex() + step + pages.count()) % pages.count())->widget());
            DriverLink::report("switch");
            (left ? shortcuts::previousTab : shortcuts::nextTab)(window);
            left = !left;
        });
        QObject::connect(link, &DriverLink::quit, link, [&program] { program.end(); });
    }, options);
}
