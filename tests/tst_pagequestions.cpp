// The real dialogs of a page's questions: shown without waiting, holding the page
// alone, the window and every other one still usable and closable, the answer
// given once through the callback, and none once the page has gone.
#include "browser/seams/dialogs.h"
#include "support/testmain.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>

namespace {
QDialog *openQuestion()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("pageQuestion") && window->isVisible())
            return static_cast<QDialog *>(window);
    }
    return nullptr;
}

// A window with a page area in it, as the main window holds its page.
struct PageWindow
{
    QMainWindow window;
    QWidget *page = new QWidget;
    PageWindow()
    {
        window.setCentralWidget(page);
        window.show();
    }
};
} // namespace

class TestPageQuestions : public QObject
{
    Q_OBJECT
private slots:
    void holdsThePageAlone();
    void answersOnce_data();
    void answersOnce();
    void windowClosesUnderAQuestion();
};

void TestPageQuestions::holdsThePageAlone()
{
    PageWindow asking;
    PageWindow other;
    QtDialogs dialogs;
    bool answered = false;
    dialogs.ask(asking.page, Dialogs::Ask{QStringLiteral("ring the bell"), QString(), Dialogs::Ask::Ok, QString(), {}},
                [&](const Dialogs::Answer &) { answered = true; });

    QDialog *question = openQuestion();
    QVERIFY(question);
    QCOMPARE(question->windowTitle(), QStringLiteral("Turnbuckle"));
    QCOMPARE(question->windowModality(), Qt::NonModal);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(question->parentWidget(), &asking.window);
    QVERIFY(!answered);
    // The page takes no input meanwhile; its window and the other one do.
    QVERIFY(!asking.page->isEnabled());
    QVERIFY(asking.window.isEnabled());
    QVERIFY(other.page->isEnabled());

    question->accept();
    QVERIFY(answered);
    QTRY_VERIFY(!openQuestion());
    QVERIFY(asking.page->isEnabled());
}

void TestPageQuestions::answersOnce_data()
{
    QTest::addColumn<Dialogs::Ask::Buttons>("buttons");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<bool>("tick");
    QTest::newRow("OK, ticked") << Dialogs::Ask::OkCancel << true << true;
    QTest::newRow("Cancel") << Dialogs::Ask::OkCancel << false << false;
    QTest::newRow("No, ticked") << Dialogs::Ask::YesNo << false << true;
}

void TestPageQuestions::answersOnce()
{
    QFETCH(Dialogs::Ask::Buttons, buttons);
    QFETCH(bool, accept);
    QFETCH(bool, tick);
    PageWindow asking;
    QtDialogs dialogs;
    QList<Dialogs::Answer> answers;
    dialogs.ask(asking.page,
                Dialogs::Ask{QStringLiteral("Your name?"), QStringLiteral("fansite.test says"), buttons,
                             QStringLiteral("Don't let this page show more dialogs"), QStringLiteral("Andre")},
                [&](const Dialogs::Answer &answer) { answers << answer; });
    QDialog *question = openQuestion();
    QVERIFY(question);
    QCOMPARE(question->windowTitle(), QStringLiteral("fansite.test says"));
    auto *input = question->findChild<QLineEdit *>();
    QVERIFY(input);
    QCOMPARE(input->text(), QStringLiteral("Andre"));
    input->setText(QStringLiteral("Hulk"));
    question->findChild<QCheckBox *>()->setChecked(tick);
    // Enter on a Yes/No question says no.
    auto *box = question->findChild<QDialogButtonBox *>();
    QCOMPARE(box->button(buttons == Dialogs::Ask::YesNo ? QDialogButtonBox::No : QDialogButtonBox::Ok)->isDefault(), true);
    accept ? question->accept() : question->reject();

    QCOMPARE(answers.size(), 1);
    QCOMPARE(answers.first().accepted, accept);
    QCOMPARE(answers.first().checked, tick);
    QCOMPARE(answers.first().input, QStringLiteral("Hulk"));
}

void TestPageQuestions::windowClosesUnderAQuestion()
{
    auto *asking = new PageWindow;
    QtDialogs dialogs;
    bool answered = false;
    dialogs.ask(asking->page, Dialogs::Ask{QStringLiteral("Stay?"), QString(), Dialogs::Ask::OkCancel, QString(), {}},
                [&](const Dialogs::Answer &) { answered = true; });
    QPointer<QDialog> question = openQuestion();
    QVERIFY(question);
    // Qt drops the close a window's close button asks for while a modal window
    // blocks it: no window is modal, so nothing blocks it.
    QCOMPARE(QGuiApplication::modalWindow(), nullptr);
    QVERIFY(asking->window.close());
    QVERIFY(!asking->window.isVisible());
    // With the window, the question goes, unanswered.
    delete asking;
    QTRY_VERIFY(question.isNull());
    QVERIFY(!answered);
}

TURNBUCKLE_TEST_MAIN(TestPageQuestions)
#include "tst_pagequestions.moc"
