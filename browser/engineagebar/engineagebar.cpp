// The engine-age bar: its text, its two buttons, and its place over the page.
#include "browser/engineagebar/engineagebar.h"

#include "browser/settingkeys.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {
// A warning's amber, light enough for black text.
constexpr QRgb kBackground = 0xfff3cd;
}

// Puts a warning bar over the top edge of a page, as a sibling of the page that no layout manages.
// showOver decides whether a bar is due, and the constructor builds it and starts watching the
// page's events, so that place can run again when the page resizes, moves or shows. Dismissing the
// bar stores the engine's identity, which showOver compares on the next call; plain closing stores
// nothing.
EngineAgeBar *EngineAgeBar::showOver(QWidget *page, SettingsStore &store, const engineage::Report &engine)
{
    // The bar becomes a child of the page's parent, so a page without one gets no bar. An engine
    // whose identity differs from the stored one is warned about again.
    if (!page->parentWidget() || !engine.age.outdated()
        || settingkeys::read(store, settingkeys::kEngineAgeDismissed) == engine.versions.identity())
        return nullptr;
    auto *bar = new EngineAgeBar(page, store, engine);
    bar->place();
    bar->show();
    return bar;
}

EngineAgeBar::EngineAgeBar(QWidget *page, SettingsStore &store, const engineage::Report &engine)
    : QFrame(page->parentWidget()), m_page(page), m_store(store), m_engine(engine.versions.identity())
{
    setObjectName(QStringLiteral("EngineAgeBar"));
    setAccessibleName(QStringLiteral("Web engine warning"));
    setFrameShape(QFrame::StyledPanel);
    QPalette amber = palette();
    amber.setColor(QPalette::Window, QColor(kBackground));
    amber.setColor(QPalette::WindowText, Qt::black);
    setPalette(amber);
    setAutoFillBackground(true);

    lblEngineAge = new QLabel(engineage::warning(engine), this);
    lblEngineAge->setObjectName(QStringLiteral("lblEngineAge"));
    lblEngineAge->setWordWrap(true);
    lblEngineAge->setTextInteractionFlags(Qt::TextSelectableByMouse);
    cmdDontShowAgain = new QPushButton(QStringLiteral("Don't show again for this engine"), this);
    cmdDontShowAgain->setObjectName(QStringLiteral("cmdDontShowAgain"));
    cmdCloseBar = new QToolButton(this);
    cmdCloseBar->setObjectName(QStringLiteral("cmdCloseBar"));
    cmdCloseBar->setText(QStringLiteral("\u2715"));
    cmdCloseBar->setAccessibleName(QStringLiteral("Close"));
    cmdCloseBar->setToolTip(QStringLiteral("Close (it is shown again at the next start)"));
    cmdCloseBar->setAutoRaise(true);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 4, 4);
    row->addWidget(lblEngineAge, 1);
    row->addWidget(cmdDontShowAgain, 0, Qt::AlignVCenter);
    row->addWidget(cmdCloseBar, 0, Qt::AlignTop);

    connect(cmdDontShowAgain, &QPushButton::clicked, this, &EngineAgeBar::dontShowAgain);
    connect(cmdCloseBar, &QToolButton::clicked, this, &QWidget::close);
    // Both buttons end in close(), which now also deletes the bar, so the pointer showOver
    // returned must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    page->installEventFilter(this);
}

bool EngineAgeBar::eventFilter(QObject *watched, QEvent *event)
{
    // Show too: back from full screen, the page returns on top of its siblings.
    if (watched == m_page
        && (event->type() == QEvent::Resize || event->type() == QEvent::Move || event->type() == QEvent::Show))
        place();
    // The event is only observed: the page still handles its own resize, move or show.
    return QFrame::eventFilter(watched, event);
}

void EngineAgeBar::place()
{
    // The window lays out the page, not the bar: it lies over the page's top edge.
    const int width = m_page->width();
    // x() and y() are in the parent's coordinates, which the bar shares as a sibling. The label
    // wraps, so a narrower page can need a taller bar.
    setGeometry(m_page->x(), m_page->y(), width, heightForWidth(width));
    raise();
}

void EngineAgeBar::dontShowAgain()
{
    settingkeys::write(m_store, settingkeys::kEngineAgeDismissed, m_engine);
    close();
}
