// SPDX-License-Identifier: GPL-2.0-or-later
// The running program's rules; each main procedure sets them first.
#include "screen/program_rules.h"

ProgramRules program_rules;
