// The main window as created: every control in its place, and the events that
// reach the handlers.
#include "browser/frmbrowser.h"

#include "browser/accessiblenames.h"
#include "browser/addressbar/scriptpasteguard.h"
#include "browser/addressbar/securitymark.h"
#include "browser/addresscompletion.h"
#include "browser/artwork.h"
#include "browser/catalogue.h"
#include "browser/designfont.h"
#include "browser/engine/browsercontrol.h"
#include "browser/panellabel.h"
#include "browser/rows.h"
#include "browser/settingkeys.h"
#include "browser/shortcuts.h"
#include "browser/twips.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <limits>

namespace {
using catalogue::kClientHeight;
using catalogue::kClientWidth;

QFont labelFont()
{
    return designfont::font(9.75, true);
}

// The captions of the two fields' labels, which name the fields too.
constexpr char kSearchCaption[] = "Search the Internet:";
constexpr char kLocationCaption[] = "Location:";
} // namespace

frmBrowser::frmBrowser(const Seams &seams) : QMainWindow(nullptr), m_seams(seams)
{
    setObjectName(QStringLiteral("frmBrowser"));
    setWindowTitle(titleBase());
    setAttribute(Qt::WA_QuitOnClose, false);
    accessiblenames::install();
    createControls();
    placeControls();
    createMenus();
    wireControls();
    resize(twips::toPixels(kClientWidth),
           twips::toPixels(kClientHeight) + menuBar()->sizeHint().height());
}

frmBrowser::~frmBrowser() = default;

QString frmBrowser::titleBase() const
{
    return isPrivate() ? QStringLiteral("Turnbuckle (Private)") : QStringLiteral("Turnbuckle");
}

void frmBrowser::createControls()
{
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setMouseTracking(true);
    client->resize(twips::toPixels(kClientWidth), twips::toPixels(kClientHeight));
    setCentralWidget(client);

    createToolbar();

    UCmoreToolbar = new QToolBar(client);
    UCmoreToolbar->setObjectName(QStringLiteral("UCmoreToolbar"));
    UCmoreToolbar->setAccessibleName(QStringLiteral("Second toolbar"));
    UCmoreToolbar->setMovable(false);

    Command2 = new QPushButton(QStringLiteral("Surf"), client);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setDefault(true);

    Command1 = new QPushButton(QStringLiteral("Search"), client);
    Command1->setObjectName(QStringLiteral("Command1"));

    Text1 = new QLineEdit(QStringLiteral("Enter your search keyword here"), client);
    Text1->setObjectName(QStringLiteral("Text1"));
    // Named by its label, not by the text it holds.
    Text1->setAccessibleName(accessiblenames::fromCaption(QLatin1String(kSearchCaption)));
    Text1->setCursorPosition(0);
    // Keywords and addresses are texts of any length: lift the line edit's
    // default cut at 32767 characters.
    Text1->setMaxLength(std::numeric_limits<int>::max());

    Timer3 = new QTimer(this);
    Timer3->setObjectName(QStringLiteral("Timer3"));
    // The clock wakes the program only when the time it shows changes: each tick
    // sets the next for just after the shown second (or minute) turns. A coarse
    // timer could come early and find nothing to show.
    Timer3->setTimerType(Qt::PreciseTimer);
    Timer3->setInterval(500);

    createStatusBar();

    CommonDialog1 = new CommonDialog(this);
    CommonDialog1->setObjectName(QStringLiteral("CommonDialog1"));

    Combo1 = new QComboBox(client);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    // Named before anything else is done to it: the first question a screen
    // reader asks settles how the box is read.
    Combo1->setAccessibleName(accessiblenames::fromCaption(QLatin1String(kLocationCaption)));
    Combo1->setEditable(true);
    // Only the program appends to the list.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setCompleter(nullptr);
    Combo1->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    // When the focus leaves an editable combo box, Qt goes to the list entry that
    // equals its text, as if the user had chosen it: after Enter had sent and
    // recorded an address, the first click in the page sent it again. Only Enter,
    // Surf and a chosen entry send what the address bar holds.
    QObject::disconnect(Combo1->lineEdit(), &QLineEdit::editingFinished, Combo1, nullptr);
    m_completion = new AddressCompletion(m_seams.history, Combo1, client);

    Picture1 = new QWidget(client);
    Picture1->setObjectName(QStringLiteral("Picture1"));

    WebBrowser1 = m_seams.makeBrowser(Picture1);
    WebBrowser1->setParent(this);
    WebBrowser1->widget()->setParent(Picture1);
    WebBrowser1->widget()->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->widget()->setAccessibleName(QStringLiteral("Web page"));

    // The status bar lies over the bottom edge of the frame, as the frame's layout
    // expects; above it, its panels take their clicks and repaint alone.
    StatusBar1->raise();

    TabStrip1 = new QTabBar(client);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->setAccessibleName(QStringLiteral("Quick links"));
    TabStrip1->setExpanding(false);
    TabStrip1->addTab(QString());

    ImageList1 = new ImageList(this);
    ImageList1->setObjectName(QStringLiteral("ImageList1"));
    for (const char *key : catalogue::kImageKeys) {
        ImageList1->keys << QString::fromLatin1(key);
        ImageList1->images << artwork::toolbarImage(QLatin1String(key));
    }

    Label2 = new QLabel(QLatin1String(kLocationCaption), client);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(labelFont());
    Label2->setBuddy(Combo1);

    Label1 = new QLabel(QLatin1String(kSearchCaption), client);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(labelFont());
    Label1->setBuddy(Text1);

    // Keyboard order of the controls that take the focus.
    setTabOrder(Text1, Command1);
    setTabOrder(Command1, Combo1);
    setTabOrder(Combo1, Command2);
    setTabOrder(Command2, WebBrowser1->widget());
    setTabOrder(WebBrowser1->widget(), TabStrip1);
    // The frame holding the page is first in the keyboard order: the page has the
    // focus at start, and no text field blinks its cursor in an idle window.
    WebBrowser1->widget()->setFocus();

    Timer3->start();
}

