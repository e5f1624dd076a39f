// SPDX-License-Identifier: GPL-2.0-or-later
// DOS names on the host: separators, letter case, drives and their limits.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "hosts/headless/headless_host.h"
#include "pc/dos_files.h"
#include "pc/trace.h"
#include "tests/support/files.h"
#include "tests/support/test_drives.h"

namespace fs = std::filesystem;

namespace {

class DosFiles : public ::testing::Test {
protected:
    void SetUp() override {
        headless::Options o;
        o.embedded = true;
        headless::start(o);
        root = test_support::scratch_directory("dos_files_test");
        fs::create_directories(root / "Disk" / "Sub");
        test_support::write_bytes(root / "Disk" / "Abc.Qst", "one");
        test_support::write_bytes(root / "Disk" / "def.qst", "two");
        test_support::write_bytes(root / "Disk" / "GHI.QST", "three");
        test_support::write_bytes(root / "Disk" / "notes.txt", "x");
        test_support::write_bytes(root / "secret.txt", "outside");
        fs::create_directories(root / "Disk" / "dir.QST");
        pc::map_drive('B', (root / "Disk").string());
    }
    std::string read_all(const char* name) {
        int h = pc::dos_open(name, pc::open_read);
        if (h < 0) return "<error " + std::to_string(h) + ">";
        char buf[64] = {};
        int n = pc::dos_read(h, buf, sizeof buf);
        pc::dos_close(h);
        return std::string(buf, n > 0 ? n : 0);
    }
    fs::path root;
};

TEST_F(DosFiles, NamesMatchWithoutRegardToCaseAndEitherSeparator) {
    struct Case {
        const char* name;
        const char* content;
    } cases[] = {
        {"B:ABC.QST", "one"},
        {"b:abc.qst", "one"},
        {"B:\\aBc.qSt", "one"},
        {"B:/DEF.QST", "two"},
        {"B:Sub\\..\\ghi.qst", "three"},
    };
    for (const auto& c : cases) EXPECT_EQ(read_all(c.name), c.content) << c.name;
}

TEST_F(DosFiles, NothingClimbsAboveAMappedDrive) {
    EXPECT_EQ(read_all("B:..\\secret.txt").substr(0, 6), "<error");
    EXPECT_EQ(read_all("B:\\..\\..\\secret.txt").substr(0, 6), "<error");
    EXPECT_EQ(pc::resolve_dos_name("B:..\\..\\x"), (root / "Disk" / "x").string());
}

// A disk made of links (as packagers and users make them) is a whole disk:
// reading follows a link wherever it leads; writing never goes through one.
TEST_F(DosFiles, LinksAreReadWhereverTheyLeadAndNeverWrittenThrough) {
    fs::create_directories(root / "C");
    test_support::write_bytes(root / "C" / "here.txt", "here");
    std::string c = (root / "C").string() + "/";
    struct Case {
        const char* what;
        fs::path link;
        fs::path target;
        std::string name;
        const char* content;
    } cases[] = {
        {"a link out of a mapped drive", root / "Disk" / "link.txt", root / "secret.txt", "B:link.txt", "outside"},
        {"a link that stays on the drive", root / "Disk" / "inside.qst", root / "Disk" / "def.qst", "B:INSIDE.QST",
         "two"},
        {"a link out of a directory of drive C", root / "C" / "out.txt", root / "secret.txt", c + "out.txt", "outside"},
        {"a relative link on drive C", root / "C" / "same.txt", "here.txt", c + "same.txt", "here"},
    };
    for (const Case& k : cases) {
        fs::create_symlink(k.target, k.link);
        EXPECT_EQ(read_all(k.name.c_str()), k.content) << k.what;
        EXPECT_EQ(pc::dos_open(k.name.c_str(), pc::open_write), -pc::dos_access_denied) << k.what;
        EXPECT_EQ(pc::dos_open(k.name.c_str(), pc::open_read_write), -pc::dos_access_denied) << k.what;
        EXPECT_EQ(pc::dos_create(k.name.c_str()), -pc::dos_access_denied) << k.what;
        EXPECT_TRUE(fs::is_symlink(k.link)) << k.what;
    }
    EXPECT_EQ(test_support::read_bytes(root / "secret.txt"), "outside");  // nothing was written through them
    EXPECT_EQ(test_support::read_bytes(root / "C" / "here.txt"), "here");

    // A directory reached by a link is read too; ".." still stops at the drive's root.
    fs::create_directory_symlink(root, root / "Disk" / "up");
    EXPECT_EQ(read_all("B:up\\secret.txt"), "outside");
    EXPECT_EQ(read_all("B:up\\..\\..\\secret.txt").substr(0, 6), "<error");

    // Listed as the files they lead to.
    pc::FindData f;
    std::vector<std::string> names;
    for (int rc = pc::dos_find_first((c + "*.txt").c_str(), &f); rc == 0; rc = pc::dos_find_next(&f))
        names.push_back(f.name);
    EXPECT_EQ(names, (std::vector<std::string>{"here.txt", "out.txt", "same.txt"}));
    names.clear();
    for (int rc = pc::dos_find_first("B:*.*", &f); rc == 0; rc = pc::dos_find_next(&f)) names.push_back(f.name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"Abc.Qst", "GHI.QST", "def.qst", "inside.qst", "link.txt", "notes.txt"}));

    // A save renames its scratch file over the link: the link is replaced, its target kept.
    int h = pc::dos_create("B:LINK.$00");
    ASSERT_GE(h, 0);
    ASSERT_EQ(pc::dos_write(h, "new", 3), 3);
    ASSERT_EQ(pc::dos_close(h), 0);
    ASSERT_EQ(pc::dos_rename("B:LINK.$00", "B:link.txt"), 0);
    EXPECT_FALSE(fs::is_symlink(root / "Disk" / "link.txt"));
    EXPECT_EQ(test_support::read_bytes(root / "Disk" / "link.txt"), "new");
    EXPECT_EQ(test_support::read_bytes(root / "secret.txt"), "outside");
}

