// The typeface the windows were laid out for. Liberation Sans has the same widths
// where the first is missing; the platform's own default is wider and would clip
// labels drawn to size.
#pragma once

#include <QFont>

namespace designfont {

inline QFont font(qreal pointSize, bool bold = false)
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

// The windows' default text.
inline constexpr qreal kDefaultSize = 8.25;

} // namespace designfont
