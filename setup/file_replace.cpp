// SPDX-License-Identifier: GPL-2.0-or-later
// Files replaced in one step: a full or write-protected disk never leaves a
// half-written locations file or launcher behind.
#include "setup/file_replace.h"

#include <cstdio>
#include <cstring>

#include "pc/dos_files.h"

namespace {

bool write_all(int handle, const char* text, int length) {
    while (length > 0) {
        uint16_t chunk = static_cast<uint16_t>(length > 0x8000 ? 0x8000 : length);
        int written = pc::dos_write(handle, text, chunk);
        if (written != chunk) return false;  // an error, or a short write on a full disk
        text += chunk;
        length -= chunk;
    }
    return true;
}

}  // namespace

int16_t save_whole_file(const char* name, const char* text, int length, bool executable) {
    // A scratch file of this run's own: two set-ups at once each write theirs.
    char temp[pc::scratch_name_size];
    int handle = pc::dos_create_scratch(name, temp);
    if (handle < 0) return -1;
    bool ok = write_all(handle, text, length);
    ok = pc::dos_commit(handle) == 0 && ok;
    ok = pc::dos_close(handle) == 0 && ok;
    if (ok && executable) ok = pc::dos_set_attributes(temp, pc::attribute_archive | pc::attribute_runnable) == 0;
    if (ok) ok = pc::dos_rename(temp, name) == 0;
    if (!ok) {
        pc::dos_delete(temp);
        return -1;
    }
    return 1;
}
