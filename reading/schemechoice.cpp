/*
 * Maps the choice for dark pages to its stored word and back, decides whether pages are dark, and
 * writes the choice as a switch for the engine's start. Both text functions walk kDarkPagesRows,
 * so stored words survive the round trip. The desktop's scheme counts in pagesDark() alone; the
 * switch depends on the choice and the engine's features.
 */
#include "reading/schemechoice.h"

namespace reading {

namespace {
// Blink's own settings, read once as the engine starts; its preferred scheme
// counts dark as 0 and light as 1.
constexpr char kBlinkSettings[] = "--blink-settings=";
constexpr char kAskForDark[] = "preferredColorScheme=0";
constexpr char kAskForLight[] = "preferredColorScheme=1";
constexpr char kDarkenWithoutDarkStyle[] = "forceDarkModeEnabled=true";
} // namespace

const char *storedText(DarkPages choice)
{
    for (const DarkPagesRow &row : kDarkPagesRows) {
        if (row.choice == choice)
            return row.stored;
    }
    return kDarkPagesRows[0].stored;
}

DarkPages darkPagesFrom(const QString &stored)
{
    for (const DarkPagesRow &row : kDarkPagesRows) {
        if (stored == QLatin1String(row.stored))
            return row.choice;
    }
    // Text that matches no row falls back to the desktop's scheme and is not reported as an error.
    return DarkPages::FollowDesktop;
}

bool pagesDark(DarkPages pages, DesktopScheme desktop)
{
    switch (pages) {
    case DarkPages::Always:
        return true;
    case DarkPages::Never:
        return false;
    case DarkPages::FollowDesktop:
        break;
    }
    // Only FollowDesktop gets here; a desktop scheme other than Dark counts as light.
    return desktop == DesktopScheme::Dark;
}

QStringList engineSwitches(const SchemeChoice &choice, const SchemeFeatures &features)
{
    QStringList blink;
    switch (choice.pages) {
    case DarkPages::FollowDesktop:
        return {};
    case DarkPages::Always:
        blink << QLatin1String(kAskForDark);
        if (choice.darken && !features.darkeningSetting)
            blink << QLatin1String(kDarkenWithoutDarkStyle);
        break;
    case DarkPages::Never:
        blink << QLatin1String(kAskForLight);
        break;
    }
    // Settings share one switch, joined by commas: Always with darken, on an engine without the
    // darkening setting, gives --blink-settings=preferredColorScheme=0,forceDarkModeEnabled=true.
    return {QLatin1String(kBlinkSettings) + blink.join(QLatin1Char(','))};
}

ChangeApplies whenDarkeningChangeApplies(const SchemeFeatures &features)
{
    // Mirrors engineSwitches(): without the setting, darkening travels in the start switch, so a
    // change has to wait for the next start.
    return features.darkeningSetting ? ChangeApplies::ToOpenPages : ChangeApplies::AtNextStart;
}

} // namespace reading
