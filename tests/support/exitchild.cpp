// A child process for the exit tests: the real program (process::run, the real
// sound module), driven from inside. It sends an address from the address bar,
// opens About, waits until the bell plays (and, if asked, until it has ended),
// then leaves by the way TURNBUCKLE_EXIT_WAY names:
//   window-close   the main window's close button
//   file-exit      File > Exit
//   outside        nothing: it prints its window's id and the test closes it
//                  from outside (a window manager's close, or a signal)
// It prints one line at each step: "sent", "playing" or "silent", "finished",
// "window ID", and "leaving".
// Usage: exitchild (TURNBUCKLE_EXIT_WAY, TURNBUCKLE_EXIT_ADDRESS and
// TURNBUCKLE_EXIT_WAIT=finished|playing in the environment)
#include "app/process.h"
#include "app/program.h"
#include "browser/engine/browsercontrol.h"
#include "browser/frmbrowser.h"
#include "sound/moduleplayer.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>

namespace {
void say(const QByteArray &line)
{
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The bell as the module plays it; null before the first sound.
QObject *bell()
{
    QPluginLoader module(QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(sound::kModuleFile)));
    // instance() would load the module; only a loaded one is asked.
    if (!module.isLoaded())
        return nullptr;
    return module.instance() ? module.instance()->findChild<QObject *>() : nullptr;
}

// Calls `then` once `done` holds, looking every 20 ms for at most `ms`.
void whenever(QObject *context, std::function<bool()> done, int ms, std::function<void(bool)> then)
{
    auto *poll = new QTimer(context);
    poll->setInterval(20);
    auto left = std::make_shared<int>(ms / 20);
    QObject::connect(poll, &QTimer::timeout, context, [poll, done, then, left] {
        const bool held = done();
        if (!held && --*left > 0)
            return;
        poll->stop();
        poll->deleteLater();
        then(held);
    });
    poll->start();
}

bool playing()
{
    const QObject *effect = bell();
    return effect && effect->property("playing").toBool();
}

void leave(frmBrowser &window)
{
    const QByteArray way = qgetenv("TURNBUCKLE_EXIT_WAY");
    say("window " + QByteArray::number(quint64(window.winId())));
    say("leaving");
    if (way == "window-close")
        window.close();
    else if (way == "file-exit")
        window.menuEntry(QStringLiteral("mnuexit"))->trigger();
}

void openAbout(frmBrowser &window)
{
    window.menuEntry(QStringLiteral("mnuaboutturnbuckle"))->trigger();
    whenever(&window, playing, 10000, [&window](bool played) {
        say(played ? "playing" : "silent");
        if (qgetenv("TURNBUCKLE_EXIT_WAIT") != "finished") {
            leave(window);
            return;
        }
        whenever(&window, [] { return !playing(); }, 10000, [&window](bool) {
            say("finished");
            leave(window);
        });
    });
}
} // namespace

int main(int argc, char *argv[])
{
    return process::run(argc, argv, [](Program &program) {
        frmBrowser &window = program.browserWindow();
        const QString address = qEnvironmentVariable("TURNBUCKLE_EXIT_ADDRESS");
        QObject::connect(window.WebBrowser1, &BrowserControl::loadFinished, &window, [&window, address] {
            static bool opened = false;
            if (window.WebBrowser1->address() == address && !std::exchange(opened, true))
                openAbout(window);
        });
        // The window's first activation opens the home page, at a moment of the window
        // system's choosing: after the address was sent, it would take its place. It
        // runs now, as the user's first look at the window.
        window.Form_Activate();
        window.Combo1->setEditText(address);
        window.Command2_Click();
        say("sent");
    });
}
