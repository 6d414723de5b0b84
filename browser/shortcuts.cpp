// Keyboard shortcuts, and what the keys do that no button or menu does.
#include "browser/shortcuts.h"

#include "app/program.h"
#include "browser/browsercontrol.h"
#include "browser/dialogs.h"
#include "browser/frmbrowser.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QKeySequence>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QToolBar>

namespace {
// History and loading keys go through the toolbar, so they answer with its messages.
void pressToolbar(frmBrowser &window, const char *key)
{
    for (QAction *button : window.Toolbar1->actions()) {
        if (button->data().toString() == QLatin1String(key)) {
            window.Toolbar1_ButtonClick(button);
            return;
        }
    }
}
} // namespace

void shortcuts::install(frmBrowser &window)
{
    for (const Shortcut &s : kTable) {
        auto *action = new QAction(&window);
        action->setShortcut(QKeySequence(QString::fromLatin1(s.keys), QKeySequence::PortableText));
        action->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(action, &QAction::triggered, &window,
                         [&window, what = s.action] { run(window, what); });
        window.addAction(action);
    }
}

void shortcuts::run(frmBrowser &window, Action action)
{
    switch (action) {
    case Action::Refresh:
        pressToolbar(window, "refresh");
        break;
    case Action::Stop:
        if (window.isPageFullScreen())
            window.WebBrowser1->ExitFullScreen();
        else
            pressToolbar(window, "stop");
        break;
    case Action::Back:
        pressToolbar(window, "back");
        break;
    case Action::Forward:
        pressToolbar(window, "forward");
        break;
    case Action::AddressBar:
        window.focusAddressBar();
        break;
    case Action::SearchBox:
        window.focusSearchBox();
        break;
    case Action::ZoomIn:
        window.WebBrowser1->Zoom(+1);
        break;
    case Action::ZoomOut:
        window.WebBrowser1->Zoom(-1);
        break;
    case Action::ZoomReset:
        window.WebBrowser1->Zoom(0);
        break;
    case Action::Find:
        window.findInPage();
        break;
    case Action::Print:
        window.printPage();
        break;
    }
}

void frmBrowser::focusAddressBar()
{
    Combo1->setFocus(Qt::ShortcutFocusReason);
    Combo1->lineEdit()->selectAll();
}

void frmBrowser::focusSearchBox()
{
    Text1->setFocus(Qt::ShortcutFocusReason);
    Text1->selectAll();
}

void frmBrowser::findInPage()
{
    // Cancel gives the empty text, which clears the highlighting.
    m_lastFind = m_program.dialogs().inputText(this, QStringLiteral("Find on this page:"),
                                               QStringLiteral("Find"), m_lastFind);
    WebBrowser1->Find(m_lastFind);
}

void frmBrowser::printPage()
{
    QString name = WebBrowser1->LocationName().simplified();
    name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("_"));
    if (name.isEmpty())
        name = QStringLiteral("page");
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = m_program.dialogs().saveFileName(this, QDir(folder).filePath(name + QStringLiteral(".pdf")));
    if (!path.isEmpty())
        WebBrowser1->PrintToPdf(path);
}
