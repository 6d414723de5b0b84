// The real program, driven by bench/run over DriverLink: the address typed into
// the address bar key by key, then Enter, as a user does it.
#include "app/process.h"
#include "app/program.h"
#include "bench/driverlink.h"
#include "browser/frmbrowser.h"

#include <QComboBox>
#include <QTest>

int main(int argc, char *argv[])
{
    return process::run(argc, argv, [](Program &program) {
        auto *link = new DriverLink(&program.browserWindow());
        QObject::connect(link, &DriverLink::navigate, link, [&program](const QString &address) {
            QComboBox *bar = program.browserWindow().Combo1;
            bar->setFocus();
            QTest::keyClick(bar, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(bar, address);
            DriverLink::report("enter");
            QTest::keyClick(bar, Qt::Key_Return);
        });
        QObject::connect(link, &DriverLink::quit, link, [&program] { program.end(); });
    });
}
