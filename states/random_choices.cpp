// SPDX-License-Identifier: GPL-2.0-or-later
#include "states/random_choices.h"

#include "pc/clock.h"

int16_t random_seed = 0;
int16_t free_destination = 0;
uint16_t random_calls = 13;

int16_t destination_list[state_count + 1] = {destination_end};
int destination_index = 0;
int list_region = -1;

int random_below(int n) {
    if (random_calls == 13) {
        random_calls = 0;
        random_seed = int16_t(pc::dos_get_time().hundredths);
    }
    // The product is taken to 16 bits and read as signed, as the 16-bit
    // multiply of the original generator leaves it.
    int16_t v = int16_t(uint16_t(random_seed * 25173 + 13849));
    random_seed = int16_t(v % 32767);  // C++ remainders take the sign of v
    random_calls += 1;
    int r = v % n;
    return r < 0 ? -r : r;
}

void random_permutation(int n, int* out) {
    bool taken[state_count] = {};
    for (int i = 0; i < n; ++i) {
        int k = random_below(n - i);
        for (int entry = 0; entry < n; ++entry) {
            if (taken[entry]) continue;
            if (k == 0) {
                out[i] = entry;
                taken[entry] = true;
                break;
            }
            --k;
        }
    }
}

void build_destination_list(int region) {
    int n = 0;
    for (int s = 0; s < state_count; ++s) {
        int group = state_group[s] & group_mask;
        bool sample = (state_group[s] & sample_flag) != 0;
        if (region == 9 || group == region || (region == 8 && sample)) destination_list[n++] = int16_t(s);
    }
    destination_list[n] = destination_end;

    int p[state_count];
    random_permutation(n, p);
    // Swapped in place, one position after the other: this is not the same
    // order as placing entry i at p[i], and the game's order depends on it.
    for (int i = 0; i < n; ++i) {
        int16_t held = destination_list[i];
        destination_list[i] = destination_list[p[i]];
        destination_list[p[i]] = held;
    }
}

void prepare_destinations(int region) {
    if (list_region != region) {
        build_destination_list(region);
        destination_index = 0;
        list_region = region;
    }
}

int next_destination() {
    // An empty list holds only the end marker; stepping past it would read
    // beyond the list, so there is simply no destination.
    if (destination_list[destination_index] == destination_end) return -1;
    int d = destination_list[destination_index];
    destination_index += 1;
    if (destination_list[destination_index] == destination_end) {
        build_destination_list(list_region);
        destination_index = 0;
    }
    return d;
}

int choose_destination() {
    if (free_destination) return random_below(state_count);
    return next_destination();
}

int choose_start(int destination) {
    int start;
    do {
        start = random_below(state_count);
    } while (start == destination);
    return start;
}
