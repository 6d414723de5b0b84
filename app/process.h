// The whole life of the Turnbuckle process, from the environment checks to the
// return of the event loop.
#pragma once

#include <functional>

class Program;

namespace process {

// Runs the program and returns its exit code. `started`, when given, is called once
// the main window is up; tools that drive the real program from outside hook in there.
int run(int &argc, char **argv, const std::function<void(Program &)> &started = {});

} // namespace process
