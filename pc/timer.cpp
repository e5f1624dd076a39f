// SPDX-License-Identifier: GPL-2.0-or-later
// The 8253 timer's channels 0 and 2, the speaker gate and IRQ 0.
#include "pc/timer.h"

#include <mutex>

#include "pc/machine_reset.h"

namespace pc {
namespace {

struct Channel {
    uint32_t divisor = 65536;  // the count in use (0 written means 65536)
    uint16_t latch = 0;        // the low byte while the high byte is awaited
    bool expect_high = false;
};

struct TimerState {
    Channel channel[3];
    uint8_t port61 = 0;
    InterruptHandler vector = nullptr;
    InterruptForecast forecast = nullptr;
    uint32_t bios_ticks = 0;
    uint64_t clock = 0;  // PIT clocks since power-on
    uint64_t next_irq = 65536;
    SpeakerState audible;
    uint64_t audible_since = 0;
    uint64_t interrupts = 0;
    bool recording = true;
    std::vector<SpeakerEvent> events;
};

TimerState t;
std::recursive_mutex interrupt_lock;
constexpr size_t max_events = 1u << 20;

void update_speaker() {
    SpeakerState now;
    now.on = (t.port61 & 3) == 3;
    now.divisor = t.channel[2].divisor;
    if (now.on == t.audible.on && (!now.on || now.divisor == t.audible.divisor)) {
        t.audible.divisor = now.divisor;
        return;
    }
    t.audible = now;
    t.audible_since = t.clock;
    if (t.recording && t.events.size() < max_events) t.events.push_back(SpeakerEvent{t.clock, now});
}

void write_count(int index, uint8_t value) {
    Channel& c = t.channel[index];
    if (!c.expect_high) {
        c.latch = value;
        c.expect_high = true;
        return;
    }
    c.expect_high = false;
    uint32_t count = static_cast<uint32_t>(value) << 8 | c.latch;
    c.divisor = count == 0 ? 65536 : count;
    if (index == 0) t.next_irq = t.clock + c.divisor;
    if (index == 2) update_speaker();
}

}  // namespace

void reset_timer() {
    std::lock_guard<std::recursive_mutex> lock(interrupt_lock);
    t = TimerState{};
    t.vector = rom_timer_routine;
}

void disable_interrupts() { interrupt_lock.lock(); }
void enable_interrupts() { interrupt_lock.unlock(); }

void port_out(uint16_t port, uint8_t value) {
    InterruptsOff lock;
    switch (port) {
        case 0x40: write_count(0, value); break;
        case 0x42: write_count(2, value); break;
        case 0x43: {
            int index = value >> 6;
            if (index < 3) t.channel[index].expect_high = false;  // lo/hi byte access starts again
            break;
        }
        case 0x61:
            t.port61 = value;
            update_speaker();
            break;
        default: break;
    }
}

uint8_t port_in(uint16_t port) {
    InterruptsOff lock;
    if (port == 0x61) return t.port61;
    return 0xFF;
}

void set_timer_vector(InterruptHandler handler) { set_timer_vector(handler, nullptr); }

void set_timer_vector(InterruptHandler handler, InterruptForecast forecast) {
    InterruptsOff lock;
    t.vector = handler ? handler : rom_timer_routine;
    t.forecast = forecast;
}

uint64_t timer_clock_of_next_change(bool speaker_heard) {
    InterruptsOff lock;
    uint64_t interrupts = t.forecast ? t.forecast(speaker_heard) : 1;
    if (interrupts == 0) interrupts = 1;
    return t.next_irq + (interrupts - 1) * t.channel[0].divisor;
}

InterruptHandler timer_vector() {
    InterruptsOff lock;
    return t.vector;
}

void rom_timer_routine() {
    ++t.bios_ticks;
    end_of_interrupt();
}

void end_of_interrupt() {}

uint32_t bios_tick_count() {
    InterruptsOff lock;
    return t.bios_ticks;
}

void run_timer(uint64_t pit_clocks) {
    InterruptsOff lock;
    uint64_t target = t.clock + pit_clocks;
    while (t.next_irq <= target) {
        t.clock = t.next_irq;
        t.next_irq += t.channel[0].divisor;
        ++t.interrupts;
        InterruptHandler handler = t.vector;
        handler();
    }
    t.clock = target;
}

uint64_t timer_clock() {
    InterruptsOff lock;
    return t.clock;
}

uint64_t next_timer_interrupt() {
    InterruptsOff lock;
    return t.next_irq;
}

uint64_t timer_interrupt_count() {
    InterruptsOff lock;
    return t.interrupts;
}

uint64_t speaker_changed_at() {
    InterruptsOff lock;
    return t.audible_since;
}

SpeakerState speaker_state() {
    InterruptsOff lock;
    return t.audible;
}

void set_speaker_recording(bool on) {
    InterruptsOff lock;
    t.recording = on;
}

std::vector<SpeakerEvent>& speaker_events() { return t.events; }

}  // namespace pc
