// The toolbar companion: handed the second toolbar's inner window and the engine's
// page object at load, told to start, and released at unload. It has no visible
// effect; it keeps what it was given so the hand-over can be checked.
#pragma once

#include <QPointer>
#include <QWidget>

class ToolbarCompanion
{
public:
    void handOver(QWidget *toolbarWindow, QObject *browserObject)
    {
        m_toolbarWindow = toolbarWindow;
        m_browserObject = browserObject;
    }
    void start(int mode) { m_mode = mode; }
    void release()
    {
        m_toolbarWindow = nullptr;
        m_browserObject = nullptr;
        m_mode = 0;
    }

    QWidget *toolbarWindow() const { return m_toolbarWindow; }
    QObject *browserObject() const { return m_browserObject; }
    int mode() const { return m_mode; }

private:
    QPointer<QWidget> m_toolbarWindow;
    QPointer<QObject> m_browserObject;
    int m_mode = 0;
};
