// The engine's developer tools for one page, in a window of their own: a second
// view, whose page is the inspected page's developer-tools page.
#pragma once

#include <QPointer>
#include <QWidget>

class QWebEnginePage;
class QWebEngineView;

class DevToolsWindow : public QWidget
{
    Q_OBJECT
public:
    // A window of its own, though `owner` owns it and takes it along when it goes.
    DevToolsWindow(QWebEnginePage *inspected, QWidget *owner);
    ~DevToolsWindow() override;

    QWebEnginePage *toolsPage() const;

private:
    void showTitle();

    QPointer<QWebEnginePage> m_inspected;
    QWebEngineView *m_view;
};
