// The versions of the engine this process runs on, as Qt WebEngine tells them.
#pragma once

#include "engineage/engineage.h"

namespace engineversions {

engineage::Versions running();

} // namespace engineversions
