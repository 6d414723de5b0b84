// The address bar's list of visited pages, with the fake browser: what the keys and
// a click do, and that an answer to an older keystroke never shows.
#include "browser/addressbar/addresscompletion.h"
#include "browser/engine/browsercontrol.h"
#include "browser/window/frmbrowser.h"
#include "browser/settingkeys.h"
#include "history/historystore.h"
#include "support/testmain.h"
#include "support/windowcontrols.h"
#include "support/testprogram.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTreeWidget>

class TestAddressCompletion : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void keysChooseAndEnterSendsOnce_data();
    void keysChooseAndEnterSendsOnce();
    void escClosesAndKeepsTheText();
    void clickSendsTheRow();
    void atMostTenRows();
    void olderAnswerNeverShows();
    void closesWhenTheWindowGoesElsewhere_data();
    void closesWhenTheWindowGoesElsewhere();

private:
    QTreeWidget *list() const { return m_window->addressBar().completion()->list(); }
    // Types `text` into the empty address bar and waits for the list.
    bool type(const QString &text);
    QStringList rows() const;

    std::unique_ptr<TestProgram> m_program;
    std::unique_ptr<QSignalSpy> m_answers;
    frmBrowser *m_window = nullptr;
    int m_navigationsBefore = 0;
};

void TestAddressCompletion::init()
{
    m_program = std::make_unique<TestProgram>();
    history::HistoryStore &store = *m_program->history;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    store.recordVisit(QStringLiteral("http://raw.example/"), QStringLiteral("Monday Night Raw"), now.addSecs(-30));
    store.recordVisit(QStringLiteral("http://smackdown.example/"), QStringLiteral("Friday Night SmackDown"),
                      now.addSecs(-20));
    store.recordVisit(QStringLiteral("http://nitro.example/"), QStringLiteral("Monday Nitro"), now.addSecs(-10));
    QVERIFY(store.flush());
    m_answers = std::make_unique<QSignalSpy>(&store, &history::HistoryStore::completed);
    m_window = &m_program->start();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    controls::addressBar(*m_window)->setFocus();
    m_navigationsBefore = m_program->fake()->navigations.size();
}

void TestAddressCompletion::cleanup()
{
    m_answers.reset();
    m_program.reset();
}

bool TestAddressCompletion::type(const QString &text)
{
    controls::addressBar(*m_window)->setEditText(QString());
    const int asked = m_answers->size();
    QTest::keyClicks(controls::addressBar(*m_window), text);
    // An answer for each keystroke, the last one showing.
    return QTest::qWaitFor([&] { return m_answers->size() == asked + text.size(); }, 10000)
           && list()->isVisible();
}

QStringList TestAddressCompletion::rows() const
{
    QStringList rows;
    for (int i = 0; i < list()->topLevelItemCount(); ++i)
        rows << list()->topLevelItem(i)->text(0) + QLatin1Char(' ') + list()->topLevelItem(i)->text(1);
    return rows;
}

void TestAddressCompletion::keysChooseAndEnterSendsOnce_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("row"); // the row whose address is sent; -1: the typed text

    QTest::newRow("Enter alone: the typed text") << QList<int>{} << -1;
    QTest::newRow("Down: the first row") << QList<int>{Qt::Key_Down} << 0;
    QTest::newRow("Down Down: the second") << QList<int>{Qt::Key_Down, Qt::Key_Down} << 1;
    QTest::newRow("Down past the last stays") << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down} << 1;
    QTest::newRow("Up from the first: the typed text") << QList<int>{Qt::Key_Down, Qt::Key_Up} << -1;
}

void TestAddressCompletion::keysChooseAndEnterSendsOnce()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, row);

    QVERIFY(type(QStringLiteral("monday")));
    QCOMPARE(rows().size(), 2);
    // A row's address, or the typed word, which goes to the search service.
    const QString chosen = row < 0 ? QStringLiteral("monday") : list()->topLevelItem(row)->text(1);
    const QString sent = row < 0 ? QStringLiteral("https://search.yahoo.com/bin/search?p=monday") : chosen;
    for (int key : keys)
        QTest::keyClick(controls::addressBar(*m_window), Qt::Key(key));
    // The arrows are the list's while it is open, not the address bar's own list, and
    // the field shows the row they are on.
    QVERIFY(list()->isVisible());
    QCOMPARE(controls::addressBar(*m_window)->currentText(), chosen);
    QCOMPARE(controls::addressBar(*m_window)->count(), 1);
    QTest::keyClick(controls::addressBar(*m_window), Qt::Key_Return);

    QVERIFY(!list()->isVisible());
    QCOMPARE(m_program->fake()->navigations.mid(m_navigationsBefore), QStringList{sent});
    QCOMPARE(controls::addressBar(*m_window)->itemText(controls::addressBar(*m_window)->count() - 1), chosen);
    QTRY_COMPARE(settingkeys::read(*m_program->store, settingkeys::kRecentAddress), chosen);
}

