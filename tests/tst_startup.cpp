// Start-up: the splash is up while the main window loads, and gone once it shows.
#include "app/frmsplash.h"
#include "browser/artwork.h"
#include "browser/window/frmbrowser.h"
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
    void picturesDrawnAheadAreTheSame();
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

void TestStartup::picturesDrawnAheadAreTheSame()
{
    // The start draws the splash and the first window's icons on a thread of its own,
    // lettering included. Prepared for another density, none of them is taken.
    artwork::prepare(2.0);
    const QImage splash = artwork::splash(1.0).toImage();
    const QImage home = artwork::toolbarImage(QLatin1String("home")).pixmap(32).toImage();
    const QImage belt = artwork::programIcon().pixmap(16).toImage();
    QVERIFY(!splash.isNull());
    QCOMPARE(home.size(), QSize(32, 32));
    QCOMPARE(belt.size(), QSize(16, 16));

    artwork::prepare(1.0);
    QCOMPARE(artwork::splash(1.0).toImage(), splash);
    QCOMPARE(artwork::toolbarImage(QLatin1String("home")).pixmap(32).toImage(), home);
    QCOMPARE(artwork::programIcon().pixmap(16).toImage(), belt);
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
