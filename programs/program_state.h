// SPDX-License-Identifier: GPL-2.0-or-later
// Every layer's globals back to the values a program finds at its start.
#pragma once

void reset_program_state();
