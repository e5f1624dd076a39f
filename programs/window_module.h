// SPDX-License-Identifier: GPL-2.0-or-later
// The desktop host lives in a module of its own (korvanto-sdl.so, beside the
// programs), loaded only when a window is to open.
#pragma once
#include <memory>
#include <string>

#include "hosts/sdl/sdl_host.h"
#include "pc/host.h"

namespace host {

// Loads the window module and opens the window; null, with a message, when
// either fails.
std::unique_ptr<pc::Host> open_window(const sdl_host::Options& options, std::string* error);

}  // namespace host
