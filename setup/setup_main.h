// The set-up program's main procedure.
#pragma once
void setup_main();
