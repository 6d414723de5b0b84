// The reading choices of the store, as the engine takes them: the dark pages'
// at the start, in its switches, and the darkening whenever a window changes it.
#pragma once

#include "reading/schemechoice.h"

class PageDarkening;
class SettingsStore;

namespace readingchoices {

reading::SchemeChoice stored(const SettingsStore &store);

// A darkening choice written to `store` from now on reaches `darkening`.
void follow(SettingsStore &store, PageDarkening &darkening);

} // namespace readingchoices
