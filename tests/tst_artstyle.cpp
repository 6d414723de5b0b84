// The program's pictures: building the main window opens no bitmap, so no
// image-format plugin is loaded, and the toolbar's overflow chevron is still drawn;
// each icon is drawn at the size and density it is asked for, in every look.
#include "app/artstyle.h"
#include "browser/artwork.h"
#include "browser/window/frmbrowser.h"
#include "support/processtree.h"
#include "support/testmain.h"
#include "support/windowcontrols.h"
#include "support/testprogram.h"

#include <QBuffer>
#include <QToolBar>
#include <QToolButton>

namespace {
bool imagePluginLoaded()
{
    return processtree::mappedFiles(QCoreApplication::applicationPid()).contains("/imageformats/");
}

bool hasInk(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).alpha() > 0)
                return true;
        }
    }
    return false;
}
} // namespace

class TestArtStyle : public QObject
{
    Q_OBJECT
private slots:
    void mainWindowOpensNoBitmap();
    void iconsAtEachDensityAndLook();
};

void TestArtStyle::mainWindowOpensNoBitmap()
{
    QApplication::setStyle(new ArtStyle);
    {
        TestProgram program;
        frmBrowser &window = program.start();
        // Too narrow for all the buttons: the chevron offers the rest.
        window.resize(300, window.height());
        auto *more = controls::toolbar(window)->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
        QVERIFY(more);
        QTRY_VERIFY(more->isVisible());
        QVERIFY(hasInk(more->icon().pixmap(16).toImage()));
        QVERIFY(!imagePluginLoaded());
    }
    // The probe can tell: a picture in a format of a plugin's loads that plugin.
    QBuffer jpeg;
    jpeg.open(QIODevice::WriteOnly);
    QVERIFY(QImage(4, 4, QImage::Format_RGB32).save(&jpeg, "JPG"));
    QVERIFY(imagePluginLoaded());
}

void TestArtStyle::iconsAtEachDensityAndLook()
{
    const QIcon home = artwork::toolbarImage(QLatin1String("home"));
    QVERIFY(!home.isNull());
    const QPixmap normal = home.pixmap(QSize(32, 32), 1.0);
    const QPixmap sharp = home.pixmap(QSize(32, 32), 2.0);
    QCOMPARE(normal.size(), QSize(32, 32));
    QCOMPARE(sharp.size(), QSize(64, 64));
    QCOMPARE(sharp.devicePixelRatio(), 2.0);
    QVERIFY(hasInk(sharp.toImage()));
    // Drawn from the picture at that size, not the small one scaled up.
    QVERIFY(sharp.toImage() != normal.toImage().scaled(64, 64));

    const QImage disabled = home.pixmap(QSize(32, 32), 1.0, QIcon::Disabled).toImage();
    QCOMPARE(disabled.size(), QSize(32, 32));
    QVERIFY(hasInk(disabled));
    QVERIFY(disabled != normal.toImage());
    // Asked again, the same drawing.
    QCOMPARE(home.pixmap(QSize(32, 32), 1.0, QIcon::Disabled).toImage(), disabled);
}

TURNBUCKLE_TEST_MAIN(TestArtStyle)
#include "tst_artstyle.moc"
