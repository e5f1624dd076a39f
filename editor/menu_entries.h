// SPDX-License-Identifier: GPL-2.0-or-later
// The three working entries of the editor's menu.
#pragma once

void new_set();
void edit_set();
void copy_set();
