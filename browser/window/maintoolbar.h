// The window's main toolbar: the catalogue's buttons in their order, each one the
// action of the part it belongs to (navigation or a favorite slot), with the
// catalogue's key, tooltip and picture.
#pragma once

#include "browser/catalogue.h"

#include <QIcon>
#include <QObject>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

class QAction;
class QMenu;
class QToolBar;
class QWidget;

// The toolbar's pictures, by 1-based index, as the catalogue lists them.
class ImageList : public QObject
{
    Q_OBJECT
public:
    explicit ImageList(QObject *parent);
    QStringList keys;
    QList<QIcon> images;
};

class MainToolbar : public QObject
{
    Q_OBJECT
public:
    // The action of a button's row, made by the part the row belongs to.
    using ButtonFor = std::function<QAction *(const catalogue::ToolbarButton &row)>;

    MainToolbar(QWidget *client, const ButtonFor &buttonFor);

    // A button's own menu: what `menuFor` makes for the button's row when the button
    // is right-clicked, shown there and gone when it closes; null shows none.
    using MenuFor = std::function<QMenu *(const catalogue::ToolbarButton &row, QWidget *button)>;
    void offerMenus(const MenuFor &menuFor);

    QToolBar *bar() const { return m_bar; }
    // At load: each button's picture from the image list.
    void showImages();
    // Keeps to the top edge of a client area `width` wide.
    void placeAtTop(int width);

private:
    QToolBar *m_bar;
    ImageList *m_images;
    std::vector<std::pair<const catalogue::ToolbarButton *, QWidget *>> m_buttons;
};
