// The colours of a text field (its text and its background), which the user chooses
// for the address bar and the search box.
#pragma once

#include <QPalette>
#include <QWidget>

namespace fieldcolors {

inline void paint(QWidget *field, QPalette::ColorRole role, const QColor &color)
{
    QPalette palette = field->palette();
    palette.setColor(role, color);
    field->setPalette(palette);
}

} // namespace fieldcolors
