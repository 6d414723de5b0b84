// The real program, driven by bench/run over DriverLink: the address typed into
// the address bar key by key, then Enter, as a user does it; a new window from
// the menu entry that Ctrl+N triggers. The keys go through the application as the
// platform's would; nothing but the program is linked in, so its start is
// measured as users get it.
#include "app/process.h"
#include "app/program.h"
#include "bench/driverlink.h"
#include "browser/frmbrowser.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>

namespace {
void press(QWidget *target, int key, const QString &text = QString(),
           Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &up);
}
} // namespace

int main(int argc, char *argv[])
{
    return process::run(argc, argv, [](Program &program) {
        auto *link = new DriverLink(&program.browserWindow());
        QObject::connect(link, &DriverLink::navigate, link, [&program](const QString &address) {
            QComboBox *bar = program.browserWindow().Combo1;
            bar->setFocus();
            press(bar, Qt::Key_A, QString(), Qt::ControlModifier);
            for (const QChar c : address)
                press(bar, c.toUpper().unicode(), QString(c));
            DriverLink::report("enter");
            press(bar, Qt::Key_Return, QStringLiteral("\r"));
        });
        QObject::connect(link, &DriverLink::newWindow, link, [&program] {
            QAction *entry = program.browserWindow().menuEntry(QStringLiteral("mnunewwindow"));
            DriverLink::report("window");
            entry->trigger();
        });
        QObject::connect(link, &DriverLink::quit, link, [&program] { program.end(); });
    });
}
