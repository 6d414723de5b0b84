/*
 * Builds the toolbar from the catalogue's rows, taking each button's action from the caller and
 * giving it the row's text, key, tooltip and picture number. The constructor adds the actions
 * without setting icons; showImages() later turns the kept numbers into pictures. offerMenus()
 * works on the row and button pairs that the constructor collected, so separators get no menu.
 */
#include "browser/window/maintoolbar.h"

#include "browser/accessiblenames.h"
#include "browser/artwork.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

// Both lists grow in the same pass, so a position in one matches the same position in the other.
ImageList::ImageList(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("ImageList1"));
    for (const char *key : catalogue::kImageKeys) {
        keys << QString::fromLatin1(key);
        images << artwork::toolbarImage(QLatin1String(key));
    }
}

MainToolbar::MainToolbar(QWidget *client, const ButtonFor &buttonFor)
    : QObject(client), m_bar(new QToolBar(client)), m_images(new ImageList(this))
{
    m_bar->setObjectName(QStringLiteral("Toolbar1"));
    m_bar->setAccessibleName(QStringLiteral("Main toolbar"));
    m_bar->setMovable(false);
    m_bar->setIconSize(QSize(catalogue::kImageSize, catalogue::kImageSize));
    m_bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const catalogue::ToolbarButton &row : catalogue::kToolbar) {
        if (!row.key) {
            m_bar->addSeparator();
            continue;
        }
        QAction *action = buttonFor(row);
        // buttonFor must give an action for each row with a key: the lines below use it at once.
        Q_ASSERT_X(action, "MainToolbar", row.key);
        action->setText(QString::fromLatin1(row.caption ? row.caption : ""));
        action->setObjectName(QString::fromLatin1(row.key));
        action->setData(QString::fromLatin1(row.key));
        action->setToolTip(QString::fromLatin1(row.tooltip));
        action->setProperty("image", row.image);
        m_bar->addAction(action);
        // The bar creates the button inside addAction(), so it can be looked up only after that
        // call.
        QWidget *button = m_bar->widgetForAction(action);
        button->setFixedSize(catalogue::kButtonWidth, catalogue::kButtonHeight);
        button->setAccessibleName(QString::fromLatin1(row.accessibleName));
        // Keeps the address of the table's own row; this is why the loop takes rows by reference
        // and not by copy.
        m_buttons.emplace_back(&row, button);
    }
    accessiblenames::nameOverflowButton(m_bar);
}

void MainToolbar::offerMenus(const MenuFor &menuFor)
{
    for (const auto &[row, button] : m_buttons) {
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        const auto showMenu = [menuFor, row = row, button = button](const QPoint &at) {
            QMenu *menu = menuFor(*row, button);
            if (!menu)
                return;
            // popup() returns while the menu is still open, so the menu has to delete itself on
            // closing.
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(button->mapToGlobal(at));
        };
        connect(button, &QWidget::customContextMenuRequested, this, showMenu);
    }
}

void MainToolbar::showImages()
{
    for (QAction *action : m_bar->actions()) {
        // Numbers count from 1: image 3 takes images[2]. A separator has no such property, reads
        // as 0 and is skipped.
        const int image = action->property("image").toInt();
        if (image > 0)
            action->setIcon(m_images->images.value(image - 1));
    }
}

void MainToolbar::placeAtTop(int width)
{
    m_bar->setGeometry(0, 0, width, m_bar->height());
}
