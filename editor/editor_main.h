// SPDX-License-Identifier: GPL-2.0-or-later
// The question editor's main procedure.
#pragma once
void editor_main();
