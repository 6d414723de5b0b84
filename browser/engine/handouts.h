// Links a page hands to another program (smb:, ssh:, mailto:, any scheme the engine
// does not show): before one goes, the user is asked "Open this link with
// <program>?", and may have the answer remembered for the site the link was on.
// One for every page of the program; the store keeps the remembered answers.
#pragma once

#include <QHash>
#include <QObject>
#include <QStringList>
#include <functional>

class Dialogs;
class QUrl;
class QWidget;

class HandOuts : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The remembered answers as the store keeps them: "+scheme@site" to open,
    // "-scheme@site" to refuse.
    void setRemembered(const QStringList &choices);
    QStringList remembered() const;

    // `url` was clicked on a page of `site`: asks in `page` unless the answer is
    // remembered, then hands it out or not. `done` hears whether it went, and whether
    // anything took it; it is not called when the user said no.
    void offer(QWidget *page, Dialogs &dialogs, const QString &site, const QUrl &url,
               std::function<void(bool opened)> done);

signals:
    void rememberedChanged(const QStringList &choices);

private:
    static QString keyOf(const QString &site, const QString &scheme);

    // By "scheme@site": true to open without asking, false to refuse without asking.
    QHash<QString, bool> m_remembered;
};
