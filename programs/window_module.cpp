// SPDX-License-Identifier: GPL-2.0-or-later
// Loading the window module from the programs' own directory.
#include "programs/window_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

#ifndef KORV_MODULE_FROM_BIN
#define KORV_MODULE_FROM_BIN "../lib/korvanto"
#endif

namespace host {
namespace {

constexpr char module_name[] = "korvanto-sdl.so";

// The directory of the running program (with its slash), or "" when unknown.
std::string program_directory() {
    char path[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return "";
    std::string p(path, static_cast<size_t>(n));
    size_t slash = p.rfind('/');
    return slash == std::string::npos ? "" : p.substr(0, slash + 1);
}

}  // namespace

std::unique_ptr<pc::Host> open_window(const sdl_host::Options& options, std::string* error) {
    // Beside the program in a build; in the library directory when installed.
    std::string dir = program_directory();
    std::string path = dir + module_name;
    if (access(path.c_str(), R_OK) != 0) path = dir + KORV_MODULE_FROM_BIN + "/" + module_name;
    // Kept loaded until the process ends: the host it makes runs to the end.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* why = dlerror();
        *error = std::string("cannot load ") + path + (why ? std::string(": ") + why : std::string());
        return nullptr;
    }
    using Open = pc::Host* (*)(const sdl_host::Options*, std::string*);
    auto open = reinterpret_cast<Open>(dlsym(module, "korv_sdl_open_window"));
    if (!open) {
        *error = path + " has no korv_sdl_open_window";
        return nullptr;
    }
    return std::unique_ptr<pc::Host>(open(&options, error));
}

}  // namespace host
