// A program under test: its own scratch store, scripted dialogs, a recorded sound,
// and either the fake browser or the real engine.
#pragma once

#include "browser/seams/soundplayer.h"
#include "app/program.h"
#include "browser/profilechoices.h"
#include "browser/seams/settingsstore.h"
#include "bookmarks/bookmarkstore.h"
#include "history/historystore.h"
#include "reading/sitezoom.h"
#include "sessions/sessionkeeper.h"
#include "support/fakebrowser.h"
#include "support/fakeprofileduties.h"
#include "support/scripteddialogs.h"

#include <QTemporaryDir>
#include <memory>

class EngineProfiles;
class WebEngineBrowser;
class frmBrowser;

class RecordingSound : public SoundPlayer
{
public:
    void play(const QString &source) override { played << source; }
    QStringList played;
};

class TestProgram
{
public:
    enum Kind { WithFakeBrowser, WithEngine };
    // `storeFile` empty: a fresh store in a scratch folder.
    explicit TestProgram(Kind kind = WithFakeBrowser, const QString &storeFile = QString());
    ~TestProgram();

    // With the engine: has the first window's first page, the home page as the store
    // has it now, start loading before that window exists, as the program does
    // during its splash; window() does so when it has not been done.
    void prepareFirstPage();
    // The first main window, loaded (not shown).
    frmBrowser &window();
    // Loads and shows the main window and runs its first activation.
    frmBrowser &start();
    // With the engine: start(), then wait until the window is on screen and its
    // first page has loaded.
    bool startAndWaitForHome();
    // With the engine: loads `address` and waits until the view shows it; false
    // for an error page, or when it does not come within 30 s.
    bool load(const QString &address) { return load(m_engine, address); }
    static bool load(WebEngineBrowser *browser, const QString &address);

    // The browser controls of the first window.
    FakeBrowser *fake() const { return m_fake; }
    WebEngineBrowser *engine() const { return m_engine; }
    // The controls of any window.
    static FakeBrowser *fakeOf(const frmBrowser &window);
    static WebEngineBrowser *engineOf(const frmBrowser &window);
    // Waits until `count` main windows are open; the newest, or null when they do
    // not come within 30 s.
    frmBrowser *waitForWindows(int count);
    EngineProfiles *profiles() const { return m_profiles.get(); }
    QString storeFile() const { return m_storeFile; }

    QTemporaryDir dir;
    std::unique_ptr<SettingsStore> store;
    // A scratch history, which every window and the engine share.
    std::unique_ptr<history::HistoryStore> history;
    // Scratch bookmarks, which the engine's bookmarks page shows.
    std::unique_ptr<bookmarks::BookmarkStore> bookmarks;
    // The zoom kept per site, in the store.
    std::unique_ptr<reading::SiteZoom> siteZoom;
    // A scratch session, which the engine's pages show; not started until a test starts it.
    std::unique_ptr<sessions::SessionKeeper> sessionKeeper;
    ScriptedDialogs dialogs;
    RecordingSound sound;
    // With the fake browser: what the program asked of the profiles.
    FakeProfileDuties profileDuties;
    int quits = 0;
    // With the fake browser: the downloads the program is told are running.
    int downloadsRunning = 0;
    // Runs when the main window asks for its browser control, inside its creation.
    std::function<void()> onBrowserCreated;
    std::unique_ptr<Program> program;

private:
    QString m_storeFile;
    FakeBrowser *m_fake = nullptr;
    WebEngineBrowser *m_engine = nullptr;
    bool m_firstPrepared = false;
    std::unique_ptr<EngineProfiles> m_profiles;
    std::unique_ptr<ProfileChoices> m_profileChoices;
};
