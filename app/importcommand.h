// turnbuckle --import-bookmarks FILE: the bookmarks of another browser taken into
// the user's store, from a terminal, with no display and no engine. It may run
// beside a running Turnbuckle: both write the one file, each batch under SQLite's
// write lock, and the bookmarks page shows what it took when it lists again.
#pragma once

namespace importcommand {

// Runs the whole import on a core application of its own; the process's exit code:
// 0 when the file was read and what it held was written, 1 otherwise, with the
// reason on stderr.
int run(int &argc, char **argv);

} // namespace importcommand
