// The three working entries of the editor's menu.
#pragma once

void new_set();
void edit_set();
void copy_set();
