// A program under test: its own scratch store, scripted dialogs, a recorded sound,
// and either the fake browser or the real engine.
#pragma once

#include "browser/seams/soundplayer.h"
#include "app/program.h"
#include "browser/seams/settingsstore.h"
#include "history/historystore.h"
#include "support/fakebrowser.h"
#include "support/scripteddialogs.h"

#include <QTemporaryDir>
#include <memory>
#include <optional>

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
    // `storeFile` empty: a fresh store in a scratch folder. `engine` is what the windows
    // are told of the engine; without it, the running engine's versions, with an age
    // that makes no bar.
    explicit TestProgram(Kind kind = WithFakeBrowser, const QString &storeFile = QString(),
                         const std::optional<engineage::Report> &engine = std::nullopt);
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
    ScriptedDialogs dialogs;
    RecordingSound sound;
    int quits = 0;
    // Runs when the main window asks for its browser control, inside its creation.
    std::function<void()> onBrowserCreated;
    std::unique_ptr<Program> program;

private:
    QString m_storeFile;
    FakeBrowser *m_fake = nullptr;
    WebEngineBrowser *m_engine = nullptr;
    bool m_firstPrepared = false;
    std::unique_ptr<EngineProfiles> m_profiles;
};
