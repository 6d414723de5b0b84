// The engine's darkening of pages without a dark style of their own, where it is a
// setting that open pages follow: it darkens while pages are dark and the user
// wants it. Where it is not, the engine's switch did it at the start, and nothing
// here changes it.
#pragma once

#include "reading/schemechoice.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QWebEngineProfile;

class PageDarkening : public QObject
{
    Q_OBJECT
public:
    // `start`: the choice the engine was started with.
    explicit PageDarkening(const reading::SchemeChoice &start, QObject *parent = nullptr);

    // Every page of `profile`, now and later; it may go first.
    void applyTo(QWebEngineProfile *profile);
    // The user's darkening choice changed.
    void setDarken(bool darken);

private:
    // Whether the engine is to darken pages now, by its setting.
    bool darkening() const;
    void apply();

    const reading::DarkPages m_pages;
    bool m_darken;
    QList<QPointer<QWebEngineProfile>> m_profiles;
};
