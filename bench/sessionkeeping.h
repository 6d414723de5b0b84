// The first window's session kept as the windows are to keep it, for the bench's
// address-bar figure with and without it: the window described from its page and
// reported at every change of its page.
#pragma once

class Program;

namespace sessionkeeping {

// When TURNBUCKLE_BENCH_SESSION is set: keeps the session of the program's first
// window in the user's session file until the program ends.
void followFirstWindow(Program &program);

} // namespace sessionkeeping
