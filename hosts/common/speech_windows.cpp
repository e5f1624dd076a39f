// SPDX-License-Identifier: GPL-2.0-or-later
// The read-aloud's voice on Windows: none yet.
#include "hosts/common/speech.h"

namespace host {

std::unique_ptr<Speech> open_espeak(std::string* error) {
    *error = "it is not available on this system";
    return nullptr;
}

}  // namespace host
