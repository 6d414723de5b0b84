// What the process must settle before the program's windows may exist.
#pragma once

namespace environment {

// The engine's sandbox cannot run as root: turn it off then, and only then.
void prepareEngineSandbox();

// False, after one line on stderr, when there is no display to open windows on.
bool displayAvailable();

// False, after one line on stderr, when the web engine's helper process or its resources
// are missing; the engine itself would abort with a core dump instead. Needs the
// application object, because the engine also looks beside the program and in
// ~/.<application name>.
bool engineInstalled();

} // namespace environment
