#include "app/artstyle.h"

#include "browser/artwork.h"

QIcon ArtStyle::standardIcon(StandardPixmap picture, const QStyleOption *option, const QWidget *widget) const
{
    // Every toolbar makes its overflow button at once. The style's own chevron is a
    // bitmap, and opening it has Qt load every image-format plugin on the system
    // while the main window is being built.
    switch (picture) {
    case SP_ToolBarHorizontalExtensionButton:
        return artwork::drawnIcon(QStringLiteral(":/art/chevron-right.svg"));
    case SP_ToolBarVerticalExtensionButton:
        return artwork::drawnIcon(QStringLiteral(":/art/chevron-down.svg"));
    default:
        return QProxyStyle::standardIcon(picture, option, widget);
    }
}
