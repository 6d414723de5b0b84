// Start-up: the splash is up while the main window loads, and gone once it shows.
#include "app/frmsplash.h"
#include "browser/artwork.h"
#include "browser/frmbrowser.h"
#include "support/testmain.h"
#include "support/testprogram.h"

#include <QLabel>

namespace {
frmSplash *splashOnScreen()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *splash = qobject_cast<frmSplash *>(w); splash && splash->isVisible())
            return splash;
    }
    return nullptr;
}
} // namespace

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void splashFrame();
    void splashDrawnAheadIsTheSame();
    void splashThenMainWindow();
};

void TestStartup::splashFrame()
{
    frmSplash splash;
    QCOMPARE(splash.size(), QSize(325, 257));
    QCOMPARE(splash.Image1->geometry(), QRect(0, 0, 325, 250));
    QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(splash.windowFlags() & Qt::WindowType_Mask, Qt::SplashScreen);
    QCOMPARE(splash.palette().color(QPalette::Window), QColor(Qt::white));
    const QImage picture = splash.Image1->pixmap().toImage();
    QVERIFY(!picture.isNull());
    // The artwork is drawn, not a blank white field.
    QVERIFY(picture.pixelColor(picture.width() / 2, picture.height() * 3 / 4) != QColor(Qt::white));
}

void TestStartup::splashDrawnAheadIsTheSame()
{
    // The start draws it on a thread of its own, lettering included.
    artwork::prepareSplash(1.0);
    const QImage ahead = artwork::splash(1.0).toImage();
    const QImage onTheSpot = artwork::splash(1.0).toImage();
    QVERIFY(!onTheSpot.isNull());
    QCOMPARE(ahead, onTheSpot);
    // Prepared for another density, it is not taken.
    artwork::prepareSplash(2.0);
    QCOMPARE(artwork::splash(1.0).toImage(), onTheSpot);
}

void TestStartup::splashThenMainWindow()
{
    TestProgram t;
    bool splashUpWhileLoading = false;
    t.onBrowserCreated = [&] { splashUpWhileLoading = splashOnScreen() != nullptr; };
    t.program->start();
    QVERIFY(splashUpWhileLoading);
    QVERIFY(!splashOnScreen());
    QVERIFY(t.window().isVisible());
    QCOMPARE(t.window().windowTitle().left(10), QString("Turnbuckle"));
}

TURNBUCKLE_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
