// SPDX-License-Identifier: GPL-2.0-or-later
// The help and version texts.
#include "programs/program_help.h"

#include <cstdio>
#include <cstring>

#ifdef KORV_HAVE_SDL
#include <SDL.h>
#endif

#ifndef KORV_VERSION
#define KORV_VERSION "unknown"
#endif

namespace host {
namespace {

const char options_text[] =
    "OPTIONS\n"
    "  --headless            run without a window or sound (virtual clock, keys from a key script)\n"
    "  --keys FILE           type the keys of a key script file\n"
    "  --type TEXT           type the keys of a key script given on the command line\n"
    "  --transcript FILE     write a transcript of drawn texts, tunes, files and keys\n"
    "  --shots DIR           where {shot NAME} in a key script writes NAME.png\n"
    "  --time HH:MM:SS.hh    the time of day at the start (headless default 12:00:00.00)\n"
    "  --scale N             window size N times 320x240, 1-16 (default: the largest that fits)\n"
    "  --fullscreen          start in fullscreen\n"
    "  --volume N            speaker volume 0-100 (default 50)\n"
    "  --colour-safe         colours that stay apart under red-green colour blindness (default: the CGA's)\n"
    "  --mute                no sound: no audio device is opened (the music's timing still runs)\n"
    "  --read-aloud          in the window, speak what the screen says (questions, messages, menu items)\n"
    "                        with eSpeak NG, when it is installed (Debian's libespeak-ng1)\n"
    "  --results FILE        korvplay: append the trip log's records to FILE (in the window by default\n"
    "                        results.csv in the user's data directory; headless only with this option)\n"
    "  --region NAME         korvplay: where journeys end, written into region.byt (all, northeast,\n"
    "                        southeast, central, west, sample); for an installed game in your own files\n"
    "  --print-config        print the path of the settings file (korvplay: and of results.csv) and exit\n"
    "  --help                print this help and exit\n"
    "  --version             print the version, the licence and the build and exit\n"
    "\n"
    "WINDOW KEYS\n"
    "  Alt+Enter             fullscreen on and off\n"
    "  F12                   save a screenshot (into ~/.local/share/korvanto/, or the screenshots setting)\n"
    "  Alt-S                 the game's tunes on and off (korvplay)\n"
    "  Ctrl-C                ends the question editor and the set-up, as on DOS\n"
    "\n"
    "  Closing the window ends the program.\n";

const char files_text[] =
    "FILES\n"
    "  ~/.config/korvanto/korvanto.conf\n"
    "        the window's settings (scale, fullscreen, volume, mute, screenshots, region, palette,\n"
    "        read-aloud), written with their defaults on the first run with a window; options on the\n"
    "        command line override them\n"
    "  ~/.local/share/korvanto/{master,pictures,questions}\n"
    "        each user's own files over the installed disks in PREFIX/share/korvanto: question sets,\n"
    "        QUESTION.KRV, define.kvd and the launchers; the installed disks are never written\n"
    "  ~/.local/share/korvanto/results.csv\n"
    "        korvplay's trip log in the window: a CSV line for each journey and question played\n"
    "  XDG_DATA_HOME and XDG_CONFIG_HOME replace ~/.local/share and ~/.config when set.\n"
    "  Started in a directory that holds the master disk's files, the programs use that directory\n"
    "  as drive C instead. Other drives are directories given by KORVANTO_DRIVE_A, KORVANTO_DRIVE_B, ...\n"
    "\n"
    "ENVIRONMENT\n"
    "  KORVANTO_LIBRARY_MESSAGES=1\n"
    "        show what SDL and the sound and display libraries (ALSA, Wayland) print while the\n"
    "        window opens; without it only the program's own one-line messages show\n";

struct ProgramText {
    const char* name;
    const char* how_to;
};

const ProgramText program_texts[] = {
    {"korvplay",
     "HOW TO PLAY\n"
     "  Move the arrow of the main menu with the space bar and press Enter: the map walk or the\n"
     "  journeys (each with states or with capitals), the question game, the options (tunes and\n"
     "  journey clock) and the exit.\n"
     "\n"
     "  Journeys: drive from the start to the destination before the time runs out. Type the name\n"
     "  of the next state (or capital) on the way and press Enter; a neighbouring state drives the\n"
     "  car there, a wrong name costs an hour. HELP shows where you are and what borders it.\n"
     "  Esc leaves the journeys.\n"
     "\n"
     "  Map walk: drive the car with the compass keys, N S E W, the arrows or 8 2 6 4; the name of\n"
     "  the state (or capital) shows at the top. Esc goes back to the menu.\n"
     "\n"
     "  Question game: choose a question set (space bar and Enter), drive the car with the compass\n"
     "  keys to the state that answers the question and press Enter; three tries a question.\n"},
    {"quizmake",
     "HOW TO USE\n"
     "  The question editor writes question sets for the game's question game. Move the arrow of\n"
     "  the menu with the space bar and press Enter: a new set, edit a set, copy a set, exit.\n"
     "  A question has its text, the answer (a state or a capital), what the map shows, and the\n"
     "  responses to a right answer and to the wrong tries; the arrows move between the fields.\n"
     "  Sets are saved to the question disk (on an installed game, ~/.local/share/korvanto/questions).\n"},
    {"korvset",
     "HOW TO USE\n"
     "  The set-up records where the picture disk and the question disk are (define.kvd) and\n"
     "  writes the launchers korvrun and quizrun. Type the locations; Enter or Down moves between\n"
     "  them, the Left and Right arrows move in a location, Del deletes and Ins inserts a space;\n"
     "  Esc saves and leaves. On an installed game the files go to ~/.local/share/korvanto/master.\n"},
};

}  // namespace

void print_help(const char* name, const char* description) {
    std::printf("usage: %s [options]\n%s\n\n%s\n", name, description, options_text);
    for (const ProgramText& p : program_texts)
        if (std::strcmp(p.name, name) == 0) std::printf("%s\n", p.how_to);
    std::printf("%s", files_text);
}

void print_version(const char* name) {
    std::printf("%s (Korvanto) %s\n", name, KORV_VERSION);
    std::printf(
        "Licence: GPL-2.0-or-later. This is free software: you may change and share it under the\n"
        "terms of the GNU General Public License, version 2 or later. There is NO WARRANTY.\n");
#if defined(__clang__)
    std::printf("Built with clang %s", __clang_version__);
#elif defined(__GNUC__)
    std::printf("Built with GCC %s", __VERSION__);
#else
    std::printf("Built with an unknown compiler");
#endif
#ifdef KORV_HAVE_SDL
    // The version built against: the library itself is loaded only with a window.
    SDL_version compiled;
    SDL_VERSION(&compiled);
    std::printf(", SDL %d.%d.%d (for the window)\n", compiled.major, compiled.minor, compiled.patch);
#else
    std::printf(", without SDL (headless only)\n");
#endif
}

}  // namespace host