TEST_F(DosFiles, UnmappedDriveIsNotReady) {
    EXPECT_EQ(pc::dos_open("A:FILE", pc::open_read), -pc::dos_drive_not_ready);
    EXPECT_FALSE(pc::bios_verify_sectors(0));
    EXPECT_TRUE(pc::bios_verify_sectors(1));
    EXPECT_EQ(pc::dos_free_space_of("A:"), -1);
}

TEST_F(DosFiles, DriveCIsTheHostFileSystemFromTheStartDirectory) {
    std::string absolute = (root / "Disk" / "notes.txt").string();
    EXPECT_EQ(read_all(absolute.c_str()), "x");  // a name starting with / or \ is from the host's root
    char dir[64];
    pc::dos_current_dir(0, dir);
    EXPECT_EQ(dir[0] == '\\', false);  // without the leading backslash
}

TEST_F(DosFiles, DirectorySearchFindsEverySpellingAndOnlyOrdinaryFiles) {
    pc::FindData f;
    std::vector<std::string> names;
    for (int rc = pc::dos_find_first("B:*.QST", &f); rc == 0; rc = pc::dos_find_next(&f)) names.push_back(f.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Abc.Qst", "GHI.QST", "def.qst"}));
}

TEST_F(DosFiles, CreateWriteDeleteAndTranscript) {
    headless::Options o;
    o.embedded = true;
    o.transcript_in_memory = true;
    headless::start(o);
    pc::map_drive('B', (root / "Disk").string());
    int h = pc::dos_create("B:NEW.QST");
    ASSERT_GE(h, 5);
    EXPECT_EQ(pc::dos_write(h, "abcd", 4), 4);
    EXPECT_EQ(pc::dos_close(h), 0);
    EXPECT_EQ(read_all("B:new.qst"), "abcd");
    EXPECT_EQ(pc::dos_delete("B:New.Qst"), 0);
    EXPECT_EQ(pc::dos_delete("B:New.Qst"), -pc::dos_file_not_found);
    auto& lines = pc::trace_lines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "0 write \"B:NEW.QST\" 4");
    EXPECT_EQ(lines[1], "0 delete \"B:New.Qst\" -> 0");
}

