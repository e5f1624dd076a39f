// SPDX-License-Identifier: GPL-2.0-or-later
// Names on the host's file system matched as DOS matches them: without
// regard to case (ABC.QST, abc.qst and Abc.Qst are one file).
#pragma once
#include <filesystem>
#include <string>

namespace pc {

bool same_letters(const std::string& a, const std::string& b);
// The entry of dir whose name matches name without regard to case (an exact
// match first), or "" when there is none.
std::string find_host_entry(const std::filesystem::path& dir, const std::string& name);

}  // namespace pc
