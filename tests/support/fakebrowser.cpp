#include "support/fakebrowser.h"

#include <QPrinter>

FakeBrowser::FakeBrowser(QWidget *parent) : BrowserControl(parent), m_widget(new QWidget(parent))
{
    // Takes the focus as the engine's view does.
    m_widget->setFocusPolicy(Qt::StrongFocus);
}

void FakeBrowser::navigate(const QString &address)
{
    navigations << address;
    m_history = m_history.mid(0, m_index + 1);
    m_history << address;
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
    emit titleChanged();
    emit loadFinished();
}

QString FakeBrowser::address() const
{
    return m_index < 0 ? QString() : m_history.at(m_index);
}

QString FakeBrowser::title() const
{
    return m_index < 0 ? QString() : titleFor(m_history.at(m_index));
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
