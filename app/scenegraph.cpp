#include "app/scenegraph.h"

#include <QDir>
#include <QFileInfo>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <array>

namespace {
// Mesa's CPU drivers, the old one, and the one Chromium and ANGLE bring along.
constexpr std::array<const char *, 4> kSoftwareRenderers{"llvmpipe", "softpipe", "Software Rasterizer",
                                                         "SwiftShader"};
// Qt's X platform reads it as its connection's OpenGL is first asked for, which the
// engine does while the application object is made.
constexpr char kXOpenGL[] = "QT_XCB_GL_INTEGRATION";
// Set by chooseBeforeApplication(), taken back by choose(): programs started from
// here (a download's viewer) get the desktop's own OpenGL.
bool xOpenGLTurnedOff = false;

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
    if (!qEnvironmentVariableIsSet(kXOpenGL)) {
        qputenv(kXOpenGL, "none");
        xOpenGLTurnedOff = true;
    }
}

void scenegraph::choose()
{
    if (xOpenGLTurnedOff) {
        qunsetenv(kXOpenGL);
        xOpenGLTurnedOff = false;
    }
    if (chosenInEnvironment() || QQuickWindow::graphicsApi() == QSGRendererInterface::Software)
        return;
    if (isSoftwareRenderer(openGLRenderer()))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}
