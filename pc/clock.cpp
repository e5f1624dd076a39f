// SPDX-License-Identifier: GPL-2.0-or-later
// Time of day with hundredths, from the host's clock.
#include "pc/clock.h"

#include "pc/host.h"

namespace pc {

namespace {
constexpr uint64_t ms_per_day = 24ull * 3600 * 1000;

uint64_t now_ms() {
    Host* h = host();
    return h ? h->time_of_day_ms() % ms_per_day : 0;
}
}  // namespace

TimeOfDay dos_get_time() {
    uint64_t ms = now_ms();
    TimeOfDay t;
    t.hours = static_cast<int>(ms / 3600000);
    t.minutes = static_cast<int>(ms / 60000 % 60);
    t.seconds = static_cast<int>(ms / 1000 % 60);
    t.hundredths = static_cast<int>(ms / 10 % 100);
    return t;
}

void Host::wait_ms(uint32_t ms) {
    uint64_t start = now_ms();
    for (;;) {
        uint64_t now = now_ms();
        uint64_t elapsed = now >= start ? now - start : now + ms_per_day - start;
        if (elapsed >= ms) return;
        wait(WaitReason::idle);
    }
}

void wait_ms(uint32_t ms) {
    if (Host* h = host()) h->wait_ms(ms);
}

void wait_until(uint32_t hundredths_of_day) {
    Host* h = host();
    if (!h) return;
    uint64_t target = static_cast<uint64_t>(hundredths_of_day) * 10 % ms_per_day;
    uint64_t now = now_ms();
    uint64_t ahead = (target + ms_per_day - now) % ms_per_day;
    // A target more than half a day ahead lies behind: the time has come.
    h->idle_for(ahead > ms_per_day / 2 ? 0 : ahead);
}

}  // namespace pc
