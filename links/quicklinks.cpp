/*
 * Keeps a tab bar whose tabs carry their addresses as tab data, and sends the page in front to the
 * address of the tab that is picked. The page reports back through followPage(), which compares
 * its address with the current tab's and leaves the answer as a property on the strip, where the
 * style reads it while painting. restoreTabs() appends tabs, so it should run once, before the
 * first tab is opened.
 */
#include "links/quicklinks.h"

#include "browser/pages/pageholder.h"
#include "browser/settingkeys.h"
#include "links/destinations.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QUrl>

namespace {
// A tab bar always has a current tab; this one draws it as chosen only while the page
// in front is at that tab's address.
constexpr char kPageOnTab[] = "pageOnTab";

class QuickLinkStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option);
        if (element == CE_TabBarTab && tab && widget && !widget->property(kPageOnTab).toBool()) {
            // The option is const and belongs to the caller, so the flag is cleared on a copy; the
            // strip's real current tab does not change.
            QStyleOptionTab unchosen(*tab);
            unchosen.state &= ~State_Selected;
            QProxyStyle::drawControl(element, &unchosen, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};
} // namespace

QuickLinks::QuickLinks(QWidget *client, PageHolder &pages, SettingsStore &store)
    : QObject(client), m_pages(pages), m_choices(store, this), m_strip(new QTabBar(client))
{
    m_strip->setObjectName(QStringLiteral("TabStrip1"));
    m_strip->setAccessibleName(QStringLiteral("Quick links"));
    m_strip->setExpanding(false);
    // Added before the signals are connected: the first tab of an empty bar becomes current at
    // once, and currentChanged would then navigate to a tab that has no address yet.
    m_strip->addTab(QString());
    // QProxyStyle takes ownership of its base style, so it gets a fresh one of the same name and
    // not the application's own.
    auto *style = new QuickLinkStyle(QStyleFactory::create(QApplication::style()->name()));
    // setStyle() does not take ownership; the strip as parent deletes the style.
    style->setParent(m_strip);
    m_strip->setStyle(style);
    m_strip->setProperty(kPageOnTab, false);

    connect(m_strip, &QTabBar::currentChanged, this, &QuickLinks::openCurrent);
    // A click on the current tab raises no change of tab, and the tab may not look chosen.
    connect(m_strip, &QTabBar::tabBarClicked, this, [this](int index) {
        // The click is reported before the tab changes, so for another tab the indexes differ and
        // currentChanged does the opening. Without this test such a click would first open the old
        // tab's page.
        if (index == m_strip->currentIndex())
            openCurrent();
    });
    connect(&m_pages, &PageHolder::navigationStateChanged, this, &QuickLinks::followPage);
    connect(&m_pages, &PageHolder::currentChanged, this, &QuickLinks::followPage);
    m_choices.followHome({QLatin1String(settingkeys::kHomeAddress.key)}, [this] { showHomePage(); });
}

void QuickLinks::restoreTabs()
{
    m_strip->setTabText(0, QLatin1String(destinations::kTabs[0].caption));
    m_strip->setTabData(0, settingkeys::read(m_choices.store(), settingkeys::kHomeAddress));
    // Starts at 1 because the constructor made tab 0, whose address comes from the setting; its
    // row in kTabs holds a null address.
    for (std::size_t i = 1; i < destinations::kTabs.size(); ++i) {
        const int tab = m_strip->addTab(QLatin1String(destinations::kTabs[i].caption));
        m_strip->setTabData(tab, QLatin1String(destinations::kTabs[i].address));
    }
}

void QuickLinks::openFirst(BrowserControl &page)
{
    {
        // Moving from tab 3 to 0, say, would otherwise raise currentChanged and navigate the page
        // in front as well as `page`. The block ends with the braces.
        const QSignalBlocker quiet(m_strip);
        m_strip->setCurrentIndex(0);
    }
    page.navigate(m_strip->tabData(0).toString());
    followPage();
}

void QuickLinks::openCurrent()
{
    m_pages.current()->navigate(m_strip->tabData(m_strip->currentIndex()).toString());
}

void QuickLinks::showHomePage()
{
    const QString address = settingkeys::read(m_choices.store(), settingkeys::kHomeAddress);
    m_strip->setTabData(0, address);
    m_strip->setTabToolTip(0, address);
}

void QuickLinks::followPage()
{
    const BrowserControl *page = m_pages.current();
    // Without a page the address is empty, which counts as not being on the tab.
    const QString shown = page ? page->address() : QString();
    const QString tab = m_strip->tabData(m_strip->currentIndex()).toString();
    // Compared as addresses: the engine writes them its own way ("example.com/").
    const bool onTab = !shown.isEmpty() && QUrl::fromUserInput(tab) == QUrl(shown);
    // Setting a property does not repaint the strip, hence update(); it is skipped while the
    // answer stays the same.
    if (m_strip->property(kPageOnTab).toBool() != onTab) {
        m_strip->setProperty(kPageOnTab, onTab);
        m_strip->update();
    }
}
