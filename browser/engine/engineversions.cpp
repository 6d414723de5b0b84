/*
 * Reports the Qt WebEngine, Chromium and Chromium security patch versions, asked of the library at
 * run time.
 */
#include "browser/engine/engineversions.h"

#include <QtWebEngineCore/qtwebenginecoreglobal.h>

engineage::Versions engineversions::running()
{
    return {QString::fromLatin1(qWebEngineVersion()), QString::fromLatin1(qWebEngineChromiumVersion()),
            QString::fromLatin1(qWebEngineChromiumSecurityPatchVersion())};
}
