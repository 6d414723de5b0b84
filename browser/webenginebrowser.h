// The browser control over Qt WebEngine.
#pragma once

#include "browser/browsercontrol.h"

// Declares the Qt WebEngine form of BrowserControl, naming the engine's classes without including
// their headers, so that files using the control need not pull them in.
class QWebEngineProfile;
class QWebEngineView;
class QWidget;

class WebEngineBrowser : public BrowserControl
{
    Q_OBJECT
public:
    WebEngineBrowser(QWebEngineProfile *profile, QWidget *parent);
    ~WebEngineBrowser() override;

    QWidget *widget() override;
    void Navigate(const QString &address) override;
    bool GoBack() override;
    bool GoForward() override;
    void Stop() override;
    void Refresh() override;
    QString LocationURL() const override;
    QString LocationName() const override;
    QObject *Application() override;

    QWebEngineView *view() const { return m_view; }

private:
    // The action is an int because WebAction is nested in QWebEnginePage and cannot be
    // forward-declared.
    void followHistoryAction(int action, Command command);

    QWebEngineView *m_view;
};
