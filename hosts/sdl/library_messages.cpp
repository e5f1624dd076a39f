// SPDX-License-Identifier: GPL-2.0-or-later
#include "hosts/sdl/library_messages.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace sdl_host {

bool library_messages_wanted() {
    const char* wanted = std::getenv("KORVANTO_LIBRARY_MESSAGES");
    return wanted && *wanted && std::string_view(wanted) != "0";
}

QuietLibraryMessages::QuietLibraryMessages() {
    if (library_messages_wanted()) return;
    std::fflush(stderr);
    int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere < 0) return;
    saved_stderr_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (saved_stderr_ >= 0) ::dup2(nowhere, STDERR_FILENO);
    ::close(nowhere);
}

QuietLibraryMessages::~QuietLibraryMessages() {
    if (saved_stderr_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_stderr_, STDERR_FILENO);
    ::close(saved_stderr_);
}

void set_library_logging() {
    if (library_messages_wanted()) return;
    SDL_LogSetAllPriority(SDL_LOG_PRIORITY_CRITICAL);
}

}  // namespace sdl_host
