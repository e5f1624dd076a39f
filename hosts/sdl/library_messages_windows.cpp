// SPDX-License-Identifier: GPL-2.0-or-later
// On Windows SDL's audio and video drivers print nothing of their own to the
// standard error output: there is nothing to hold back, only SDL's log.
#include <SDL.h>

#include <cstdlib>
#include <string_view>

#include "hosts/sdl/library_messages.h"

namespace sdl_host {

bool library_messages_wanted() {
    const char* wanted = std::getenv("KORVANTO_LIBRARY_MESSAGES");
    return wanted && *wanted && std::string_view(wanted) != "0";
}

QuietLibraryMessages::QuietLibraryMessages() {}

QuietLibraryMessages::~QuietLibraryMessages() {}

void set_library_logging() {
    if (library_messages_wanted()) return;
    SDL_LogSetAllPriority(SDL_LOG_PRIORITY_CRITICAL);
}

}  // namespace sdl_host
