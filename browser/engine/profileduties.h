// What is kept per engine profile rather than per page: the sites where ads are
// allowed, the dictionaries text fields are checked with, the darkening of pages,
// the answers remembered about links for other programs, and the data the engine
// keeps. The windows' pages share them; each is set once for every page of the
// profile, not by each window.
#pragma once

#include "browser/seams/clearchoice.h"

#include <QObject>
#include <QStringList>

class ProfileDuties : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The sites (page hosts) where the user allows ads, as the store keeps them.
    virtual void allowAdsOn(const QStringList &sites) = 0;
    // The dictionaries, as the store keeps them, for every profile, one made later too;
    // names without a dictionary are passed over, and none turns checking off.
    virtual void checkSpellingIn(const QStringList &languages) = 0;
    // Clears what the private or the normal profile keeps of the chosen kinds, Back
    // and Forward of its pages included; returns the status line that says so.
    virtual QString clearData(bool offTheRecord, const ClearChoice &what) = 0;
    // Whether pages without a dark style of their own are darkened while pages are
    // dark; where the engine has no setting for it, from the next start on.
    virtual void darkenPages(bool darken) = 0;
    // The answers the user had remembered, per site, to "Open this link with
    // <program>?", as the store keeps them.
    virtual void rememberHandOuts(const QStringList &choices) = 0;

signals:
    // The user allowed or blocked ads on a site from a page's menu: all such sites now.
    void adsAllowedChosen(const QStringList &sites);
    // The user ticked or unticked a dictionary in a page's menu: all those ticked now.
    void spellingChosen(const QStringList &languages);
    // The user had an answer about a link for another program remembered: all such answers now.
    void handOutsRemembered(const QStringList &choices);
};
