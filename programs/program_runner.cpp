// SPDX-License-Identifier: GPL-2.0-or-later
// Command-line options shared by all programs, and the choice of host.
#include "programs/run_program.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "hosts/common/config_file.h"
#include "hosts/common/drive_c_choice.h"
#include "hosts/common/key_script.h"
#include "hosts/common/option_files.h"
#include "hosts/headless/headless_host.h"
#include "pc/dos_files.h"
#include "pc/host.h"
#include "pc/rgb.h"
#include "pc/trace.h"
#include "programs/program_help.h"
#ifdef _WIN32
#include "programs/windows/windows_start.h"
#endif
#include "programs/read_aloud.h"
#include "programs/region_choice.h"
#include "programs/results_log.h"
#include "records/regions.h"
#ifdef KORV_HAVE_SDL
#include "programs/window_module.h"
#endif

extern char** environ;

namespace host {
namespace {

#ifdef KORV_HAVE_SDL
// The window's title for the program.
std::string window_title(const char* name) {
    if (std::strcmp(name, "quizmake") == 0) return "Korvanto \u2014 question editor";
    if (std::strcmp(name, "korvset") == 0) return "Korvanto \u2014 set-up";
    return "Korvanto";
}
#endif

[[noreturn]] void bad_option(const ProgramInfo& info, const std::string& message) {
    std::fprintf(stderr, "%s: %s (try --help)\n", info.name, message.c_str());
    std::exit(2);
}

// A file or directory an option names cannot be used: the same exit code
// as a bad option, before anything runs.
[[noreturn]] void run_error(const ProgramInfo& info, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", info.name, message.c_str());
    std::exit(2);
}

bool parse_int(const char* text, int low, int high, int* value) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (!end || *end || end == text || v < low || v > high) return false;
    *value = static_cast<int>(v);
    return true;
}

// KORVANTO_DRIVE_B=/some/dir maps drive B to that directory.
void map_drives_from_environment() {
    for (char** e = environ; e && *e; ++e) {
        const char* prefix = "KORVANTO_DRIVE_";
        size_t n = std::strlen(prefix);
        if (std::strncmp(*e, prefix, n) != 0) continue;
        const char* rest = *e + n;
        if (!std::isalpha(static_cast<unsigned char>(rest[0])) || rest[1] != '=') continue;
        if (rest[2]) pc::map_drive(rest[0], rest + 2);
    }
}

// ": one of all, northeast, ..."
std::string region_names() {
    std::string names;
    for (const records::RegionChoice& r : records::region_choices)
        names += std::string(names.empty() ? "" : ", ") + r.name;
    return " (one of " + names + ")";
}

}  // namespace

namespace {

// What the command line asks for.
struct RunOptions {
    bool headless_mode = false;
    std::string keys, transcript, shots, time_text;
    bool have_keys = false;
    int scale = 0, volume = 50;
    bool fullscreen = false, mute = false;
    bool scale_given = false, volume_given = false, shots_given = false;
    std::string results, region;
    bool colour_safe = false;
    bool read_aloud = false;
};

void print_config(bool game) {
    std::string path = config_file_path(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    std::printf("%s\n", path.empty() ? "(no settings file: neither XDG_CONFIG_HOME nor HOME is set)" : path.c_str());
    if (game) {
        std::string results_path = default_results_path();
        std::printf("%s\n", results_path.empty() ? "(no results file: neither XDG_DATA_HOME nor HOME is set)"
                                                 : results_path.c_str());
    }
}

// Reads the options into *o; an exit code when the run ends here (--help,
// --version, --print-config), else -1. A bad option ends the program.
int parse_options(int argc, char** argv, const ProgramInfo& info, bool game, RunOptions* o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) bad_option(info, a + " needs " + what);
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            print_help(info.name, info.description);
            return 0;
        } else if (a == "--version") {
            print_version(info.name);
            return 0;
        } else if (a == "--print-config") {
            print_config(game);
            return 0;
        } else if (a == "--headless") {
            o->headless_mode = true;
        } else if (a == "--keys") {
            std::string path = value("a file");
            if (o->have_keys) bad_option(info, "--keys and --type given twice");
            std::string error;
            if (!read_key_script_file(path, &o->keys, &error)) run_error(info, error);
            o->have_keys = true;
        } else if (a == "--type") {
            if (o->have_keys) bad_option(info, "--keys and --type given twice");
            o->keys = value("a key script");
            o->have_keys = true;
        } else if (a == "--transcript") {
            o->transcript = value("a file");
        } else if (a == "--results" && game) {
            o->results = value("a file");
        } else if (a == "--region" && game) {
            o->region = value("a region");
            if (!records::region_by_name(o->region)) bad_option(info, "unknown region " + o->region + region_names());
        } else if (a == "--shots") {
            o->shots = value("a directory");
            o->shots_given = true;
        } else if (a == "--time") {
            o->time_text = value("HH:MM:SS.hh");
            if (host::parse_time_of_day(o->time_text) < 0) bad_option(info, "bad time " + o->time_text);
        } else if (a == "--scale") {
            if (!parse_int(value("a number"), 1, 16, &o->scale)) bad_option(info, "--scale takes 1 to 16");
            o->scale_given = true;
        } else if (a == "--fullscreen") {
            o->fullscreen = true;
        } else if (a == "--volume") {
            if (!parse_int(value("a number"), 0, 100, &o->volume)) bad_option(info, "--volume takes 0 to 100");
            o->volume_given = true;
        } else if (a == "--mute") {
            o->mute = true;
        } else if (a == "--colour-safe") {
            o->colour_safe = true;
        } else if (a == "--read-aloud") {
            o->read_aloud = true;
        } else {
            bad_option(info, "unknown option " + a);
        }
    }
    return -1;
}

