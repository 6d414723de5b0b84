// The developer tools' window: it follows the inspected page's title and lets go of
// the page when it closes.
#include "browser/devtools/devtoolswindow.h"

#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {
constexpr QSize kSize{900, 600};
}

DevToolsWindow::DevToolsWindow(QWebEnginePage *inspected, QWidget *owner)
    : QWidget(owner, Qt::Window), m_inspected(inspected), m_view(new QWebEngineView(this))
{
    setObjectName(QStringLiteral("devTools"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    // On the inspected page's profile: the tools of a private page keep nothing either.
    auto *tools = new QWebEnginePage(inspected->profile(), m_view);
    m_view->setPage(tools);
    inspected->setDevToolsPage(tools);
    connect(inspected, &QWebEnginePage::titleChanged, this, &DevToolsWindow::showTitle);
    // The tools may ask to close themselves.
    connect(tools, &QWebEnginePage::windowCloseRequested, this, &QWidget::close);
    showTitle();
    resize(kSize);
}

DevToolsWindow::~DevToolsWindow()
{
    if (m_inspected)
        m_inspected->setDevToolsPage(nullptr);
}

QWebEnginePage *DevToolsWindow::toolsPage() const
{
    return m_view->page();
}

void DevToolsWindow::showTitle()
{
    const QString title = m_inspected ? m_inspected->title() : QString();
    setWindowTitle(title.isEmpty() ? QStringLiteral("Developer tools")
                                   : QStringLiteral("Developer tools - %1").arg(title));
}
