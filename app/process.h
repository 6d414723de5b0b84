// The whole life of the Turnbuckle process, from the environment checks to the
// return of the event loop.
#pragma once

#include <functional>

class Program;

namespace process {

// What a tool that drives the real program may change of it.
struct Options
{
    // Off: no session is kept or brought back, for the bench's figure of what
    // keeping it costs.
    bool keepSession = true;
};

// Runs the program and returns its exit code. `started`, when given, is called once
// the main window is up; tools that drive the real program from outside hook in there.
int run(int &argc, char **argv, const std::function<void(Program &)> &started = {}, const Options &options = {});

} // namespace process
