// What the engine's pages see of the desktop's colour scheme while they follow it:
// the scheme Qt reports, and its changes, on an engine that asks Qt for it; on one
// that does not, nothing is known and pages stay light.
#pragma once

#include "reading/schemechoice.h"

#include <functional>

class QObject;

namespace desktopscheme {

reading::DesktopScheme current();
// Runs `changed` after each change of the desktop's scheme, until `context` goes;
// never where the engine does not follow it.
void follow(QObject *context, std::function<void()> changed);

} // namespace desktopscheme
