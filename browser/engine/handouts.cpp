/*
 * Settles each link by one table keyed by scheme and site. A remembered answer ends the matter at
 * once; otherwise the program's name is looked up, the dialog is shown, and the answer comes back
 * through nested callbacks after offer has returned. An answer with the box checked is stored and
 * announced as a full list, in the form setRemembered reads back.
 */
#include "browser/engine/handouts.h"

#include "addresses/normalhost.h"
#include "browser/engine/otherschemes.h"
#include "browser/seams/dialogs.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <algorithm>

namespace {
constexpr char kRememberForSite[] = "Remember for this site";
}

QString HandOuts::keyOf(const QString &site, const QString &scheme)
{
    return scheme.toLower() + QLatin1Char('@') + addresses::normalHost(site);
}

void HandOuts::setRemembered(const QStringList &choices)
{
    // Replaces all earlier answers and emits nothing, so loading them is not announced as a
    // change.
    m_remembered.clear();
    for (const QString &choice : choices) {
        if (choice.size() > 1 && (choice.front() == QLatin1Char('+') || choice.front() == QLatin1Char('-')))
            m_remembered.insert(choice.mid(1), choice.front() == QLatin1Char('+'));
    }
}

QStringList HandOuts::remembered() const
{
    QStringList choices;
    for (auto choice = m_remembered.cbegin(); choice != m_remembered.cend(); ++choice)
        choices << (choice.value() ? QLatin1Char('+') : QLatin1Char('-')) + choice.key();
    // QHash has no stable order; sorting gives equal answers an equal list.
    std::sort(choices.begin(), choices.end());
    return choices;
}

void HandOuts::offer(QWidget *page, Dialogs &dialogs, const QString &site, const QUrl &url,
                     std::function<void(bool opened)> done)
{
    const QString key = keyOf(site, url.scheme());
    if (const auto known = m_remembered.constFind(key); known != m_remembered.cend()) {
        if (*known)
            done(otherschemes::handOut(url));
        return;
    }
    otherschemes::findProgram(url.scheme(), page, [this, page, &dialogs, site, url, key, done](const QString &program) {
        Dialogs::Ask ask;
        ask.title = site.isEmpty() ? QStringLiteral("Turnbuckle") : site;
        // Both values go into one arg() call, so a "%2" inside the program's name is not taken for
        // a marker.
        ask.text = QStringLiteral("Open this link with %1?\n\n%2")
                       .arg(program.isEmpty() ? QStringLiteral("another program") : program, url.toDisplayString());
        ask.buttons = Dialogs::Ask::YesNo;
        if (!site.isEmpty())
            ask.checkBox = QLatin1String(kRememberForSite);
        dialogs.ask(page, ask, [self = QPointer<HandOuts>(this), url, key, done](const Dialogs::Answer &answer) {
            // The answer may come after this object is gone: then nothing is remembered, but an
            // accepted link still goes out.
            if (self && answer.checked) {
                self->m_remembered.insert(key, answer.accepted);
                emit self->rememberedChanged(self->remembered());
            }
            if (answer.accepted)
                done(otherschemes::handOut(url));
        });
    });
}
