// The main window as created: its parts made and placed, and the events that reach
// the window itself.
#include "browser/window/frmbrowser.h"

#include "browser/accessiblenames.h"
#include "browser/addressbar/addressbar.h"
#include "browser/catalogue.h"
#include "browser/window/closequestions.h"
#include "browser/engine/browsercontrol.h"
#include "browser/findbar/findbar.h"
#include "browser/window/maintoolbar.h"
#include "browser/pages/pageholder.h"
#include "browser/pages/pagetabs.h"
#include "browser/privatemark/privatemark.h"
#include "browser/window/shortcuts.h"
#include "browser/statusbar/statuspanels.h"
#include "browser/twips.h"
#include "customize/colorchoices.h"
#include "customize/darkpagesmenu.h"
#include "customize/homepagechoice.h"
#include "favorites/favoritebuttons.h"
#include "links/linkmenus.h"
#include "links/navigationbuttons.h"
#include "links/quicklinks.h"
#include "search/searchbox.h"

#include <QCloseEvent>
#include <QEvent>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>

using catalogue::kClientHeight;
using catalogue::kClientWidth;

frmBrowser::frmBrowser(const Seams &seams) : QMainWindow(nullptr), m_seams(seams)
{
    setObjectName(QStringLiteral("frmBrowser"));
    setWindowTitle(titleBase());
    setAttribute(Qt::WA_QuitOnClose, false);
    accessiblenames::install();
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setMouseTracking(true);
    client->resize(twips::toPixels(kClientWidth), twips::toPixels(kClientHeight));
    setCentralWidget(client);
    composeParts(client);
    placeControls();
    orderKeyboardFocus();
    createMenus();
    shortcuts::install(*this);
    client->installEventFilter(this);
    resize(twips::toPixels(kClientWidth), twips::toPixels(kClientHeight) + menuBar()->sizeHint().height());
}

frmBrowser::~frmBrowser()
{
    // The pages before the frame they sit in, and before the parts that follow them.
    delete m_pages;
}

QString frmBrowser::titleBase() const
{
    return isPrivate() ? QStringLiteral("Turnbuckle (Private)") : QStringLiteral("Turnbuckle");
}

void frmBrowser::composeParts(QWidget *client)
{
    SettingsStore &store = *m_seams.store;
    m_frame = new QWidget(client);
    m_frame->setObjectName(QStringLiteral("Picture1"));
    m_pages = new PageHolder(m_seams.makeBrowser, m_frame, this);

    m_navigation = new NavigationButtons(this, *m_pages, store, dialogs());
    m_favorites = new FavoriteButtons(this, *m_pages, store, dialogs(), isPrivate());
    m_toolbar = new MainToolbar(client, [this](const catalogue::ToolbarButton &row) {
        return row.press == catalogue::Press::Favorite ? m_favorites->button(row.slot) : m_navigation->button(row.press);
    });

    m_secondToolbar = new QToolBar(client);
    m_secondToolbar->setObjectName(QStringLiteral("UCmoreToolbar"));
    m_secondToolbar->setAccessibleName(QStringLiteral("Second toolbar"));
    m_secondToolbar->setMovable(false);
    if (isPrivate())
        new PrivateMark(m_secondToolbar);

    m_searchBox = new SearchBox(client, *m_pages, store);
    m_statusPanels = new StatusPanels(client, *m_pages);
    m_addressBar = new AddressBar({this, client, *m_pages, store, dialogs(), m_seams.history, isPrivate()});
    m_quickLinks = new QuickLinks(client, *m_pages, store);
    m_linkMenus = new LinkMenus(*m_pages, this);
    m_colors = new ColorChoices(this, store, dialogs());
    m_colors->paintAddressBarWith(
        [this](QPalette::ColorRole role, const QColor &color) { m_addressBar->setColor(role, color); });
    m_colors->paintSearchBoxWith(
        [this](QPalette::ColorRole role, const QColor &color) { m_searchBox->setColor(role, color); });
    m_homePage = new HomePageChoice(this, store, dialogs());
    m_darkPages = new DarkPagesMenu(this, store);
    m_findBar = new FindBar(client);
    m_findBar->hide();
    m_findBar->setPage(m_pages->current());
    m_findBar->installEventFilter(this);

    // Enter presses the button of the field last used, and that button shows it.
    connect(m_addressBar, &AddressBar::claimsEnter, this, [this] {
        m_searchBox->showSearchAsDefault(false);
        m_addressBar->showSurfAsDefault(true);
    });
    connect(m_searchBox, &SearchBox::claimsEnter, this, [this] {
        m_addressBar->showSurfAsDefault(false);
        m_searchBox->showSearchAsDefault(true);
    });

    connect(m_pages, &PageHolder::loadFinished, this, &frmBrowser::showPageTitle);
    connect(m_pages, &PageHolder::currentChanged, this, [this] {
        if (isPageFullScreen())
            showPageFullScreen(false);
        showPageTitle();
        m_findBar->setPage(m_pages->current());
    });
    connect(m_pages, &PageHolder::fullScreenRequested, this, &frmBrowser::showPageFullScreen);
    // A link from a private window stays private.
    connect(m_pages, &PageHolder::windowRequested, this, [this](const QString &address, bool privateWindow) {
        m_seams.openWindow(this, address, privateWindow || isPrivate());
    });
    connect(m_pages, &PageHolder::lastPageCloseRequested, this, [this] { exit(); });
    m_closeQuestions = new CloseQuestions(this, *m_pages, dialogs());
    // The words the address bar takes for a search go to the chosen service.
    connect(m_addressBar, &AddressBar::searchRequested, m_searchBox, &SearchBox::searchFor);

    // The status bar lies over the bottom edge of the frame, as the frame's layout
    // expects; above it, its panels take their clicks and repaint alone.
    m_statusPanels->bar()->raise();
}

