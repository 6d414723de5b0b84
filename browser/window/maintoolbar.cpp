#include "browser/window/maintoolbar.h"

#include "browser/accessiblenames.h"
#include "browser/artwork.h"

#include <QAction>
#include <QToolBar>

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
        Q_ASSERT_X(action, "MainToolbar", row.key);
        action->setText(QString::fromLatin1(row.caption ? row.caption : ""));
        action->setObjectName(QString::fromLatin1(row.key));
        action->setData(QString::fromLatin1(row.key));
        action->setToolTip(QString::fromLatin1(row.tooltip));
        action->setProperty("image", row.image);
        m_bar->addAction(action);
        QWidget *button = m_bar->widgetForAction(action);
        button->setFixedSize(catalogue::kButtonWidth, catalogue::kButtonHeight);
        button->setAccessibleName(QString::fromLatin1(row.accessibleName));
    }
    accessiblenames::nameOverflowButton(m_bar);
}

void MainToolbar::showImages()
{
    for (QAction *action : m_bar->actions()) {
        const int image = action->property("image").toInt();
        if (image > 0)
            action->setIcon(m_images->images.value(image - 1));
    }
}

void MainToolbar::placeAtTop(int width)
{
    m_bar->setGeometry(0, 0, width, m_bar->height());
}
