// How the engine's pages reach the screen.
#pragma once

#include <QByteArray>
#include <QString>

namespace scenegraph {

// True for the OpenGL renderers that draw on the CPU.
bool isSoftwareRenderer(const QByteArray &glRenderer);

// Whether the machine has a device that draws OpenGL: a render node of the
// kernel's graphics drivers, or the device of NVIDIA's own driver. `devices` is the
// device folder, /dev but in tests.
bool hasGraphicsDevice(const QString &devices = QStringLiteral("/dev"));

// Before the application object. Without a graphics device OpenGL can only be drawn
// on the CPU: pages are then composed by Qt Quick's software renderer, and the X or
// Wayland connection is made without OpenGL, whose CPU driver the engine's global context
// would otherwise load as the application object is made (a tenth of a second on
// two cores) for nothing ever to draw with it.
void chooseBeforeApplication();

// After the application object, and before any view exists. Where OpenGL is drawn on
// the CPU, or missing, pages are composed by Qt Quick's software renderer: on that
// OpenGL every frame and every repaint of a status panel recomposes the whole window
// on the CPU, beside the engine's own work. A choice made with QT_QUICK_BACKEND or
// QSG_RHI_BACKEND stands.
void choose();

} // namespace scenegraph
