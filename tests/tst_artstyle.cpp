// The style's own pictures: building the main window opens no bitmap, so no
// image-format plugin is loaded, and the toolbar's overflow chevron is still drawn.
#include "app/artstyle.h"
#include "browser/frmbrowser.h"
#include "support/processtree.h"
#include "support/testmain.h"
#include "support/testprogram.h"

#include <QStyleFactory>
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
};

void TestArtStyle::mainWindowOpensNoBitmap()
{
    QApplication::setStyle(new ArtStyle);
    {
        TestProgram program;
        frmBrowser &window = program.start();
        // Too narrow for all the buttons: the chevron offers the rest.
        window.resize(300, window.height());
        auto *more = window.Toolbar1->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
        QVERIFY(more);
        QTRY_VERIFY(more->isVisible());
        QVERIFY(hasInk(more->icon().pixmap(16).toImage()));
        QVERIFY(!imagePluginLoaded());
    }
    // The probe can tell: the platform style's own chevron loads the plugins.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QToolBar bar;
    QVERIFY(imagePluginLoaded());
}

TURNBUCKLE_TEST_MAIN(TestArtStyle)
#include "tst_artstyle.moc"
