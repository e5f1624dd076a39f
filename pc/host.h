// SPDX-License-Identifier: GPL-2.0-or-later
// The boundary between the virtual PC and the real machine it runs on.
//
// The programs are blocking: every wait (a key read with an empty buffer, a
// delay, a poll of the keyboard or of the tune player) ends up in pc::wait(),
// which hands control to the host. A host presents the screen if it changed,
// takes in input (pc::kbd_push), lets time pass (pc::advance_time) and then
// sleeps, yields to the browser or moves its virtual clock on.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <system_error>

namespace pc {

struct Launcher;
struct LauncherPlace;

enum class WaitReason {
    key,   // a key read found the buffer empty; the program cannot go on without a key
    poll,  // the program asked whether a key is waiting and none was
    idle,  // the program is waiting for time to pass (delay, tone, tune end)
};

class Host {
public:
    virtual ~Host() = default;
    // Called at every wait. Must let time move on or deliver a key (or end the run).
    virtual void pump(WaitReason why) = 0;
    // Lets at least `ms` milliseconds pass (a synchronous tone). The default
    // waits on the time of day, one idle wait after another; a host whose
    // sound follows another clock may time it by that clock.
    virtual void wait_ms(uint32_t ms);
    // An idle wait after which nothing changes for the program for `ms`
    // milliseconds, unless a key comes (a delay): a host may sleep that long.
    // The default is one ordinary idle wait.
    virtual void idle_for(uint64_t ms) {
        (void)ms;
        pump(WaitReason::idle);
    }
    // Milliseconds of time of day since midnight, as the host knows it.
    virtual uint64_t time_of_day_ms() = 0;
    // Hundredths of a second since the program started, for transcript stamps.
    virtual uint64_t stamp_hundredths() = 0;
    // The program ends with this exit code (outputs are written, then the process exits).
    virtual void finish(int exit_code) = 0;
    // Carries out DOS attributes (pc/dos_files.h) on the file at host_path as
    // far as the real file system knows them; false when it refuses.
    virtual bool set_file_attributes(const std::string& host_path, uint16_t attributes) = 0;
    // The set-up's launcher called name that starts program at place, in the
    // form this machine's shell runs (pc/launchers.h); false when it does not
    // fit. The default is DOS's: a batch file.
    virtual bool launcher(const LauncherPlace& place, const char* name, const char* program, Launcher* out);
    // A file at (or a search in) this host path is about to be made. A host
    // whose disks arrive after the program has started makes sure that the
    // one holding it is there, and returns true when it waited for it.
    virtual bool file_wanted(const std::string& host_path) {
        (void)host_path;
        return false;
    }

    // Opens the file at host_path for the DOS calls, only when it is a
    // regular file, and never waits: a FIFO, a device or a directory where a
    // disk file should be is no file (null, *denied false). *denied is true
    // when the file system refuses access. create makes or empties the file;
    // create_new makes a file only where nothing is (not even a link) and
    // fails otherwise.
    // The default checks first and then opens; hosts on a POSIX system open
    // without blocking and check what they opened.
    enum class FileOpen { read, read_write, create, create_new };
    virtual std::FILE* open_regular_file(const std::string& host_path, FileOpen how, bool* denied);
    // DOS commit: the file's data to the disk itself, not only to the host's
    // cache; false on an error, *disk_full when that error is a full disk.
    virtual bool commit_file(std::FILE* file, bool* disk_full);
    // After a rename: the directory that holds the names to the disk too.
    virtual void commit_directory(const std::string& host_dir);
    // Renames the host file from to the name to, replacing a file there; the
    // error in *ec when the file system refuses. The default renames once; a
    // host whose files another program may hold for a moment (a virus
    // scanner reading a new save on Windows) tries again for a while.
    virtual void rename_file(const std::string& from, const std::string& to, std::error_code* ec);

    // Scratch files and the programs that own them. A program writing a
    // scratch file holds its directory shared until the file is renamed or
    // deleted; a program removing another's scratch file holds the
    // directory exclusively, without waiting. *token is what
    // release_directory takes back (-1: nothing held). False when another
    // program holds the directory (only asked for exclusively). The default
    // knows no other programs: everything is free.
    virtual bool hold_directory(const std::string& host_dir, bool exclusive, int* token);
    virtual void release_directory(int token);
    // A file the program needed could not be made, for a reason the program
    // cannot show (a copy of an installed file failed, say): one line for
    // the user, on the standard error output by default, after the
    // program's name (set_program_name).
    virtual void report_file_problem(const std::string& line);
};

// The default of Host::open_regular_file, also used while no host is set.
std::FILE* open_checked_file(const std::string& host_path, Host::FileOpen how, bool* denied);

void set_host(Host* host);
Host* host();
// A line for the user about a file (Host::report_file_problem), also while no host is set.
void report_file_problem(const std::string& line);
// The name the program's own messages on the standard error output begin with.
void set_program_name(const char* name);
const char* program_name();

// The one wait function of the virtual PC.
void wait(WaitReason why);

// For hosts: a program that polls the keyboard twice in a row with nothing
// observable done in between (drawing, sound, delays, files; idle waits such as
// asking whether a tune still plays do not count) has nothing to do but wait
// for a key. Give it every wait; it answers for the second such poll.
class PollWatch {
public:
    bool polled_again(WaitReason why);

private:
    bool last_was_poll_ = false;
    uint64_t activity_at_poll_ = UINT64_MAX;
};

// For hosts: what the screen showed when it was last presented, so that a
// host presents only when the picture would differ: the video state changed,
// or the blink phase turned on a screen where blinking shows.
class PresentWatch {
public:
    // The CGA's cursor blinks every 16 frames (and blinking text with it): 267 ms a phase.
    static constexpr double blink_phase_ms = 267;
    // The blink phase to show at this time (milliseconds on the host's clock).
    static bool blink_on(double now_ms);
    // True when presenting now would show something new.
    bool changed(double now_ms) const;
    // The host has presented the screen with this blink phase.
    void presented(double now_ms, bool blink);
    // The window lost its picture (resized, exposed): present again.
    void picture_lost() { shown_once_ = false; }
    // Milliseconds until the blink phase turns, when the screen blinks; else a day.
    double ms_to_blink_turn(double now_ms) const;
    bool shown_once() const { return shown_once_; }
    double last_present_ms() const { return last_present_ms_; }

private:
    uint32_t shown_generation_ = 0;
    bool shown_blink_ = true;
    bool shown_once_ = false;
    double last_present_ms_ = -1e9;
};

// Ends the program as DOS would on function 4Ch: the host writes its outputs.
[[noreturn]] void exit_program(int exit_code);

}  // namespace pc

namespace pc {

// Thrown by exit_program when the host runs the program inside another
// program (tests): the caller catches it where the run began.
struct ProgramEnded {
    int exit_code;
};

// Puts the whole virtual PC back to its power-on state (video, keyboard,
// timer, speaker, files, console, transcript). Tests call it between runs.
void reset_machine();

}  // namespace pc
