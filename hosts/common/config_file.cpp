// SPDX-License-Identifier: GPL-2.0-or-later
// Reading and first writing of the window's settings file.
#include "hosts/common/config_file.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "hosts/common/option_files.h"
#include "hosts/common/user_places.h"
#include "pc/overlay_drive.h"

namespace fs = std::filesystem;

namespace host {
namespace {

std::string trimmed(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool parse_flag(const std::string& value, bool* flag) {
    std::string v = lower(value);
    if (v == "yes" || v == "true" || v == "on" || v == "1")
        *flag = true;
    else if (v == "no" || v == "false" || v == "off" || v == "0")
        *flag = false;
    else
        return false;
    return true;
}

bool parse_number(const std::string& value, int low, int high, int* number) {
    char* end = nullptr;
    long v = std::strtol(value.c_str(), &end, 10);
    if (value.empty() || *end || v < low || v > high) return false;
    *number = static_cast<int>(v);
    return true;
}

// What a warning echoes of the file: a line of a megabyte is cut short.
std::string shown(const std::string& s) {
    constexpr size_t most = 40;
    return s.size() <= most ? s : s.substr(0, most) + "...";
}

// The defaults as a new file: O_EXCL makes nothing where anything is, a
// link (even a dangling one) among them.
void write_default_config(const std::string& path) {
    if (!pc::overlay::make_private_directories(std::filesystem::path(path).parent_path())) return;
    // Half a file of defaults would only confuse: none is better.
    write_new_private_file(path, default_config_text());
}

}  // namespace

std::string config_file_path(const char* xdg_config_home, const char* home) {
    std::string dir = user_config_directory(xdg_config_home, home);
    return dir.empty() ? "" : (fs::path(dir) / "korvanto.conf").string();
}

std::string default_config_text() {
    return "# Korvanto's settings for the window of korvplay, quizmake and korvset.\n"
           "# Options on the command line override them (see korvplay --help).\n"
           "# Lines starting with # or ; are comments.\n"
           "[korvanto]\n"
           "\n"
           "# Window size as N times 320x240 (1-16); 0 is the largest that fits the screen.\n"
           "scale = 0\n"
           "\n"
           "# Start in fullscreen: yes or no (Alt+Enter switches while playing).\n"
           "fullscreen = no\n"
           "\n"
           "# Speaker volume, 0-100.\n"
           "volume = 50\n"
           "\n"
           "# No sound at all, yes or no (the music's timing still runs).\n"
           "mute = no\n"
           "\n"
           "# Where F12 saves screenshots; empty is ~/.local/share/korvanto.\n"
           "screenshots =\n"
           "\n"
           "# Where korvplay's journeys end: all, northeast, southeast, central, west or sample\n"
           "# (written into region.byt in your own files); empty leaves the picture disk's choice.\n"
           "region =\n"
           "\n"
           "# The screen's colours: classic (the CGA's) or colour-safe (apart under red-green\n"
           "# colour blindness).\n"
           "palette = classic\n"
           "\n"
           "# Read the screen's words aloud, yes or no (needs eSpeak NG: Debian's libespeak-ng1).\n"
           "read-aloud = no\n";
}

void parse_config(const std::string& text, const std::string& file_name, WindowSettings* settings,
                  std::vector<std::string>* warnings) {
    std::istringstream in(text);
    int number = 0;
    for (std::string raw; std::getline(in, raw);) {
        ++number;
        std::string line = trimmed(raw);
        auto warn = [&](const std::string& what) {
            warnings->push_back(file_name + ":" + std::to_string(number) + ": " + what);
        };
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        if (line.front() == '[') {
            if (lower(line) != "[korvanto]") warn("unknown section " + shown(line));
            continue;
        }
        size_t eq = line.find('=');
        if (eq == std::string::npos) {
            warn("not a setting (name = value): " + shown(line));
            continue;
        }
        std::string name = lower(trimmed(line.substr(0, eq)));
        std::string value = trimmed(line.substr(eq + 1));
        bool ok = true;
        if (name == "scale")
            ok = parse_number(value, 0, 16, &settings->scale);
        else if (name == "fullscreen")
            ok = parse_flag(value, &settings->fullscreen);
        else if (name == "volume")
            ok = parse_number(value, 0, 100, &settings->volume);
        else if (name == "mute")
            ok = parse_flag(value, &settings->mute);
        else if (name == "screenshots")
            settings->screenshots = value;
        else if (name == "palette") {
            ok = lower(value) == "classic" || lower(value) == "colour-safe";
            if (ok) settings->colour_safe = lower(value) == "colour-safe";
        } else if (name == "read-aloud")
            ok = parse_flag(value, &settings->read_aloud);
        else if (name == "region")
            settings->region = value;  // the program knows the names
        else {
            warn("unknown setting " + shown(name));
            continue;
        }
        if (!ok) warn("bad value for " + name + ": " + shown(value));
    }
}

void load_config(const std::string& path, WindowSettings* settings, std::vector<std::string>* warnings) {
    if (path.empty()) return;
    if (nothing_named(path)) {
        write_default_config(path);
        return;
    }
    std::string text, error;
    if (!read_small_file(path, config_file_limit, "settings file", &text, &error)) {
        warnings->push_back(error);
        return;
    }
    parse_config(text, path, settings, warnings);
}

}  // namespace host
