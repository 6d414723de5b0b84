// What the process must settle before the application object exists.
#pragma once

namespace environment {

// The engine's sandbox cannot run as root: turn it off then, and only then.
void prepareEngineSandbox();

// False, after one line on stderr, when there is no display to open windows on.
bool displayAvailable();

// Pages write to their console whatever they like, cookies and typed passwords
// included; the engine would copy their warnings and errors to stderr, where
// desktop sessions keep them in logs. QT_LOGGING_RULES can still turn them on.
void quietPageConsole();

} // namespace environment