TEST_F(DosFiles, ScratchFilesAreReportedUnderTheNameTheyAreRenamedTo) {
    headless::Options o;
    o.embedded = true;
    o.transcript_in_memory = true;
    headless::start(o);
    pc::map_drive('B', (root / "Disk").string());
    char scratch[pc::scratch_name_size];
    int h = pc::dos_create_scratch("B:SET.QST", scratch);
    EXPECT_STREQ(scratch, "B:SET.$00");
    pc::dos_write(h, "abc", 3);
    pc::dos_close(h);
    EXPECT_EQ(pc::dos_rename(scratch, "B:SET.QST"), 0);
    h = pc::dos_create_scratch("B:GONE.QST", scratch);
    pc::dos_write(h, "x", 1);
    pc::dos_close(h);
    pc::dos_delete(scratch);
    std::vector<std::string> writes;
    for (const auto& line : pc::trace_lines())
        if (line.find(" write ") != std::string::npos) writes.push_back(line);
    EXPECT_EQ(writes, (std::vector<std::string>{"0 write \"B:SET.QST\" 3"}));
}

TEST_F(DosFiles, AFullDiskGivesShortWritesAndDeletingMakesRoom) {
    test_support::answer_on_every_drive(pc::TestDriveAnswers{.free_bytes = 10});
    int h = pc::dos_create("B:BIG");
    EXPECT_EQ(pc::dos_write(h, "0123456789abcdef", 16), 10);
    EXPECT_EQ(pc::dos_write(h, "x", 1), 0);  // DOS reports a full disk as a short write
    pc::dos_close(h);
    EXPECT_EQ(pc::dos_free_space_of("B:"), 0);
    pc::dos_delete("B:BIG");
    EXPECT_EQ(pc::dos_free_space_of("B:"), 10);
}

}  // namespace

