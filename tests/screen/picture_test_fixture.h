// SPDX-License-Identifier: GPL-2.0-or-later
// A fresh headless PC whose drive C is a scratch directory (the master
// disk), for the picture loader and disk prompt tests.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "hosts/headless/headless_host.h"
#include "pc/dos_files.h"
#include "pc/trace.h"
#include "pc/video.h"
#include "screen/disks.h"
#include "screen/display.h"
#include "tests/support/program_rules.h"

class PictureDiskTest : public ::testing::Test {
protected:
    std::filesystem::path root;    // this test's scratch directory
    std::filesystem::path master;  // drive C

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        std::replace(name.begin(), name.end(), '/', '_');
        root = std::filesystem::path(KORV_BINARY_DIR) / "test_scratch" / "pictures" / name;
        std::filesystem::remove_all(root);
        master = root / "master";
        std::filesystem::create_directories(master);
        start("");
    }

    // Restarts the machine with a key script; drive C is mapped again.
    void start(const std::string& keys) {
        headless::Options o;
        o.embedded = true;
        o.transcript_in_memory = true;
        o.keys = keys;
        headless::start(o);
        pc::map_drive('C', master.string());
        program_rules = game_rules;
        picture_path[0] = 0;
        question_path[0] = 0;
        set_graphics_mode(0);
        pc::trace_lines().clear();
    }

    // A directory for a floppy drive; mapped only when asked.
    std::filesystem::path make_drive_dir(const char* name) {
        auto dir = root / name;
        std::filesystem::create_directories(dir);
        return dir;
    }

    static void write_file(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Transcript lines (without their time stamps) that contain the text.
    static std::vector<std::string> lines_with(const std::string& text) {
        std::vector<std::string> found;
        for (const std::string& line : pc::trace_lines()) {
            auto space = line.find(' ');
            std::string event = space == std::string::npos ? line : line.substr(space + 1);
            if (event.find(text) != std::string::npos) found.push_back(event);
        }
        return found;
    }

    static bool prompt_shown() { return !lines_with("Hit any key to continue").empty(); }

    static std::vector<uint8_t> frame_copy() {
        return std::vector<uint8_t>(pc::video().frame, pc::video().frame + pc::frame_buffer_size);
    }
};
