// The thirteen search services: engine key, menu entry and query address.
#pragma once

#include <QString>
#include <array>

namespace enginecatalogue {

struct Engine
{
    const char *key;       // stored under Home/Engine
    const char *menuEntry; // its entry in the engine menu
    const char *caption;
    const char *host;
    const char *prefix;    // path and query before the keywords
    const char *tail;      // query after the keywords
};

// In the order the engine menu walks its check marks.
inline constexpr std::array<Engine, 13> kEngines{{
    {"yahoo", "mnuyahoo", "Yahoo", "search.yahoo.com", "/bin/search?p=", ""},
    {"abc", "mnuabc", "ABC", "abcnews.go.com", "/cgi-bin/search/cobrand.fcgi?Terms=", "&affiliate=fernwick"},
    {"excite", "mnuexcite", "Excite", "search.excite.com", "/search.gw?c=web&search=", "&onload="},
    {"google", "mnugoogle", "Google", "www.google.com", "/search?q=", ""},
    {"seekways", "mnuseekways", "Seekways", "www.seekways.com", "/cgi-bin/smartsearch/smartsearch.cgi?keywords=", ""},
    {"search", "mnusearchcom", "Search.com", "www.search.com", "/search?channel=1&tag=st.se.fd..sch&q=", ""},
    {"altavista", "mnualtavista", "Alta Vista", "www.altavista.com", "/sites/search/web?q=", "&pg=q&kl=XX"},
    {"dogpile", "mnudogpile", "Dogpile", "www.dogpile.com", "/texis/search?q=", "&geo=no&fs=web"},
    {"overture", "mnugotosearch", "Goto (Overture)", "www.overture.com",
     "/d/search/;$sessionid$KXRMTQZBWNFHGVCLPJDSYEA?type=home&tm=1&Keywords=", ""},
    {"cbsnews", "mnucbsnewssearch", "CBS News Search", "search.atomz.com", "/search/?sp-q=",
     "&sp-k=CBS+News&sp-s=1&sp-p=all&sp-a=sp091c5300"},
    {"foxnews", "mnufoxnewssearch", "Fox News Search", "search.foxnews.com",
     "/cgi-bin/ss_query?sitenbr=44154048&help=0&sitemap=1&keys=", ""},
    {"cnnnews", "mnucnnnewssearch", "CNN News Search", "cnn.looksmart.com",
     "/r_search?l&izch&qc=&col=cnni&qm=0&st=1&nh=10&rf=1&venue=all&keyword=&qp=&search=0&key=", ""},
    {"nbcnews", "mnunbcsearch", "NBC News Search", "search.msn.com", "/vresults.asp?q=",
     "&tballssMSNBC=Go&FORM=MSNBC&RS=CHECKED&dom=www.nbcnews.com&un=doc&cfg=MSNBC&v=1&co=50&ba=0"},
}};

// The service a stored engine key names; an empty key means Yahoo. Exact and
// case-sensitive: any other text names none.
const Engine *find(const QString &storedKey);

// The engine whose menu entry carries the check mark at start-up for a stored
// key, or none: the empty key marks the general portal, as its key does.
const Engine *checkMarked(const QString &storedKey);

// The keywords as one form value: UTF-8, blank as "+", everything but letters,
// digits and "-._~" percent-encoded, so no typed text can add query keys.
QString formValue(const QString &keywords);

// The full query address for the typed keywords.
QString queryAddress(const Engine &engine, const QString &keywords);

} // namespace enginecatalogue
