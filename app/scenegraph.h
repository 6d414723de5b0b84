// How the engine's pages reach the screen.
#pragma once

#include <QByteArray>

namespace scenegraph {

// True for the OpenGL renderers that draw on the CPU.
bool isSoftwareRenderer(const QByteArray &glRenderer);

// Where OpenGL is drawn on the CPU, or missing, pages are composed by Qt Quick's
// software renderer instead: on that OpenGL every frame and every repaint of a
// status panel recomposes the whole window on the CPU, beside the engine's own work.
// A choice made with QT_QUICK_BACKEND or QSG_RHI_BACKEND stands. Needs the
// application object, and must come before any view exists.
void choose();

} // namespace scenegraph
