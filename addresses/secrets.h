// An address as the program keeps it: never with the password a typed
// "http://user:password@host/" carries, and in the history not with the user name
// either. Every writer of an address (the settings store's keys, the history) goes
// through here.
#pragma once

#include <QString>

namespace addresses {

enum class Kept {
    UserName, // the settings: the user name stays, so a favorite still names its login
    Nothing,  // the history: neither user name nor password
};

// `address` without its password (and, for Kept::Nothing, without its user name);
// the rest as it was written. A text that is no address with a login comes back
// unchanged.
QString withoutSecrets(const QString &address, Kept kept = Kept::UserName);

} // namespace addresses
