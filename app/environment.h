// What the process must settle before the application object exists.
#pragma once

namespace environment {

// The engine's sandbox cannot run as root: turn it off then, and only then.
void prepareEngineSandbox();

// False, after one line on stderr, when there is no display to open windows on.
bool displayAvailable();

} // namespace environment
