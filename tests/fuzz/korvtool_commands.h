// SPDX-License-Identifier: GPL-2.0-or-later
// korvtool's command files are compiled into the fuzz targets whole, so that
// a target calls a command's own function; the dispatcher's registration is
// not needed there.
#pragma once
#include "tools/korvtool/korvtool.h"

namespace korvtool {
inline CommandRegistration::CommandRegistration(const char*, const char*, CommandFunction) {}
}  // namespace korvtool
