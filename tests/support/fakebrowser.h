// A browser control without an engine: every navigation ends at once, in the
// engine's order of notifications, and is recorded.
#pragma once

#include "browser/engine/browsercontrol.h"

#include <QStringList>
#include <QWidget>

#include <optional>

class FakeBrowser : public BrowserControl
{
    Q_OBJECT
public:
    explicit FakeBrowser(QWidget *parent);

    QWidget *widget() override { return m_widget; }
    void navigate(const QString &address) override;
    void navigateHttpsFirst(const QString &address) override;
    void showCannotOpen(const QString &typed, const QString &why) override;
    bool goBack() override;
    bool goForward() override;
    void stop() override { ++stops; }
    void reload() override { ++refreshes; }
    void reloadPastCache() override { ++refreshesPastCache; }
    // Between the fake's loadStarted and loadFinished, a test's own emits included.
    bool isLoading() const override { return m_loading; }
    QString address() const override;
    QString title() const override;
    QIcon icon() const override { return QIcon(); }
    bool isAudible() const override { return audible; }
    bool isMuted() const override { return muted; }
    void setMuted(bool mute) override;
    // Steps as the real control does, and tells the new factor.
    void zoom(int step) override;
    double zoomFactor() const override { return m_zoomFactor; }
    void find(const QString &text, FindDirection direction, Qt::CaseSensitivity sensitivity) override
    {
        finds << Find{text, direction, sensitivity};
    }
    void print(std::unique_ptr<QPrinter> printer) override;
    bool isPrinting() const override { return false; }
    void exitFullScreen() override { emit fullScreenRequested(false); }
    // May close at once, as a page without beforeunload answers; while holdCloseAnswers,
    // the answer waits in closeAnswers until the test gives it.
    void askToClose(std::function<void(bool mayClose)> answer) override;
    void showDeveloperTools() override { ++developerToolsShown; }
    void viewSource() override { emit openRequested(QStringLiteral("view-source:") + address(), Opening::Window); }
    // The history is the list of addresses and the index, as bytes the fake alone reads.
    sessions::SavedPage savedPage() const override;
    void restorePage(const sessions::SavedPage &page) override;
    bool loadRestoredPage() override;

    // While set, a load (navigation, step, restore) ends only at finishLoad(), as
    // the engine's do a while later.
    bool holdLoads = false;
    void finishLoad();
    Security security() const override { return m_security; }

    // The page on screen came as `security` says, as the engine would report it.
    void reportSecurity(Security security)
    {
        m_security = security;
        emit securityChanged(security);
    }

    // The page title the fake reports for an address.
    static QString titleFor(const QString &address) { return QStringLiteral("Title of ") + address; }
    // Plays sound (or stops), as a page with a clip does.
    void playSound(bool playing);

    struct Find
    {
        QString text;
        FindDirection direction;
        Qt::CaseSensitivity sensitivity;
    };

    // Every address asked for, by navigate or navigateHttpsFirst; the latter also here.
    QStringList navigations;
    QStringList httpsFirst;
    // Each notice shown in place of a page: the typed text and the reason.
    QList<QPair<QString, QString>> cannotOpen;
    int stops = 0;
    int refreshes = 0;
    int refreshesPastCache = 0;
    QList<int> zooms;
    QList<Find> finds;
    // The file of each print; empty for a printer.
    QStringList prints;
    bool audible = false;
    bool muted = false;
    bool holdCloseAnswers = false;
    QList<std::function<void(bool)>> closeAnswers;
    int closeQuestions = 0;
    int developerToolsShown = 0;
    // The addresses of the restored pages that loaded, in order.
    QStringList restoredLoads;

private:
    void show(int index);

    QWidget *m_widget;
    bool m_loading = false;
    Security m_security = Security::None;
    QStringList m_history;
    int m_index = -1;
    double m_zoomFactor = 1.0;
    std::optional<sessions::SavedPage> m_restored;
};
