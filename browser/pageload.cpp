// Page-load feedback: status panels, address text and title follow the engine.
#include "browser/frmbrowser.h"

#include "browser/engine/browsercontrol.h"
#include "browser/clocktext.h"

#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QTime>
#include <QTimer>

void frmBrowser::WebBrowser1_navigationStateChanged(int, bool)
{
    // The edit text only: the recent-address list is the address bar's alone.
    Combo1->setEditText(WebBrowser1->address());
}

void frmBrowser::WebBrowser1_loadStarted()
{
    panel(1)->setText(QStringLiteral("Getting Page..."));
    panel(2)->setText(QStringLiteral("Turnbuckle is receiving packets..."));
}

void frmBrowser::WebBrowser1_loadFinished()
{
    panel(1)->setText(QStringLiteral("Got it"));
    panel(2)->setText(WebBrowser1->address());
    setWindowTitle(titleBase() + QStringLiteral(" - ") + WebBrowser1->title());
}

void frmBrowser::Timer3_Timer()
{
    static const QLocale locale = QLocale::system();
    static const QString format = clocktext::formatFor(locale);
    static clocktext::LocalClock clock;
    const QTime now = clock.now();
    panel(3)->setText(locale.toString(now, format));
    Timer3->start(clocktext::msUntilChange(format, now));
}