void start_headless(const RunOptions& o, const std::shared_ptr<host::KeyScript>& script) {
    headless::Options h;
    h.script = script;
    if (!o.time_text.empty()) h.start_time = o.time_text;
    h.transcript_path = o.transcript;
    h.shots_dir = o.shots.empty() ? "." : o.shots;
    headless::start(h);
}

#ifdef KORV_HAVE_SDL
// Opens the window with the settings file's choices under the options
// given (the game's region too, into o->region); null when it cannot.
std::unique_ptr<pc::Host> start_window(const ProgramInfo& info, bool game, RunOptions* o,
                                       const std::shared_ptr<host::KeyScript>& script) {
    pc::set_host(nullptr);
    pc::reset_machine();
    // The settings file, overridden by the options given.
    WindowSettings settings;
    std::vector<std::string> warnings;
    load_config(config_file_path(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")), &settings, &warnings);
    for (const std::string& w : warnings) std::fprintf(stderr, "%s: warning: %s\n", info.name, w.c_str());
    sdl_host::Options w;
    w.program = info.name;
    w.title = window_title(info.name);
    w.scale = o->scale_given ? o->scale : settings.scale;
    w.fullscreen = o->fullscreen || settings.fullscreen;
    w.volume = o->volume_given ? o->volume : settings.volume;
    w.mute = o->mute || settings.mute;
    o->colour_safe = o->colour_safe || settings.colour_safe;
    if (game && o->region.empty() && !settings.region.empty()) {
        if (records::region_by_name(settings.region))
            o->region = settings.region;
        else
            std::fprintf(stderr, "%s: warning: unknown region %s in the settings file%s\n", info.name,
                         settings.region.c_str(), region_names().c_str());
    }
    // Before the window: the voice's first word finds the sound device.
    if (o->read_aloud || settings.read_aloud) start_read_aloud(info.name);
    w.script = script;
    w.start_time = o->time_text;
    w.shots_dir = o->shots;
    w.screenshots_dir = o->shots_given ? o->shots : settings.screenshots;
    std::string error;
    std::unique_ptr<pc::Host> window_host = open_window(w, &error);
    if (!window_host) {
        std::fprintf(stderr, "%s: cannot open a window: %s (use --headless to run without one)\n", info.name,
                     error.c_str());
        return nullptr;
    }
    pc::set_host(window_host.get());
    pc::trace_to_file(o->transcript.empty() ? nullptr : o->transcript.c_str());
    return window_host;
}
#endif

}  // namespace

int run_program(int argc, char** argv, const ProgramInfo& info) {
#ifdef _WIN32
    windows_start(&argc, &argv);
#endif
    pc::set_program_name(info.name);
    // Only the game keeps a trip log.
    bool game = std::strncmp(info.name, "korvplay", 8) == 0;
    RunOptions o;
    int ended = parse_options(argc, argv, info, game, &o);
    if (ended >= 0) return ended;
    // Files the options name are checked before anything runs.
    std::string error;
    if (!o.transcript.empty() && !check_transcript_file(o.transcript, &error)) run_error(info, error);
    if (!o.results.empty() && !check_transcript_file(o.results, &error)) run_error(info, error);
    if (!o.shots.empty() && !make_shots_directory(o.shots, &error)) run_error(info, error);
    // Parsed once, here, and handed to the host as it is.
    auto script = std::make_shared<host::KeyScript>();
    if (!host::parse_key_script(o.keys, script.get(), &error)) bad_option(info, "key script: " + error);
    std::string().swap(o.keys);

#ifndef KORV_HAVE_SDL
    o.headless_mode = true;  // a build without the desktop host
#endif
    std::unique_ptr<pc::Host> window_host;
    if (o.headless_mode) {
        start_headless(o, script);
    } else {
#ifdef KORV_HAVE_SDL
        window_host = start_window(info, game, &o, script);
        if (!window_host) return 1;
#endif
    }
    pc::use_colour_safe_palette(o.colour_safe);
    map_drives_from_environment();
    choose_drive_c(info.name, argc > 0 ? argv[0] : nullptr);
    if (game && !o.region.empty()) {
        if (!write_region_choice(records::region_by_name(o.region)->value, &error))
            std::fprintf(stderr, "%s: %s; the region stays as the picture disk has it\n", info.name, error.c_str());
    }
    // The trip log: headless only when asked, in the window by default.
    if (game && o.results.empty() && !o.headless_mode) o.results = default_results_path();
    if (game && !o.results.empty()) log_results_to(info.name, o.results);
    info.entry();
    pc::exit_program(0);
}

}  // namespace host
