// What the set-up's launchers need from the real machine beyond the DOS
// file calls: a POSIX shell script only starts when it carries the run bit.
#pragma once

namespace host {

// Gives the file the run bit wherever it is readable (as chmod +x does);
// false when the file system refuses. Hosts without run bits: true.
bool make_executable(const char* host_path);

}  // namespace host
