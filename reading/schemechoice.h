// Dark pages: whether pages are asked for their dark style (following the
// desktop, always or never), whether the engine darkens the pages that have none,
// and what the engine must be told of it, and when a change reaches the pages.
#pragma once

#include <QString>
#include <QStringList>

namespace reading {

enum class DarkPages { FollowDesktop, Always, Never };

struct DarkPagesRow
{
    DarkPages choice;
    const char *stored; // its text in the store
};

inline constexpr DarkPagesRow kDarkPagesRows[] = {
    {DarkPages::FollowDesktop, "desktop"},
    {DarkPages::Always, "always"},
    {DarkPages::Never, "never"},
};

// The stored text of `choice`, and the choice a stored text names: anything else
// (a hand-edited store) follows the desktop, the default.
const char *storedText(DarkPages choice);
DarkPages darkPagesFrom(const QString &stored);

// The darkening choice, as the store keeps it.
inline constexpr char kDarkenOn[] = "true";
inline constexpr char kDarkenOff[] = "false";

struct SchemeChoice
{
    DarkPages pages = DarkPages::FollowDesktop;
    // Pages without a dark style of their own are darkened, while pages are dark.
    bool darken = false;
};

// What the desktop's colour scheme is, as far as Qt tells.
enum class DesktopScheme { Unknown, Light, Dark };

// Whether pages are dark under `pages`: following a desktop whose scheme is not
// known gives light pages.
bool pagesDark(DarkPages pages, DesktopScheme desktop);

// What the engine of this build does about dark pages by itself.
struct SchemeFeatures
{
    // Darkening is a setting of the pages, which open pages follow at once;
    // otherwise it is a switch the engine reads once, as it starts.
    bool darkeningSetting = false;
};

// The engine's switches for a start under `choice`, to be handed over before the
// engine starts. Following the desktop needs none: the engine asks pages for the
// scheme it finds itself (on Linux, before Qt 6.7, always the light one).
QStringList engineSwitches(const SchemeChoice &choice, const SchemeFeatures &features);

// When a change of choice reaches the pages, for the menu to say.
enum class ChangeApplies { ToOpenPages, AtNextStart };
// The engine reads which scheme pages are asked for only as it starts, and the
// program's own pages take theirs from the same question.
inline constexpr ChangeApplies kDarkPagesChangeApplies = ChangeApplies::AtNextStart;
ChangeApplies whenDarkeningChangeApplies(const SchemeFeatures &features);

} // namespace reading
