// Pages are composed in software where OpenGL itself is drawn on the CPU.
#include "app/scenegraph.h"
#include "support/testmain.h"

#include <QDir>
#include <QFile>
#include <QQuickWindow>
#include <QTemporaryDir>

// Checks three decisions made by the scenegraph functions: whether a renderer string names a CPU
// renderer, which Qt Quick backend choose() selects, and whether a device folder holds usable
// graphics hardware. Both table-driven tests stand alone. The two tests of choose() share the
// process-wide backend setting, and Qt Test runs slots in the order declared, so the environment
// case, which expects the backend still unset, must stay ahead of the one that ends with
// "software".
class TestSceneGraph : public QObject
{
    Q_OBJECT
private slots:
    void softwareRenderers_data();
    void softwareRenderers();
    void aChoiceInTheEnvironmentStands();
    void noOpenGLMeansSoftware();
    void graphicsDevices_data();
    void graphicsDevices();
};

void TestSceneGraph::softwareRenderers_data()
{
    QTest::addColumn<QByteArray>("renderer");
    QTest::addColumn<bool>("software");
    QTest::newRow("mesa llvmpipe") << QByteArray("llvmpipe (LLVM 15.0.6, 256 bits)") << true;
    QTest::newRow("mesa softpipe") << QByteArray("softpipe") << true;
    QTest::newRow("old mesa") << QByteArray("Software Rasterizer") << true;
    QTest::newRow("swiftshader") << QByteArray("Google SwiftShader") << true;
    QTest::newRow("no context") << QByteArray() << true;
    QTest::newRow("intel") << QByteArray("Mesa Intel(R) UHD Graphics 620 (KBL GT2)") << false;
    // This hardware string contains "LLVM 15.0.6" just as llvmpipe's does, so a match on "LLVM"
    // alone would wrongly give true here.
    QTest::newRow("amd") << QByteArray("AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)") << false;
    QTest::newRow("nvidia") << QByteArray("NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2") << false;
}

void TestSceneGraph::softwareRenderers()
{
    QFETCH(QByteArray, renderer);
    QFETCH(bool, software);
    QCOMPARE(scenegraph::isSoftwareRenderer(renderer), software);
}

void TestSceneGraph::aChoiceInTheEnvironmentStands()
{
    qputenv("QSG_RHI_BACKEND", "opengl");
    scenegraph::choose();
    // Unset before the comparison, because a failing QCOMPARE returns at once and would leave the
    // variable set for the next test.
    qunsetenv("QSG_RHI_BACKEND");
    QCOMPARE(QQuickWindow::sceneGraphBackend(), QString());
}

void TestSceneGraph::noOpenGLMeansSoftware()
{
    // The offscreen platform has no OpenGL.
    scenegraph::choose();
    QCOMPARE(QQuickWindow::sceneGraphBackend(), QString("software"));
}

void TestSceneGraph::graphicsDevices_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("device");
    QTest::newRow("none") << QStringList() << false;
    QTest::newRow("a display alone") << QStringList{"dri/card0"} << false;
    QTest::newRow("a render node") << QStringList{"dri/card1", "dri/renderD128"} << true;
    QTest::newRow("nvidia's driver") << QStringList{"nvidiactl", "nvidia0"} << true;
}

void TestSceneGraph::graphicsDevices()
{
    QFETCH(QStringList, files);
    QFETCH(bool, device);
    QTemporaryDir devices;
    // QFile does not create parent folders, so "dri" must exist before a row such as "dri/card0"
    // can be opened.
    QVERIFY(QDir(devices.path()).mkdir(QStringLiteral("dri")));
    for (const QString &file : files) {
        QFile node(devices.filePath(file));
        QVERIFY(node.open(QIODevice::WriteOnly));
    }
    QCOMPARE(scenegraph::hasGraphicsDevice(devices.path()), device);
}

TURNBUCKLE_TEST_MAIN(TestSceneGraph)
#include "tst_scenegraph.moc"
