// SPDX-License-Identifier: GPL-2.0-or-later
// Time of day with hundredths (DOS function 2Ch).
#pragma once
#include <cstdint>

namespace pc {

struct TimeOfDay {
    int hours, minutes, seconds, hundredths;
};

// Reads the host's time of day. It does not wait: busy waits call
// pc::wait(WaitReason::idle) between reads so that time can pass.
TimeOfDay dos_get_time();

// Lets at least this many milliseconds pass (the unit of synchronous tones).
void wait_ms(uint32_t ms);

// One wait of a program that waits for the time of day to reach
// `hundredths_of_day` (since midnight) and looks at nothing else but keys:
// the host may sleep until then. The caller still reads the time after it.
void wait_until(uint32_t hundredths_of_day);

}  // namespace pc