void TestAddressCompletion::escClosesAndKeepsTheText()
{
    const QString pageAddress = m_program->fake()->address();
    QVERIFY(type(QStringLiteral("night")));
    QTest::keyClick(controls::addressBar(*m_window), Qt::Key_Down);
    QCOMPARE(controls::addressBar(*m_window)->currentText(), QStringLiteral("http://smackdown.example/"));
    QTest::keyClick(controls::addressBar(*m_window), Qt::Key_Escape);

    // The list goes, and what was typed comes back.
    QVERIFY(!list()->isVisible());
    QCOMPARE(controls::addressBar(*m_window)->currentText(), QStringLiteral("night"));
    // Esc went to the list, not to the window's Stop.
    QCOMPARE(m_program->fake()->stops, 0);
    QCOMPARE(m_program->fake()->navigations.size(), m_navigationsBefore);
    // With the list closed, Esc puts back the page's address, and then leaves for the page.
    QTest::keyClick(controls::addressBar(*m_window), Qt::Key_Escape);
    QCOMPARE(controls::addressBar(*m_window)->currentText(), pageAddress);
    QVERIFY(controls::addressBar(*m_window)->hasFocus());
    QTest::keyClick(controls::addressBar(*m_window), Qt::Key_Escape);
    QVERIFY(m_program->fake()->widget()->hasFocus());
    QCOMPARE(m_program->fake()->stops, 0);
}

void TestAddressCompletion::clickSendsTheRow()
{
    QVERIFY(type(QStringLiteral("smack")));
    QCOMPARE(rows(), QStringList{"Friday Night SmackDown http://smackdown.example/"});
    const QRect row = list()->visualItemRect(list()->topLevelItem(0));
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());

    QVERIFY(!list()->isVisible());
    QCOMPARE(m_program->fake()->navigations.mid(m_navigationsBefore), QStringList{"http://smackdown.example/"});
    QCOMPARE(controls::addressBar(*m_window)->currentText(), QStringLiteral("http://smackdown.example/"));
}

void TestAddressCompletion::atMostTenRows()
{
    for (int i = 0; i < 14; ++i)
        m_program->history->recordVisit(QStringLiteral("http://card%1.example/").arg(i),
                                        QStringLiteral("Match card %1").arg(i));
    QVERIFY(m_program->history->flush());
    QVERIFY(type(QStringLiteral("match card")));
    QCOMPARE(list()->topLevelItemCount(), AddressCompletion::kRows);
    // Every row is on screen, under the address bar and as wide.
    const QRect field = controls::addressBar(*m_window)->geometry();
    QCOMPARE(list()->geometry().top(), field.bottom() + 1);
    QCOMPARE(list()->geometry().left(), field.left());
    QCOMPARE(list()->geometry().width(), field.width());
    QVERIFY(list()->visualItemRect(list()->topLevelItem(AddressCompletion::kRows - 1)).bottom()
            <= list()->viewport()->height());
}

void TestAddressCompletion::olderAnswerNeverShows()
{
    QVERIFY(type(QStringLiteral("monday")));
    QCOMPARE(rows().size(), 2);
    const quint64 older = m_answers->last().first().toULongLong();

    // The next keystrokes ask again; an answer to an older one arriving meanwhile is passed over.
    const int asked = m_answers->size();
    QTest::keyClicks(controls::addressBar(*m_window), QStringLiteral(" nit"));
    emit m_program->history->completed(older, {history::Visit{99, QStringLiteral("http://stale.example/"),
                                                              QStringLiteral("Stale"), QDateTime(), 1}});
    QTRY_COMPARE(m_answers->size(), asked + 5);
    QCOMPARE(rows(), QStringList{"Monday Nitro http://nitro.example/"});

    // Nor does an answer that comes after Esc, which puts back the page's address when
    // no list was open yet.
    QTest::keyClick(controls::addressBar(*m_window), Qt::Key_Escape);
    QVERIFY(!list()->isVisible());
    controls::addressBar(*m_window)->setEditText(QString());
    const int again = m_answers->size();
    QTest::keyClicks(controls::addressBar(*m_window), QStringLiteral("raw"));
    QTest::keyClick(controls::addressBar(*m_window), Qt::Key_Escape);
    QCOMPARE(controls::addressBar(*m_window)->currentText(), m_program->fake()->address());
    QTRY_COMPARE(m_answers->size(), again + 3);
    QVERIFY(!list()->isVisible());
    QCOMPARE(m_program->fake()->stops, 0);
}

void TestAddressCompletion::closesWhenTheWindowGoesElsewhere_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("the toolbar's Home") << "home";
    QTest::newRow("a quick link") << "quick link";
    QTest::newRow("a link on the page") << "page";
    QTest::newRow("another tab in front") << "tab";
}

void TestAddressCompletion::closesWhenTheWindowGoesElsewhere()
{
    m_window->openTab(QStringLiteral("http://second.example/"));
    m_window->pages().select(0);
    controls::addressBar(*m_window)->setFocus();
    QVERIFY(type(QStringLiteral("monday")));
    QFETCH(QString, how);
    if (how == QLatin1String("home"))
        controls::toolbarButton(*m_window, QStringLiteral("home"))->trigger();
    else if (how == QLatin1String("quick link"))
        controls::quickLinks(*m_window)->setCurrentIndex(1);
    else if (how == QLatin1String("page"))
        m_program->fake()->navigate(QStringLiteral("http://linked.example/"));
    else
        m_window->pages().select(1);
    QVERIFY(!list()->isVisible());
    QCOMPARE(controls::addressBar(*m_window)->currentText(), m_window->pages().current()->address());
}

TURNBUCKLE_TEST_MAIN(TestAddressCompletion)
#include "tst_addresscompletion.moc"
