// SPDX-License-Identifier: GPL-2.0-or-later
// The window on Windows: the desktop host is linked into the program and
// SDL2.dll is delay-loaded (its first call loads it), so a run that opens no
// window never needs the DLL. It is loaded here first, from the program's
// folder, so that a missing DLL is a message and not a crash.
#include <windows.h>

#include "hosts/common/windows_text.h"
#include "programs/window_module.h"
#include "programs/windows/windows_start.h"

namespace host {

std::unique_ptr<pc::Host> open_window(const sdl_host::Options& options, std::string* error) {
    std::string path = program_folder() + "SDL2.dll";
    if (!GetModuleHandleW(L"SDL2.dll") &&
        !LoadLibraryExW(utf16(path).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH)) {
        *error = "cannot load " + path + " (it belongs beside the program)";
        return nullptr;
    }
    std::unique_ptr<pc::Host> window(korv_sdl_open_window(&options, error));
    if (window) leave_own_console();
    return window;
}

}  // namespace host
