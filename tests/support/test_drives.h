// SPDX-License-Identifier: GPL-2.0-or-later
// Test drives (pc/test_drive.h) over the drives a test has set up.
#pragma once
#include <memory>

#include "pc/drive.h"
#include "pc/test_drive.h"

namespace test_support {

// Every drive there is now answers as given (each keeps its own free space).
inline void answer_on_every_drive(const pc::TestDriveAnswers& answers) {
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        if (std::shared_ptr<pc::Drive> drive = pc::drive_of(letter))
            pc::mount_drive(letter, std::make_shared<pc::TestDrive>(drive, answers));
}

}  // namespace test_support
