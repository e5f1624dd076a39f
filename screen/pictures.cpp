// SPDX-License-Identifier: GPL-2.0-or-later
// The file loader with its one disk prompt, full-screen pictures and the logo.
#include "screen/pictures.h"

#include <cstring>

#include "pc/dos_files.h"
#include "pc/trace.h"
#include "screen/disks.h"
#include "screen/display.h"
#include "screen/keys.h"
#include "screen/picture_codec.h"
#include "sound/tune_player.h"

namespace {

uint8_t file_buffer[full_screen_image_size];
uint8_t unpacked_buffer[full_screen_image_size];

// The byte count of the last read of load_file. The loader reports only
// success, but show_picture must know where a packed file really ends so
// that a truncated file is not unpacked from stale bytes of the buffer.
int32_t last_read_count = 0;

// Drive number of a name that starts with a floppy drive letter, else -1.
int16_t floppy_drive_of(const char* name) {
    if (name[0] == 0 || name[1] != ':') return -1;
    if (name[0] == 'A' || name[0] == 'a') return 0;
    if (name[0] == 'B' || name[0] == 'b') return 1;
    return -1;
}

int16_t traced_load(const char* name, int16_t size, int16_t disk_kind, int16_t result) {
    pc::tracef("load %Q %d %d -> %d", name, size, disk_kind, result);
    return result;
}

int16_t traced_picture(const char* name, int16_t result) {
    pc::tracef("picture %Q -> %d", name, result);
    return result;
}

// An image whose rows would reach past the bytes it has cannot be drawn:
// put_image reads width / 4 * height bytes after the header.
bool image_fits(const uint8_t* image, int32_t buffer_size) {
    if (buffer_size < image_header_size) return false;
    int32_t width = image[0] | (image[1] << 8);
    int32_t height = image[2] | (image[3] << 8);
    return image_header_size + (width / 4) * height <= buffer_size;
}

// The logo's notes in hertz; 32767 is a rest, a tone above hearing.
constexpr uint16_t rest = 32767;
constexpr uint16_t logo_notes[42] = {
    720,  rest, 480,  540, 600,  640, 720, rest, 480, rest, 480,  rest, 800, rest, 640, 720, 800,  900, 960, rest, 480,
    rest, 480,  rest, 640, rest, 720, 640, 600,  540, 600,  rest, 640,  600, 540,  480, 540, rest, 600, 540, 480,  450,
};
constexpr int short_logo_notes = 38;

}  // namespace

int16_t load_file(uint8_t* buffer, int16_t size, const char* name, int16_t disk_kind) {
    last_read_count = 0;
    reset_disks();
    int16_t drive = floppy_drive_of(name);
    if (drive >= 0 && drive_ready(drive) == -1) return traced_load(name, size, disk_kind, -1);

    int handle = pc::dos_open(name, pc::open_read);
    if (handle < 0) {
        if (disk_kind == disk_none) return traced_load(name, size, disk_kind, -1);
        // The drive test is not repeated after the prompt.
        if (disk_prompt(disk_kind) == 0) return traced_load(name, size, disk_kind, -1);
        handle = pc::dos_open(name, pc::open_read);
        if (handle < 0) return traced_load(name, size, disk_kind, -1);
    }
    int count = pc::dos_read(handle, buffer, static_cast<uint16_t>(size > 0 ? size : 0));
    int closed = pc::dos_close(handle);
    if (count < 0 || closed != 0) return traced_load(name, size, disk_kind, -1);
    last_read_count = count;
    return traced_load(name, size, disk_kind, 1);
}

int16_t load_image(uint8_t* buffer, int16_t size, const char* name, int16_t disk_kind) {
    // Read aside first: a damaged file must leave the buffer as it was, as a
    // missing one does, so that nothing ever draws from its header.
    static uint8_t scratch[full_screen_image_size];
    int16_t limit = size < full_screen_image_size ? size : full_screen_image_size;
    if (load_file(scratch, limit, name, disk_kind) == -1) return -1;
    if (!image_fits(scratch, last_read_count)) {
        pc::tracef("image %Q %d -> -1", name, last_read_count);
        return -1;
    }
    std::memcpy(buffer, scratch, static_cast<size_t>(last_read_count));
    return 1;
}

int16_t show_picture(const char* name, int16_t background, int16_t palette, int16_t packed, int16_t disk_kind) {
    if (load_file(file_buffer, full_screen_image_size, name, disk_kind) == -1) return traced_picture(name, -1);
    const uint8_t* image = file_buffer;
    // The bytes the image really has: what was read, or what the packing
    // expands to. Rows past them would show what an earlier picture left.
    int32_t image_bytes = last_read_count;
    if (packed == 1) {
        // A damaged packed file is a failed load: the screen stays as it was.
        if (unpack_picture_sized(file_buffer, last_read_count, unpacked_buffer, full_screen_image_size) == -1)
            return traced_picture(name, -1);
        image = unpacked_buffer;
        image_bytes = file_buffer[2] | (file_buffer[3] << 8);
        if (image_bytes > full_screen_image_size) image_bytes = full_screen_image_size;
    }
    if (!image_fits(image, image_bytes)) return traced_picture(name, -1);
    clear_screen();
    set_colours(background, palette);
    put_image(0, 0, image, 1);
    return traced_picture(name, 1);
}

void show_logo() {
    // A missing logo is no reason to ask for a disk: the start-up goes on
    // without it, and the notes still play.
    show_picture("logo.dat", 7, 0, 1, disk_none);
    for (int i = 0; i < 42; ++i) {
        if (key_waiting()) return;  // the key stays for the next key read
        tone(logo_notes[i], i < short_logo_notes ? 10 : 15);
    }
    if (!key_waiting()) tone(480, 75);
}
