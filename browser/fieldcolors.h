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
    // A placeholder is the text's colour at half strength, as Qt makes it for the
    // design's black: kept black, it would vanish on a dark background of the user's.
    if (role == QPalette::Text) {
        QColor placeholder = color;
        placeholder.setAlpha(128);
        palette.setColor(QPalette::PlaceholderText, placeholder);
    }
    field->setPalette(palette);
}

} // namespace fieldcolors
