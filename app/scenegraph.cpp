#include "app/scenegraph.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <array>

namespace {
// Mesa's CPU drivers, the old one, and the one Chromium and ANGLE bring along.
constexpr std::array<const char *, 4> kSoftwareRenderers{"llvmpipe", "softpipe", "Software Rasterizer",
                                                         "SwiftShader"};
// How Qt's X and Wayland platforms are told to connect without OpenGL. Each reads its
// variable once, as its connection's OpenGL is first asked for; on Wayland, Qt then
// hands the compositor shared memory, as it does for every widget anyway.
constexpr std::array<const char *, 2> kPlatformOpenGL{"QT_XCB_GL_INTEGRATION",
                                                      "QT_WAYLAND_CLIENT_BUFFER_INTEGRATION"};
// Set by chooseBeforeApplication(), taken back by choose(): programs started from
// here (a download's viewer) get the desktop's own OpenGL.
QList<const char *> openGLTurnedOff;

bool chosenInEnvironment()
{
    return qEnvironmentVariableIsSet("QT_QUICK_BACKEND") || qEnvironmentVariableIsSet("QSG_RHI_BACKEND");
}

QByteArray openGLRenderer()
{
    QOpenGLContext context;
    if (!context.create())
        return {};
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!context.makeCurrent(&surface))
        return {};
    const auto *name = reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER));
    const QByteArray renderer(name ? name : "");
    context.doneCurrent();
    return renderer;
}
} // namespace

bool scenegraph::isSoftwareRenderer(const QByteArray &glRenderer)
{
    if (glRenderer.isEmpty())
        return true;
    for (const char *software : kSoftwareRenderers) {
        if (glRenderer.contains(software))
            return true;
    }
    return false;
}

bool scenegraph::hasGraphicsDevice(const QString &devices)
{
    const QDir dir(devices);
    const QDir dri(dir.filePath(QStringLiteral("dri")));
    return !dri.entryList({QStringLiteral("renderD*")}, QDir::System | QDir::Files).isEmpty()
           || QFileInfo::exists(dir.filePath(QStringLiteral("nvidiactl")));
}

void scenegraph::chooseBeforeApplication()
{
    if (chosenInEnvironment() || hasGraphicsDevice())
        return;
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    for (const char *variable : kPlatformOpenGL) {
        if (!qEnvironmentVariableIsSet(variable)) {
            qputenv(variable, "none");
            openGLTurnedOff << variable;
        }
    }
}

void scenegraph::choose()
{
    // The platform reads its variable when its OpenGL is first asked for, which the
    // engine may leave until its first page (Qt 6.11 does): ask now, while it holds.
    if (!openGLTurnedOff.isEmpty())
        QOpenGLContext::supportsThreadedOpenGL();
    for (const char *variable : std::as_const(openGLTurnedOff))
        qunsetenv(variable);
    openGLTurnedOff.clear();
    if (chosenInEnvironment() || QQuickWindow::graphicsApi() == QSGRendererInterface::Software)
        return;
    if (isSoftwareRenderer(openGLRenderer()))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}