void frmBrowser::placeControls()
{
    for (const catalogue::Placement &p : catalogue::kPlacements) {
        QWidget *control = centralWidget()->findChild<QWidget *>(QLatin1String(p.name));
        Q_ASSERT_X(control, "placeControls", p.name);
        control->setGeometry(twips::rect(p.left, p.top, p.width, p.height));
    }
}

void frmBrowser::createToolbar()
{
    Toolbar1 = new QToolBar(centralWidget());
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setAccessibleName(QStringLiteral("Main toolbar"));
    Toolbar1->setMovable(false);
    Toolbar1->setIconSize(QSize(catalogue::kImageSize, catalogue::kImageSize));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const catalogue::ToolbarButton &b : catalogue::kToolbar) {
        if (!b.key) {
            Toolbar1->addSeparator();
            continue;
        }
        QAction *action = Toolbar1->addAction(QString::fromLatin1(b.caption ? b.caption : ""));
        action->setObjectName(QString::fromLatin1(b.key));
        action->setData(QString::fromLatin1(b.key));
        action->setToolTip(QString::fromLatin1(b.tooltip));
        action->setProperty("image", b.image);
        QWidget *button = Toolbar1->widgetForAction(action);
        button->setFixedSize(catalogue::kButtonWidth, catalogue::kButtonHeight);
        button->setAccessibleName(QString::fromLatin1(b.accessibleName));
    }
    accessiblenames::nameOverflowButton(Toolbar1);
}

void frmBrowser::createStatusBar()
{
    StatusBar1 = new QStatusBar(centralWidget());
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setAccessibleName(QStringLiteral("Status bar"));
    StatusBar1->setSizeGripEnabled(false);
    static_assert(std::tuple_size_v<decltype(m_panels)> == catalogue::kPanels.size());
    for (std::size_t i = 0; i < catalogue::kPanels.size(); ++i) {
        auto *label = new PanelLabel(StatusBar1);
        label->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        label->setAccessibleName(QString::fromLatin1(catalogue::kPanels[i].accessibleName));
        label->setFixedWidth(catalogue::kPanels[i].width);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // Opaque, so the clock's tick paints the clock and nothing beneath it.
        label->setAutoFillBackground(true);
        StatusBar1->addWidget(label);
        m_panels[i] = label;
    }
}

QLabel *frmBrowser::panel(int position) const
{
    return m_panels.at(std::size_t(position - 1));
}

QAction *frmBrowser::toolbarButton(int position) const
{
    return Toolbar1->actions().value(position - 1);
}

QAction *frmBrowser::favoriteButton(int slot) const
{
    const catalogue::ToolbarButton *row = rows::find(catalogue::kToolbar, &catalogue::ToolbarButton::slot, slot);
    Q_ASSERT(row);
    return toolbarButton(int(row - catalogue::kToolbar.data()) + 1);
}

void frmBrowser::setToolbarImages()
{
    for (QAction *action : Toolbar1->actions()) {
        const int image = action->property("image").toInt();
        if (image > 0)
            action->setIcon(ImageList1->images.value(image - 1));
    }
}

