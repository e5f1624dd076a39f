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
#include "pc/trace.h"
#include "programs/program_help.h"
#include "programs/region_choice.h"
#include "programs/results_log.h"
#include "records/regions.h"
#ifdef KORV_HAVE_SDL
#include "programs/window_module.h"
#endif
#ifdef _WIN32
#include "programs/windows/windows_start.h"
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

int run_program(int argc, char** argv, const ProgramInfo& info) {
#ifdef _WIN32
    windows_start(&argc, &argv);
#endif
    pc::set_program_name(info.name);
    bool headless_mode = false;
    std::string keys, transcript, shots, time_text;
    bool have_keys = false;
    int scale = 0, volume = 50;
    bool fullscreen = false, mute = false;
    bool scale_given = false, volume_given = false, shots_given = false;
    std::string results, region;
    // Only the game keeps a trip log.
    bool game = std::strncmp(info.name, "korvplay", 8) == 0;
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
            std::string path = config_file_path(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
            std::printf("%s\n",
                        path.empty() ? "(no settings file: neither XDG_CONFIG_HOME nor HOME is set)" : path.c_str());
            if (game) {
                std::string results_path = default_results_path();
                std::printf("%s\n", results_path.empty() ? "(no results file: neither XDG_DATA_HOME nor HOME is set)"
                                                         : results_path.c_str());
            }
            return 0;
        } else if (a == "--headless") {
            headless_mode = true;
        } else if (a == "--keys") {
            std::string path = value("a file");
            if (have_keys) bad_option(info, "--keys and --type given twice");
            std::string error;
            if (!read_key_script_file(path, &keys, &error)) run_error(info, error);
            have_keys = true;
        } else if (a == "--type") {
            if (have_keys) bad_option(info, "--keys and --type given twice");
            keys = value("a key script");
            have_keys = true;
        } else if (a == "--transcript") {
            transcript = value("a file");
        } else if (a == "--results" && game) {
            results = value("a file");
        } else if (a == "--region" && game) {
            region = value("a region");
            if (!records::region_by_name(region)) bad_option(info, "unknown region " + region + region_names());
        } else if (a == "--shots") {
            shots = value("a directory");
            shots_given = true;
        } else if (a == "--time") {
            time_text = value("HH:MM:SS.hh");
            if (host::parse_time_of_day(time_text) < 0) bad_option(info, "bad time " + time_text);
        } else if (a == "--scale") {
            if (!parse_int(value("a number"), 1, 16, &scale)) bad_option(info, "--scale takes 1 to 16");
            scale_given = true;
        } else if (a == "--fullscreen") {
            fullscreen = true;
        } else if (a == "--volume") {
            if (!parse_int(value("a number"), 0, 100, &volume)) bad_option(info, "--volume takes 0 to 100");
            volume_given = true;
        } else if (a == "--mute") {
            mute = true;
        } else {
            bad_option(info, "unknown option " + a);
        }
    }
    // Files the options name are checked before anything runs.
    std::string error;
    if (!transcript.empty() && !check_transcript_file(transcript, &error)) run_error(info, error);
    if (!results.empty() && !check_transcript_file(results, &error)) run_error(info, error);
    if (!shots.empty() && !make_shots_directory(shots, &error)) run_error(info, error);
    // Parsed once, here, and handed to the host as it is.
    auto script = std::make_shared<host::KeyScript>();
    if (!host::parse_key_script(keys, script.get(), &error)) bad_option(info, "key script: " + error);
    std::string().swap(keys);

#ifndef KORV_HAVE_SDL
    headless_mode = true;  // a build without the desktop host
    (void)scale, (void)volume, (void)fullscreen, (void)mute, (void)scale_given, (void)volume_given, (void)shots_given;
#endif
    std::unique_ptr<pc::Host> window_host;
    if (headless_mode) {
        headless::Options o;
        o.script = script;
        if (!time_text.empty()) o.start_time = time_text;
        o.transcript_path = transcript;
        o.shots_dir = shots.empty() ? "." : shots;
        headless::start(o);
    } else {
#ifdef KORV_HAVE_SDL
        pc::set_host(nullptr);
        pc::reset_machine();
        // The settings file, overridden by the options given.
        WindowSettings settings;
        std::vector<std::string> warnings;
        load_config(config_file_path(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")), &settings, &warnings);
        for (const std::string& w : warnings) std::fprintf(stderr, "%s: warning: %s\n", info.name, w.c_str());
        sdl_host::Options o;
        o.program = info.name;
        o.title = window_title(info.name);
        o.scale = scale_given ? scale : settings.scale;
        o.fullscreen = fullscreen || settings.fullscreen;
        o.volume = volume_given ? volume : settings.volume;
        o.mute = mute || settings.mute;
        if (game && region.empty() && !settings.region.empty()) {
            if (records::region_by_name(settings.region))
                region = settings.region;
            else
                std::fprintf(stderr, "%s: warning: unknown region %s in the settings file%s\n", info.name,
                             settings.region.c_str(), region_names().c_str());
        }
        o.script = script;
        o.start_time = time_text;
        o.shots_dir = shots;
        o.screenshots_dir = shots_given ? shots : settings.screenshots;
        window_host = open_window(o, &error);
        if (!window_host) {
            std::fprintf(stderr, "%s: cannot open a window: %s (use --headless to run without one)\n", info.name,
                         error.c_str());
            return 1;
        }
        pc::set_host(window_host.get());
        pc::trace_to_file(transcript.empty() ? nullptr : transcript.c_str());
#endif
    }
    map_drives_from_environment();
    choose_drive_c(info.name, argc > 0 ? argv[0] : nullptr);
    if (game && !region.empty()) {
        if (!write_region_choice(records::region_by_name(region)->value, &error))
            std::fprintf(stderr, "%s: %s; the region stays as the picture disk has it\n", info.name, error.c_str());
    }
    // The trip log: headless only when asked, in the window by default.
    if (game && results.empty() && !headless_mode) results = default_results_path();
    if (game && !results.empty()) log_results_to(info.name, results);
    info.entry();
    pc::exit_program(0);
}

}  // namespace host
