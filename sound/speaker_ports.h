// SPDX-License-Identifier: GPL-2.0-or-later
// The speaker at port level: timer channel 2 makes the tone, bits 0 and 1 of
// port 61h gate it to the speaker.
#pragma once
#include <cstdint>

#include "pc/timer.h"

constexpr uint16_t pit_channel0_port = 0x40;
constexpr uint16_t pit_channel2_port = 0x42;
constexpr uint16_t pit_command_port = 0x43;
constexpr uint16_t speaker_gate_port = 0x61;

constexpr uint8_t channel0_square_wave = 0x36;  // channel 0, low then high byte, mode 3
constexpr uint8_t channel2_square_wave = 0xB6;  // channel 2, low then high byte, mode 3
constexpr uint8_t speaker_gate_bits = 0x03;

// Loads a divisor into channel 2 as a square wave of 1193182 / divisor Hz.
inline void set_tone_divisor(uint16_t divisor) {
    pc::port_out(pit_command_port, channel2_square_wave);
    pc::port_out(pit_channel2_port, static_cast<uint8_t>(divisor & 0xFF));
    pc::port_out(pit_channel2_port, static_cast<uint8_t>(divisor >> 8));
}

inline void speaker_gate_on() {
    pc::port_out(speaker_gate_port, static_cast<uint8_t>(pc::port_in(speaker_gate_port) | speaker_gate_bits));
}

inline void speaker_gate_off() {
    pc::port_out(speaker_gate_port, static_cast<uint8_t>(pc::port_in(speaker_gate_port) & ~speaker_gate_bits));
}
