// A blocker's decision as one line of text, so a comparison that fails says all of it.
#pragma once

#include "blocking/request.h"

#include <QString>

inline QString decisionText(const blocking::Decision &d)
{
    return QStringLiteral("%1 important=%2 malware=%3 rule=[%4] list=[%5]")
        .arg(d.blocked ? "blocked" : "allowed")
        .arg(d.important)
        .arg(d.malware)
        .arg(d.rule, d.list);
}
