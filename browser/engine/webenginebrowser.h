// The browser control over Qt WebEngine.
#pragma once

#include "browser/engine/browsercontrol.h"

#include <QUrl>

class BrowserPage;
class Dialogs;
class Downloads;
class QWebEngineView;
class QWidget;

class WebEngineBrowser : public BrowserControl
{
    Q_OBJECT
public:
    // Takes over `page`. `dialogs` asks the questions a page raises: save,
    // permissions, logins.
    WebEngineBrowser(BrowserPage *page, Dialogs &dialogs, QWidget *parent);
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
    void Zoom(int step) override;
    void Find(const QString &text) override;
    void PrintToPdf(const QString &filePath) override;
    void ExitFullScreen() override;

    QWebEngineView *view() const { return m_view; }

private:
    void followHistoryAction(int action, Command command);
    void showCrash();

    QWebEngineView *m_view;
    Downloads *m_downloads;
    // The address whose renderer died, while the page area says so.
    QUrl m_crashed;
};
