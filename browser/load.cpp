// Main window load: every persisted choice applied before the window is shown;
// the first activation brings the home page.
#include "browser/frmbrowser.h"

#include "app/program.h"
#include "browser/browsercontrol.h"
#include "browser/makersite.h"
#include "browser/settingsstore.h"
#include "browser/toolbarcompanion.h"
#include "browser/twips.h"
#include "customize/colorscheme.h"
#include "favorites/favoriteslots.h"
#include "links/destinations.h"
#include "search/enginecatalogue.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QToolBar>

void frmBrowser::Form_Load()
{
    SettingsStore &store = m_program.store();
    const QString home = QStringLiteral("Home");

    UCmoreToolbar->setVisible(true);
    QWidget *innerWindow = UCmoreToolbar->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    if (!m_companion)
        m_companion = std::make_unique<ToolbarCompanion>();
    m_companion->handOver(innerWindow, WebBrowser1->Application());
    m_companion->start(1);

    const QString engine = store.read(home, QStringLiteral("Engine"), QStringLiteral("yahoo"));
    const QString marked = enginecatalogue::checkMarkEntry(engine);
    if (!marked.isEmpty())
        menuEntry(marked)->setChecked(true);

    for (const favoriteslots::Slot &slot : favoriteslots::kSlots) {
        toolbarButton(slot.buttonPosition)
            ->setToolTip(store.read(home, QLatin1String(slot.key), QLatin1String(slot.startupTooltip)));
    }

    Command1->setToolTip(store.read(home, QStringLiteral("Address"), QString()));

    // A stored colour is applied whatever it is; an absent one leaves the design
    // colour, except that text starts black.
    for (const colorscheme::Target &target : colorscheme::kTargets) {
        const bool isText = target.role == QPalette::Text;
        const QString stored = store.read(home, QLatin1String(target.key),
                                          isText ? colorscheme::toStored(CommonDialog1->color) : QString());
        if (const std::optional<QColor> color = colorscheme::fromStored(stored))
            colorscheme::apply(colorControl(target), target.role, *color);
    }

    m_recentCount = 0;
    setToolbarImages();
    m_firstActivation = true;

    TabStrip1->setTabText(0, QString::fromLatin1(destinations::kTabs[0].caption));
    TabStrip1->setTabData(0, store.read(home, QStringLiteral("Address"),
                                        QString::fromLatin1(makersite::startPage)));
    for (std::size_t i = 1; i < destinations::kTabs.size(); ++i) {
        const int tab = TabStrip1->addTab(QString::fromLatin1(destinations::kTabs[i].caption));
        TabStrip1->setTabData(tab, QString::fromLatin1(destinations::kTabs[i].address));
    }

    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // In twips, without clamping: a screen smaller than the window puts it partly off.
        const float screenWidth = twips::fromPixels(screen->geometry().width());
        const float screenHeight = twips::fromPixels(screen->geometry().height());
        const float left = (screenWidth - twips::fromPixels(frameGeometry().width())) / 2;
        const float top = (screenHeight - twips::fromPixels(frameGeometry().height())) / 2 - 85;
        move(screen->geometry().topLeft() + QPoint(twips::toPixels(left), twips::toPixels(top)));
    }

    Combo1->addItem(store.read(QStringLiteral("MRURL"), QStringLiteral("0"), QString()));
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
}

void frmBrowser::Form_Activate()
{
    if (!m_firstActivation)
        return;
    m_firstActivation = false;
    // Tab 1 is already the current tab, so selecting it would raise no click.
    if (TabStrip1->currentIndex() == 0)
        TabStrip1_Click();
    else
        TabStrip1->setCurrentIndex(0);
}
