#include "browser/statusbar/statuspanels.h"

#include "browser/catalogue.h"
#include "browser/pages/pageholder.h"
#include "browser/statusbar/clocktext.h"
#include "browser/statusbar/panellabel.h"
#include "browser/statusbar/zoomindicator.h"

#include <QEvent>
#include <QLocale>
#include <QProgressBar>
#include <QStatusBar>
#include <QTime>
#include <QTimer>

namespace {
// Thin enough to leave panel 1's text alone.
constexpr int kProgressHeight = 3;
} // namespace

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

    // Inside panel 1, not beside it: the panels keep their widths.
    m_progress = new QProgressBar(panel(1));
    m_progress->setObjectName(QStringLiteral("loadProgress"));
    m_progress->setAccessibleName(QStringLiteral("Page load progress"));
    m_progress->setRange(0, 100);
    m_progress->setTextVisible(false);
    m_progress->hide();
    panel(1)->installEventFilter(this);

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
    connect(&m_pages, &PageHolder::loadProgress, m_progress, &QProgressBar::setValue);
    connect(&m_pages, &PageHolder::linkHovered, this, &StatusPanels::showLink);
    connect(&m_pages, &PageHolder::currentChanged, this, [this] {
        // The mouse was over a link of the page that went behind.
        m_hoveredLink.clear();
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
    m_statusLine = text;
    if (m_hoveredLink.isEmpty())
        panel(2)->setText(text);
}

void StatusPanels::showLink(const QString &address)
{
    m_hoveredLink = address;
    panel(2)->setText(address.isEmpty() ? m_statusLine : address);
}

void StatusPanels::pageLoadStarted()
{
    // The page the mouse was over a link of is going; the engine says nothing of it.
    m_hoveredLink.clear();
    panel(1)->setText(QStringLiteral("Getting Page..."));
    say(QStringLiteral("Turnbuckle is receiving packets..."));
    m_progress->setValue(0);
    m_progress->show();
}

void StatusPanels::pageLoadFinished(BrowserControl::LoadEnd end)
{
    // Nor does it say so of a link of the page that was on screen while this one loaded.
    m_hoveredLink.clear();
    panel(1)->setText(end == BrowserControl::LoadEnd::Stopped ? QStringLiteral("Stopped") : QStringLiteral("Got it"));
    say(m_pages.current()->address());
    m_progress->hide();
}

bool StatusPanels::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == panel(1) && event->type() == QEvent::Resize)
        placeProgress();
    return false;
}

void StatusPanels::placeProgress()
{
    // Along the foot of the panel, inside its frame.
    const QRect inside = panel(1)->contentsRect();
    m_progress->setGeometry(inside.left(), inside.bottom() + 1 - kProgressHeight, inside.width(), kProgressHeight);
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