void frmBrowser::placeControls()
{
    QWidget *client = centralWidget();
    for (const catalogue::Placement &p : catalogue::kPlacements) {
        const QRect geometry = twips::rect(p.left, p.top, p.width, p.height);
        // The pages sit in the frame, not in the client area.
        if (qstrcmp(p.name, "WebBrowser1") == 0) {
            m_pages->fitInto(geometry.size());
            continue;
        }
        QWidget *control = client->findChild<QWidget *>(QLatin1String(p.name), Qt::FindDirectChildrenOnly);
        if (!control)
            qFatal("frmBrowser: the catalogue places %s, which no part made", p.name);
        control->setGeometry(geometry);
    }
}

void frmBrowser::orderKeyboardFocus()
{
    // Keyboard order of the controls that take the focus: the search box, the address
    // bar, the page, the quick links.
    setTabOrder(m_searchBox->firstControl(), m_searchBox->lastControl());
    setTabOrder(m_searchBox->lastControl(), m_addressBar->firstControl());
    setTabOrder(m_addressBar->firstControl(), m_addressBar->lastControl());
    setTabOrder(m_addressBar->lastControl(), m_pages->current()->widget());
    setTabOrder(m_pages->current()->widget(), m_quickLinks->strip());
    // The page is first in the keyboard order: it has the focus at start, and no text
    // field blinks its cursor in an idle window.
    m_pages->current()->widget()->setFocus();
}

void frmBrowser::showPageTitle()
{
    setWindowTitle(titleBase() + QStringLiteral(" - ") + m_pages->current()->title());
}

bool frmBrowser::event(QEvent *event)
{
    const bool handled = QMainWindow::event(event);
    // A window that is shown but never activated must still show a page: on
    // Wayland a program cannot activate its own window, and a compositor may
    // withhold the focus from a window started without an activation token.
    if (event->type() == QEvent::Show)
        m_statusPanels->holdSizes();
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)
        firstActivation();
    // Minimising shrinks no widget in Qt, and restoring may not resize: lay out here.
    else if (event->type() == QEvent::WindowStateChange)
        layOutFrame();
    return handled;
}

bool frmBrowser::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == centralWidget()) {
        if (event->type() == QEvent::Resize) {
            alignBars();
            layOutFrame();
        } else if (event->type() == QEvent::MouseMove) {
            firstMouseMove();
        }
    } else if (watched == m_findBar && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        // The designed layout gives up the bottom to the find bar, and takes it back.
        alignBars();
        layOutFrame();
    }
    return false;
}

void frmBrowser::closeEvent(QCloseEvent *event)
{
    if (!mayClose()) {
        event->ignore();
        return;
    }
    unload();
    QMainWindow::closeEvent(event);
}
