/*
 * Keeps its history as a list of addresses and an index, and turns each navigation, step or
 * restore into the signals of a load. The methods that move to a page end in show, which starts
 * the load; finishLoad ends it, at once or, under holdLoads, when the test calls it. A restored
 * page waits in m_restored and answers for address, title and saved state until loadRestoredPage
 * puts its history in place.
 */
#include "support/fakebrowser.h"

#include "reading/zoomsteps.h"

#include <QDataStream>
#include <QIODevice>
#include <QPrinter>

#include <utility>

FakeBrowser::FakeBrowser(QWidget *parent) : BrowserControl(parent), m_widget(new QWidget(parent))
{
    // Takes the focus as the engine's view does.
    m_widget->setFocusPolicy(Qt::StrongFocus);
    connect(this, &BrowserControl::loadStarted, this, [this] { m_loading = true; });
    connect(this, &BrowserControl::loadFinished, this, [this] { m_loading = false; });
}

void FakeBrowser::navigate(const QString &address)
{
    // A page still waiting from restorePage loads first, so the new address lands after its
    // history; with none waiting this does nothing.
    loadRestoredPage();
    navigations << address;
    // Drops what lay ahead of the current page: with three addresses and index 0, one stays and
    // the new one gets index 1.
    m_history = m_history.mid(0, m_index + 1);
    m_history << address;
    show(m_history.size() - 1);
}

void FakeBrowser::navigateHttpsFirst(const QString &address)
{
    httpsFirst << address;
    navigate(address);
}

void FakeBrowser::showCannotOpen(const QString &typed, const QString &why)
{
    cannotOpen << qMakePair(typed, why);
    m_history = m_history.mid(0, m_index + 1);
    m_history << typed;
    show(m_history.size() - 1);
}

bool FakeBrowser::goBack()
{
    if (m_index <= 0)
        return false;
    show(m_index - 1);
    return true;
}

bool FakeBrowser::goForward()
{
    if (m_index + 1 >= m_history.size())
        return false;
    show(m_index + 1);
    return true;
}

void FakeBrowser::show(int index)
{
    emit loadStarted();
    m_index = index;
    emit navigationStateChanged(AddressChanged, true);
    m_loading = true;
    if (!holdLoads)
        finishLoad();
}

void FakeBrowser::finishLoad()
{
    // The flag is cleared before the signals go out, so a second call, also one from a slot,
    // returns here and the load ends once.
    if (!std::exchange(m_loading, false))
        return;
    emit titleChanged();
    emit loadFinished(LoadEnd::Ended);
}

QString FakeBrowser::address() const
{
    if (m_restored)
        return m_restored->address;
    return m_index < 0 ? QString() : m_history.at(m_index);
}

QString FakeBrowser::title() const
{
    if (m_restored)
        return m_restored->title;
    return m_index < 0 ? QString() : titleFor(m_history.at(m_index));
}

sessions::SavedPage FakeBrowser::savedPage() const
{
    if (m_restored)
        return *m_restored;
    sessions::SavedPage page{address(), title(), {}, m_zoomFactor};
    if (m_index >= 0) {
        QDataStream out(&page.engineHistory, QIODevice::WriteOnly);
        // loadRestoredPage reads these back in the same order and with the same types; change both
        // together.
        out << m_history << qint32(m_index);
    }
    return page;
}

void FakeBrowser::restorePage(const sessions::SavedPage &page)
{
    m_restored = page;
    // Compared before the factor is overwritten, or no change would ever show.
    const bool zoomed = !qFuzzyCompare(page.zoomFactor, m_zoomFactor);
    m_zoomFactor = page.zoomFactor;
    emit navigationStateChanged(AddressChanged, true);
    if (zoomed)
        emit zoomChanged(m_zoomFactor);
}

bool FakeBrowser::loadRestoredPage()
{
    if (!m_restored)
        return false;
    // Emptied before show, so that address() and title() answer from the history while the signals
    // go out.
    const sessions::SavedPage page = *std::exchange(m_restored, std::nullopt);
    qint32 index = -1;
    QDataStream in(page.engineHistory);
    in >> m_history >> index;
    // Bytes that don't read back, or an index outside the list, leave a history of the page's own
    // address alone.
    if (in.status() != QDataStream::Ok || index < 0 || index >= m_history.size()) {
        m_history = QStringList{page.address};
        index = 0;
    }
    restoredLoads << page.address;
    show(index);
    return true;
}

void FakeBrowser::zoom(int step)
{
    zooms << step;
    const double factor = reading::steppedZoom(m_zoomFactor, step);
    // A step that changes nothing is still recorded in zooms, but gives no zoomChanged.
    if (qFuzzyCompare(factor, m_zoomFactor))
        return;
    m_zoomFactor = factor;
    emit zoomChanged(factor);
}

void FakeBrowser::askToClose(std::function<void(bool mayClose)> answer)
{
    ++closeQuestions;
    if (holdCloseAnswers)
        closeAnswers << answer;
    else
        answer(true);
}

void FakeBrowser::print(std::unique_ptr<QPrinter> printer)
{
    prints << printer->outputFileName();
    emit printFinished(true);
}

void FakeBrowser::setMuted(bool mute)
{
    muted = mute;
    emit audibleChanged();
}

void FakeBrowser::playSound(bool playing)
{
    audible = playing;
    emit audibleChanged();
}
