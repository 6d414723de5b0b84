// Addresses the engine does not show: mailto:, tel:, magnet: and any scheme it
// does not know go to the program the desktop has for them. Only the user hands
// them out, by a click or by typing; javascript: and file: never leave.
#pragma once

#include "browser/engine/makersite.h"

#include <array>
#include <functional>

class QObject;
class QString;
class QUrl;

namespace otherschemes {

// What the engine shows itself, the program's own pages included.
inline constexpr std::array<const char *, 13> kEngineSchemes{
    "http", "https", "file", "data", "blob", "about", makersite::scheme, "view-source", "ws", "wss",
    "chrome", "qrc", "filesystem"};
// Never for another program: they would run code or open local files for a page.
inline constexpr std::array<const char *, 2> kNeverHandedOut{"javascript", "file"};

bool engineShows(const QString &scheme);
// Not the engine's, and one that may be handed out.
bool forTheDesktop(const QUrl &url);
// Opens `url` with the desktop's handler; false when nothing took it.
bool handOut(const QUrl &url);
// The name of the program the desktop opens `scheme` addresses with, given to
// `found` from the event loop while `context` lives; empty when it is not known.
void findProgram(const QString &scheme, QObject *context, std::function<void(const QString &name)> found);

} // namespace otherschemes
