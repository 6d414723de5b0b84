// What the process must settle before the program's windows may exist.
#pragma once

namespace environment {

// The engine's sandbox cannot run as root: turn it off then, and only then.
void prepareEngineSandbox();

// The variables the engine sets at its start, set beforehand to the engine's own
// values, while the process has one thread. Before the application object exists.
void presetEngineVariables();

// Hands the engine the folder of spelling dictionaries that belongs to the program
// started as `argv0`: beside it in a build tree, else in its installation's data
// folder. One line on stderr when spell checking stays off or a dictionary is left
// out. Before the application object exists.
void prepareSpelling(const char *argv0);

// False, after one line on stderr, when there is no display to open windows on.
bool displayAvailable();

// False, after one line on stderr, when the web engine's helper process or its resources
// are missing; the engine itself would abort with a core dump instead. Needs the
// application object, because the engine also looks beside the program and in
// ~/.<application name>.
bool engineInstalled();

// Pages write to their console whatever they like, cookies and typed passwords
// included; the engine would copy their warnings and errors to stderr, where
// desktop sessions keep them in logs. QT_LOGGING_RULES can still turn them on.
void quietPageConsole();

} // namespace environment