// The set-attribute call reaches the host: the runnable bit becomes the run
// bit for whoever may read the file; the DOS bits alone change nothing here.
TEST_F(DosFiles, SetAttributesGivesTheRunBitThroughTheHost) {
    fs::path script = root / "Disk" / "def.qst";
    fs::permissions(script, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(pc::dos_set_attributes("B:DEF.QST", pc::attribute_archive), 0);
    EXPECT_EQ(fs::status(script).permissions() & fs::perms::owner_exec, fs::perms::none);
    ASSERT_EQ(pc::dos_set_attributes("B:DEF.QST", pc::attribute_archive | pc::attribute_runnable), 0);
    fs::perms p = fs::status(script).permissions();
    EXPECT_NE(p & fs::perms::owner_exec, fs::perms::none);
    EXPECT_NE(p & fs::perms::group_exec, fs::perms::none);
    EXPECT_EQ(p & fs::perms::others_exec, fs::perms::none);  // others may not read it either
}

TEST_F(DosFiles, SetAttributesNeedsAFileThatIsThere) {
    struct Case {
        const char* name;
        int result;
    } cases[] = {
        {"B:NONE.QST", -pc::dos_file_not_found},
        {"B:DIR.QST", -pc::dos_file_not_found},  // a directory is no file
        {"Q:ABC.QST", -pc::dos_drive_not_ready},
    };
    for (const auto& c : cases) EXPECT_EQ(pc::dos_set_attributes(c.name, pc::attribute_runnable), c.result) << c.name;
}

// Only regular files are files: whatever else has a disk file's name is a
// missing file, found at once (a FIFO opened the ordinary way would wait
// for a writer forever), never listed, and never written into.
TEST_F(DosFiles, WhatIsNoRegularFileIsMissingAndNeverWaitedFor) {
    fs::path disk = root / "Disk";
    struct Case {
        const char* what;
        const char* name;
        std::function<void()> make;
    } cases[] = {
        {"a directory", "DIR.QST", [&] { /* made by SetUp as dir.QST */ }},
        {"a FIFO", "FIFO.QST", [&] { ASSERT_EQ(mkfifo((disk / "FIFO.QST").c_str(), 0644), 0); }},
        {"a device", "DEV.QST", [&] { fs::create_symlink("/dev/zero", disk / "DEV.QST"); }},
        {"a dangling link", "GONE.QST", [&] { fs::create_symlink(disk / "nothing", disk / "GONE.QST"); }},
        {"a looping link", "LOOP.QST", [&] { fs::create_symlink("LOOP.QST", disk / "LOOP.QST"); }},
        {"a link to a directory", "UP.QST", [&] { fs::create_directory_symlink(root, disk / "UP.QST"); }},
    };
    for (const Case& c : cases) {
        c.make();
        std::string name = std::string("B:") + c.name;
        EXPECT_LT(pc::dos_open(name.c_str(), pc::open_read), 0) << c.what;
        EXPECT_LT(pc::dos_open(name.c_str(), pc::open_write), 0) << c.what;
        EXPECT_LT(pc::dos_create(name.c_str()), 0) << c.what;
    }
    pc::FindData f;
    std::vector<std::string> names;
    for (int rc = pc::dos_find_first("B:*.QST", &f); rc == 0; rc = pc::dos_find_next(&f)) names.push_back(f.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Abc.Qst", "GHI.QST", "def.qst"}));
    EXPECT_EQ(fs::read_symlink(disk / "DEV.QST"), "/dev/zero");  // nothing was made in its place
}

// Devices and FIFOs named directly on drive C are no files either.
TEST_F(DosFiles, OnDriveCDevicesAndFifosAreNoFiles) {
    fs::create_directories(root / "C" / "sub");
    test_support::write_bytes(root / "C" / "sub" / "below.txt", "below");
    std::string c = (root / "C").string() + "/";
    EXPECT_EQ(read_all((c + "sub/below.txt").c_str()), "below");
    ASSERT_EQ(mkfifo((root / "C" / "fifo").c_str(), 0644), 0);
    EXPECT_LT(pc::dos_open((c + "fifo").c_str(), pc::open_read), 0);
    EXPECT_LT(pc::dos_open("/dev/zero", pc::open_read), 0);
    EXPECT_LT(pc::dos_create("/dev/null"), 0);
}

TEST_F(DosFiles, AnUnreadableFileIsRefusedNotMissing) {
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser reads every file";
    test_support::write_bytes(root / "Disk" / "LOCKED.QST", "x");
    fs::permissions(root / "Disk" / "LOCKED.QST", fs::perms::none);
    EXPECT_EQ(pc::dos_open("B:LOCKED.QST", pc::open_read), -pc::dos_access_denied);
}

// A commit reaches the disk: the data is there for another reader at once,
// and a rename after it leaves the whole new file under the old name.
TEST_F(DosFiles, ACommittedAndRenamedFileIsWhole) {
    test_support::write_bytes(root / "Disk" / "SET.QST", "old");
    char scratch[pc::scratch_name_size];
    int h = pc::dos_create_scratch("B:SET.QST", scratch);
    ASSERT_GE(h, 5);
    EXPECT_EQ(pc::dos_write(h, "new set", 7), 7);
    EXPECT_EQ(pc::dos_commit(h), 0);
    std::ifstream early(root / "Disk" / "SET.$00");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(early), {}), "new set");
    EXPECT_EQ(pc::dos_close(h), 0);
    EXPECT_EQ(pc::dos_rename(scratch, "B:SET.QST"), 0);
    EXPECT_EQ(read_all("B:SET.QST"), "new set");
    EXPECT_FALSE(fs::exists(root / "Disk" / "SET.$00"));
}
