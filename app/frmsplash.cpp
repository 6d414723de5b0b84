// The splash window and the start-up sequence it runs.
#include "app/frmsplash.h"

#include "browser/artwork.h"
#include "app/program.h"
#include "browser/window/frmbrowser.h"
#include "browser/twips.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

frmSplash::frmSplash() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(twips::toPixels(4875), twips::toPixels(3855));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(15.75);
    font.setBold(true);
    setFont(font);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(twips::rect(0, 0, 4875, 3750));
    Image1->setPixmap(artwork::splash(devicePixelRatioF()));

    // Both centres are in whole pixels: on a 1920 by 1080 screen at the origin, a 300 by 200
    // window would go to 959 - 149 = 810 and 539 - 99 = 440.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void frmSplash::Form_Load(Program &program)
{
    show();
    // No timer: the splash stays for as long as these rounds take on this machine.
    for (int round = 1; round <= kEventRounds; ++round)
        QCoreApplication::processEvents();
    program.showFirstWindows();
    hide();
}
