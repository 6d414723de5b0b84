#include "browser/statusbar/statuspanels.h"

#include "browser/catalogue.h"
#include "browser/pages/pageholder.h"
#include "browser/statusbar/clocktext.h"
#include "browser/statusbar/panellabel.h"
#include "browser/statusbar/zoomindicator.h"

#include <QLocale>
#include <QStatusBar>
#include <QTime>
#include <QTimer>

StatusPanels::StatusPanels(QWidget *client, PageHolder &pages)
    : QObject(client), m_pages(pages), m_bar(new QStatusBar(client)), m_clock(new QTimer(this))
{
    m_bar->setObjectName(QStringLiteral("StatusBar1"));
    m_bar->setAccessibleName(QStringLiteral("Status bar"));
    m_bar->setSizeGripEnabled(false);
    static_assert(std::tuple_size_v<decltype(m_panels)> == catalogue::kPanels.size());
    for (std::size_t i = 0; i < catalogue::kPanels.size(); ++i) {
        auto *label = new PanelLabel(m_bar);
        label->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        label->setAccessibleName(QString::fromLatin1(catalogue::kPanels[i].accessibleName));
        label->setFixedWidth(catalogue::kPanels[i].width);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // Opaque, so the clock's tick paints the clock and nothing beneath it.
        label->setAutoFillBackground(true);
        m_bar->addWidget(label);
        m_panels[i] = label;
    }

    // The zoom at the status panel's right end.
    new ZoomIndicator(panel(2), panel(3), m_pages);

    m_clock->setObjectName(QStringLiteral("Timer3"));
    // Each tick sets the next for just after the shown second (or minute) turns. A
    // coarse timer could come early and find nothing to show.
    m_clock->setTimerType(Qt::PreciseTimer);
    m_clock->setInterval(500);
    connect(m_clock, &QTimer::timeout, this, &StatusPanels::tick);
    m_clock->start();

    connect(&m_pages, &PageHolder::loadStarted, this, &StatusPanels::pageLoadStarted);
    connect(&m_pages, &PageHolder::loadFinished, this, &StatusPanels::pageLoadFinished);
    connect(&m_pages, &PageHolder::statusText, this, &StatusPanels::say);
    connect(&m_pages, &PageHolder::currentChanged, this, [this] {
        if (m_pages.current()->isLoading())
            pageLoadStarted();
        else
            pageLoadFinished(BrowserControl::LoadEnd::Ended);
    });
}

QLabel *StatusPanels::panel(int position) const
{
    return m_panels.at(std::size_t(position - 1));
}

void StatusPanels::say(const QString &text)
{
    panel(2)->setText(text);
}

void StatusPanels::pageLoadStarted()
{
    panel(1)->setText(QStringLiteral("Getting Page..."));
    panel(2)->setText(QStringLiteral("Turnbuckle is receiving packets..."));
}

void StatusPanels::pageLoadFinished(BrowserControl::LoadEnd end)
{
    panel(1)->setText(end == BrowserControl::LoadEnd::Stopped ? QStringLiteral("Stopped") : QStringLiteral("Got it"));
    panel(2)->setText(m_pages.current()->address());
}

void StatusPanels::tick()
{
    static const QLocale locale = QLocale::system();
    static const QString format = clocktext::formatFor(locale);
    static clocktext::LocalClock clock;
    const QTime now = clock.now();
    panel(3)->setText(locale.toString(now, format));
    m_clock->start(clocktext::msUntilChange(format, now));
}

void StatusPanels::holdSizes()
{
    // Of a fixed size, a panel whose text changes leaves the bar's layout alone, so the
    // clock's tick repaints the clock and nothing else.
    for (QLabel *label : m_panels)
        label->setFixedHeight(label->height());
}

void StatusPanels::placeAtBottom(int width, int height)
{
    m_bar->setGeometry(0, height - m_bar->height(), width, m_bar->height());
}
