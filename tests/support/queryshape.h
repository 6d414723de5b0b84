// The shape every query address of a service must keep, whatever was typed:
// scheme, host and path of the service, its fixed query keys and values in
// order, and the keywords as exactly one query value.
#pragma once

#include "search/enginecatalogue.h"

#include <QString>

namespace queryshape {

// Empty when `address` has the service's shape and carries `keywords`;
// otherwise what is wrong with it.
QString check(const enginecatalogue::Engine &engine, const QString &address, const QString &keywords);

} // namespace queryshape
