// SPDX-License-Identifier: GPL-2.0-or-later
// The programmable interval timer (8253), the speaker gate and the timer
// interrupt, at port level: the sound code programs them exactly as it would
// on the PC, and the virtual PC makes time pass on them.
//
// Time base: PIT input clocks, 1193182 a second. Channel 0 raises IRQ 0 every
// divisor clocks (0 meaning 65536); the handler in vector 08h runs then. The
// default handler is the ROM timer routine, which keeps the 18.2 Hz BIOS tick
// count. Channel 2 drives the speaker when bits 0 and 1 of port 61h are set.
#pragma once
#include <cstdint>
#include <vector>

namespace pc {

constexpr uint32_t pit_hz = 1193182;

using InterruptHandler = void (*)();

// Port I/O for ports 40h-43h (PIT) and 61h (speaker gate).
void port_out(uint16_t port, uint8_t value);
uint8_t port_in(uint16_t port);

// Interrupt vector 08h.
void set_timer_vector(InterruptHandler handler);
InterruptHandler timer_vector();
// A routine put into the vector may also say how many more interrupts it
// runs before it next changes the speaker or gives the timer back (puts
// another routine in the vector), or, when nobody hears the speaker, before
// it gives the timer back: a host need not wake for the interrupts between,
// running them all in order when it wakes. Setting the vector forgets the
// forecast.
using InterruptForecast = uint64_t (*)(bool speaker_heard);
void set_timer_vector(InterruptHandler handler, InterruptForecast forecast);
// The timer clock of the next interrupt at which the routine in the vector
// changes what can be seen or heard, by its forecast; the next interrupt's
// clock when it has none.
uint64_t timer_clock_of_next_change(bool speaker_heard);
// The ROM timer entry (F000:FEA5): counts the BIOS tick; acknowledges the interrupt.
void rom_timer_routine();
// Acknowledge an interrupt to the interrupt controller (byte 20h to port 20h).
void end_of_interrupt();
uint32_t bios_tick_count();

// cli / sti. Hosts that run the timer on another thread (audio callback) take
// the same lock, so the tick routine and the main program never overlap.
void disable_interrupts();
void enable_interrupts();
struct InterruptsOff {
    InterruptsOff() { disable_interrupts(); }
    ~InterruptsOff() { enable_interrupts(); }
    InterruptsOff(const InterruptsOff&) = delete;
    InterruptsOff& operator=(const InterruptsOff&) = delete;
};

// Hosts: let PIT time pass, running every timer interrupt that falls due, in order.
// Takes the interrupt lock itself.
void run_timer(uint64_t pit_clocks);
// PIT clocks elapsed since power-on on the timer's own clock.
uint64_t timer_clock();
// The clock at which the next timer interrupt falls due, and how many have run.
uint64_t next_timer_interrupt();
uint64_t timer_interrupt_count();

// The speaker as the outside world hears it: a square wave of pit_hz / divisor
// while the gate is on (divisor 0 means 65536).
struct SpeakerState {
    bool on = false;
    uint32_t divisor = 65536;
};
SpeakerState speaker_state();
// timer_clock() when the audible speaker state last changed.
uint64_t speaker_changed_at();

struct SpeakerEvent {
    uint64_t clock;  // timer_clock() when it changed
    SpeakerState state;
};
// Every change of the audible speaker state is appended here while recording
// is on (the default). Hosts that stream audio take the events as they go,
// under the interrupt lock; the list never grows past a bound.
void set_speaker_recording(bool on);
std::vector<SpeakerEvent>& speaker_events();

}  // namespace pc