void frmBrowser::wireControls()
{
    connect(Toolbar1, &QToolBar::actionTriggered, this, &frmBrowser::Toolbar1_ButtonClick);
    connect(TabStrip1, &QTabBar::currentChanged, this, &frmBrowser::TabStrip1_Click);
    connect(Combo1, &QComboBox::activated, this, &frmBrowser::Combo1_Click);
    connect(m_completion, &AddressCompletion::chosen, this, &frmBrowser::Combo1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmBrowser::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &frmBrowser::Command1_Click);
    connect(Timer3, &QTimer::timeout, this, &frmBrowser::Timer3_Timer);
    connect(WebBrowser1, &BrowserControl::navigationStateChanged, this,
            &frmBrowser::WebBrowser1_navigationStateChanged);
    connect(WebBrowser1, &BrowserControl::loadStarted, this, &frmBrowser::WebBrowser1_loadStarted);
    connect(WebBrowser1, &BrowserControl::loadFinished, this,
            &frmBrowser::WebBrowser1_loadFinished);
    connect(WebBrowser1, &BrowserControl::statusText, this, &frmBrowser::WebBrowser1_statusText);
    connect(WebBrowser1, &BrowserControl::printFinished, this, [this] { m_printer.reset(); });
    connect(WebBrowser1, &BrowserControl::fullScreenRequested, this,
            &frmBrowser::WebBrowser1_fullScreenRequested);
    connect(WebBrowser1, &BrowserControl::adsAllowedChanged, this, [this](const QStringList &sites) {
        settingkeys::write(store(), settingkeys::kAdsAllowedOn, sites.join(QLatin1Char(' ')));
    });
    connect(WebBrowser1, &BrowserControl::handOutsRemembered, this, [this](const QStringList &choices) {
        settingkeys::write(store(), settingkeys::kHandOutChoices, choices.join(QLatin1Char(' ')));
    });
    auto *securityMark = new SecurityMark(Combo1->lineEdit());
    connect(WebBrowser1, &BrowserControl::securityChanged, securityMark, &SecurityMark::setSecurity);
    new ScriptPasteGuard(Combo1->lineEdit());
    // A link from a private window stays private.
    connect(WebBrowser1, &BrowserControl::newWindowRequested, this,
            [this](const QString &address) { m_seams.openWindow(this, address, isPrivate()); });
    connect(WebBrowser1, &BrowserControl::spellingLanguagesChanged, this, [this](const QStringList &languages) {
        writeOwnChoice(
            [&] { settingkeys::write(store(), settingkeys::kSpellingLanguages, languages.join(QLatin1Char(' '))); });
    });
    // A choice made in another window, which may be of the other profile (private or named).
    connect(m_seams.store, &SettingsStore::changed, this, [this](const QString &section, const QString &key) {
        if (!m_writingOwnChoice && section == QLatin1String(settingkeys::kSpellingLanguages.section)
            && key == QLatin1String(settingkeys::kSpellingLanguages.key))
            restoreSpelling();
    });
    wireEngineMenu();
    wireFavoriteMenus();
    wireLinkMenus();
    wireCustomizeMenus();
    shortcuts::install(*this);
    centralWidget()->installEventFilter(this);
    Combo1->installEventFilter(this);
    Text1->installEventFilter(this);
}

bool frmBrowser::event(QEvent *event)
{
    const bool handled = QMainWindow::event(event);
    // A window that is shown but never activated must still show a page: on
    // Wayland a program cannot activate its own window, and a compositor may
    // withhold the focus from a window started without an activation token.
    if (event->type() == QEvent::Show)
        holdPanelSizes();
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)
        Form_Activate();
    // Minimising shrinks no widget in Qt, and restoring may not resize: lay out here.
    else if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
    return handled;
}

void frmBrowser::holdPanelSizes()
{
    // Once shown, the panels keep the height the status bar gave them: of a fixed
    // size, a panel whose text changes leaves the bar's layout alone, so the clock's
    // tick repaints the clock and nothing else.
    for (int position = 1; position <= int(catalogue::kPanels.size()); ++position)
        panel(position)->setFixedHeight(panel(position)->height());
}

void frmBrowser::alignBars()
{
    // The toolbar and the status bar keep to the top and bottom edges by themselves.
    const QSize client = centralWidget()->size();
    Toolbar1->setGeometry(0, 0, client.width(), Toolbar1->height());
    StatusBar1->setGeometry(0, client.height() - StatusBar1->height(), client.width(),
                            StatusBar1->height());
}

bool frmBrowser::routeEnter(QObject *field)
{
    // Enter goes to the window's default button; without one it reaches the field.
    if (Command2->isDefault()) {
        Command2_Click();
        return true;
    }
    if (Command1->isDefault()) {
        Command1_Click();
        return true;
    }
    int key = 13;
    if (field == Text1)
        Text1_KeyPress(key);
    else
        Combo1_KeyPress(key);
    return true;
}

bool frmBrowser::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == centralWidget()) {
        if (event->type() == QEvent::Resize) {
            alignBars();
            Form_Resize();
        } else if (event->type() == QEvent::MouseMove) {
            Form_MouseMove();
        }
        return false;
    }
    if (event->type() == QEvent::FocusIn) {
        if (watched == Text1)
            Text1_GotFocus();
        else
            Combo1_GotFocus();
        return false;
    }
    if (event->type() == QEvent::FocusOut && watched == Combo1)
        m_completion->close();
    // While the list of visited pages is open, Esc and the arrows are its own, not
    // the window's shortcuts.
    if (event->type() == QEvent::ShortcutOverride && watched == Combo1
        && m_completion->takesShortcut(static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (watched == Combo1 && m_completion->keyPress(key))
        return true;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        return routeEnter(watched);
    if (key->text().isEmpty())
        return false;
    int keyAscii = key->text().at(0).unicode();
    if (watched == Text1)
        Text1_KeyPress(keyAscii);
    else
        Combo1_KeyPress(keyAscii);
    return false;
}

void frmBrowser::closeEvent(QCloseEvent *event)
{
    Form_QueryUnload();
    QMainWindow::closeEvent(event);
}
