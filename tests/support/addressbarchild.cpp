// A child process for the kill tests: the main window on a given store, an address
// typed into the address bar and sent with Enter as a user does it; says "entered"
// as soon as Enter has returned, then waits to be killed.
// Usage: addressbarchild FILE ADDRESS
#include "browser/window/frmbrowser.h"
#include "support/testprogram.h"
#include "support/windowcontrols.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <cstdio>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 3)
        return 2;
    TestProgram program(TestProgram::WithFakeBrowser, args[1]);
    frmBrowser &window = program.start();
    controls::focusIn(controls::addressBar(window));
    controls::addressBar(window)->setEditText(args[2]);
    QTest::keyClick(controls::addressBar(window), Qt::Key_Return);
    std::puts("entered");
    std::fflush(stdout);
    return app.exec();
}
