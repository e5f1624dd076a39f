// SPDX-License-Identifier: GPL-2.0-or-later
// The set-up program's main procedure.
#pragma once
void setup_main();
