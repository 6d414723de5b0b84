#include "app/scenegraph.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <array>

namespace {
// Mesa's CPU drivers, the old one, and the one Chromium and ANGLE bring along.
constexpr std::array<const char *, 4> kSoftwareRenderers{"llvmpipe", "softpipe", "Software Rasterizer",
                                                         "SwiftShader"};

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

void scenegraph::choose()
{
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND") || qEnvironmentVariableIsSet("QSG_RHI_BACKEND"))
        return;
    if (isSoftwareRenderer(openGLRenderer()))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}
