// Colours of the address bar and the search box, and their stored form: the
// decimal text of a 0x00BBGGRR value.
#pragma once

#include <QColor>
#include <QPalette>
#include <QString>
#include <array>
#include <optional>

namespace colorscheme {

struct Target
{
    const char *menuEntry;
    const char *caption;
    const char *key;       // under Home
    bool addressBar;       // else the search box
    QPalette::ColorRole role;
};

// In the order the start-up applies them.
inline constexpr std::array<Target, 4> kTargets{{
    {"mnuchangefontcoloraddressbar", "Change Font Color", "Addressbarfontcolor", true, QPalette::Text},
    {"mnuchangebackgroundcoloraddressbar", "Change Background Color", "Addressbarbackgroundcolor", true, QPalette::Base},
    {"mnuchangefontcolorsearchbox", "Change Font Color", "Searchboxfontcolor", false, QPalette::Text},
    {"mnuchangebackgroundcolorsearchbox", "Change Background Color", "Searchboxbackgroundcolor", false, QPalette::Base},
}};

quint32 toColorValue(const QColor &color);
QColor fromColorValue(quint32 value);

// The stored text as a colour; none for text that is no decimal colour value.
std::optional<QColor> fromStored(const QString &text);
QString toStored(const QColor &color);

} // namespace colorscheme
