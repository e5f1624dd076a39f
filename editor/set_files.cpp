// SPDX-License-Identifier: GPL-2.0-or-later
// Question files are replaced whole: a failed or interrupted write never
// costs the set that was on the disk.
#include "editor/set_files.h"

#include <cstdio>
#include <cstring>

#include "editor/question_set.h"
#include "pc/dos_files.h"
#include "screen/display.h"
#include "screen/text.h"

namespace {

bool allowed_in_file_name(unsigned char c) {
    if (c < 0x20 || c > 0x7E) return false;
    return std::strchr("\\/:*?", c) == nullptr;
}

// A full disk shows either as fewer bytes written or as the system's "disk full".
int16_t write_outcome(int written, int size) {
    if (written == size) return replace_done;
    if (written >= 0 || written == -pc::dos_disk_full) return replace_disk_full;
    return replace_failed;
}

}  // namespace

bool set_file_name(char* out, const char* set_name, const char* extension) {
    int n = static_cast<int>(std::strlen(set_name));
    while (n > 0 && set_name[n - 1] == ' ') --n;
    if (n == 0) return false;
    for (int i = 0; i < n; ++i)
        if (!allowed_in_file_name(static_cast<unsigned char>(set_name[i]))) return false;
    std::snprintf(out, disk_file_name_size, "%s%.*s%s", question_path, n, set_name, extension);
    if (n <= dos_name_length) return true;
    // A longer name is its file's when an earlier editor saved it so;
    // otherwise it names the file of its first 8 characters, as on DOS.
    pc::FindData found;
    if (pc::dos_find_first(out, &found) == 0) return true;
    n = dos_name_length;
    while (n > 0 && set_name[n - 1] == ' ') --n;
    std::snprintf(out, disk_file_name_size, "%s%.*s%s", question_path, n, set_name, extension);
    return true;
}

int16_t replace_file(const char* name, const uint8_t* bytes, int size) {
    // A scratch file of this save's own ("MAPS.$00"): another editor saving
    // the same set at the same time writes its own, and the rename decides.
    char temporary[pc::scratch_name_size];
    int handle = pc::dos_create_scratch(name, temporary);
    if (handle < 0) return replace_failed;
    int16_t result = write_outcome(pc::dos_write(handle, bytes, static_cast<uint16_t>(size)), size);
    int committed = pc::dos_commit(handle);
    if (result == replace_done && committed < 0)
        result = committed == -pc::dos_disk_full ? replace_disk_full : replace_failed;
    if (pc::dos_close(handle) < 0 && result == replace_done) result = replace_failed;
    if (result == replace_done && pc::dos_rename(temporary, name) < 0) result = replace_failed;
    if (result != replace_done) pc::dos_delete(temporary);
    return result;
}

void remove_leftover_saves() {
    char pattern[disk_file_name_size + 8];
    std::snprintf(pattern, sizeof pattern, "%s*.$??", question_path);
    pc::FindData found;
    char name[disk_file_name_size + 72];
    for (int rc = pc::dos_find_first(pattern, &found); rc == 0; rc = pc::dos_find_next(&found)) {
        if (!pc::is_scratch_name(found.name)) continue;  // a file of the user's own
        std::snprintf(name, sizeof name, "%s%s", question_path, found.name);
        // Refused while another running editor is writing its save here.
        pc::dos_delete(name);
    }
}

int16_t write_set(const char* set_name, int16_t overwrite) {
    set_text_40();
    set_cursor_shape(8, 1);
    std::snprintf(message_buffer, message_buffer_size, "Saving %s", set_name);
    draw_text(10, 10, 3, 2, 0, message_buffer);
    int size = set_length * question_record_size;
    set_table[0].question_count = static_cast<uint8_t>(set_length);

    char name[disk_file_name_size];
    bool can_open = set_file_name(name, set_name, question_file_extension);
    if (can_open && overwrite) {
        // Writing over means the set's file is there to be written: when it
        // is not (another disk in the drive), the save asks for the disk.
        int handle = pc::dos_open(name, pc::open_write);
        can_open = handle >= 0;
        if (can_open) pc::dos_close(handle);
    }
    if (!can_open) {
        set_cursor_shape(0x67, 7);
        return 0;
    }
    int16_t result = replace_file(name, reinterpret_cast<const uint8_t*>(set_table), size);
    set_cursor_shape(0x67, 7);
    if (result == replace_disk_full) return static_cast<int16_t>(-size);
    return result == replace_done ? 1 : 0;
}

int16_t set_exists(const char* set_name) {
    char name[disk_file_name_size];
    if (!set_file_name(name, set_name, question_file_extension)) return 0;
    pc::FindData found;
    return pc::dos_find_first(name, &found) == 0 ? 1 : 0;
}
