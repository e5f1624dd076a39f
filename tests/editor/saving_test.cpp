// SPDX-License-Identifier: GPL-2.0-or-later
// Whole editor runs in this process: copying a set to another disk made a
// question disk, set and disk names, a full disk with and without making
// room, a write-protected disk, and a set that holds no questions.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "editor_machine.h"
#include "tests/support/test_drives.h"

using namespace editor_test;

namespace {

const std::string disk_request = text_event(5, 4, 3, 0, "PLEASE INSERT A QUESTION DISK");
const std::string not_a_question_disk = text_event(0, 8, 3, 2, "THAT DISK IS NOT A QUESTION DISK.  IT COULD");
const std::string make_room_offer = text_event(1, 17, 4, 0, "DO YOU WISH TO MAKE ROOM BY");
const std::string delete_chooser = text_event(3, 1, 3, 0, "CHOOSE A QUESTION FILE TO DELETE");
const std::string save_or_not = text_event(0, 10, 3, 0, "Do you wish to save these QUESTIONS? ");

// Keys after the disk request for giving up the save: ESC, then No.
const std::string give_up = "{Esc}N{Enter}";

// A host that swaps the disk in the question drive when the screen asks for
// it: the question directory is put aside and an empty one takes its place.
class DiskSwapHost : public headless::HeadlessHost {
public:
    DiskSwapHost(const headless::Options& o, const GameDir& dir, std::string cue)
        : HeadlessHost(o), dir_(dir), cue_(std::move(cue)) {}
    void pump(pc::WaitReason why) override {
        if (!swapped_ && why == pc::WaitReason::key) {
            const auto& lines = pc::trace_lines();
            for (; seen_ < lines.size(); ++seen_)
                if (lines[seen_].find(cue_) != std::string::npos) {
                    fs::rename(dir_.disk(), dir_.path() / "first disk");
                    fs::create_directory(dir_.disk());
                    swapped_ = true;
                    break;
                }
        }
        HeadlessHost::pump(why);
    }

private:
    const GameDir& dir_;
    std::string cue_;
    size_t seen_ = 0;
    bool swapped_ = false;
};

std::vector<std::string> run_with_disk_swap(const GameDir& dir, const std::string& keys, const std::string& cue) {
    fs::path previous = fs::current_path();
    fs::current_path(dir.path());
    reset_editor_state();
    headless::Options o;
    o.keys = keys;
    o.embedded = true;
    o.transcript_in_memory = true;
    headless::start(o);
    DiskSwapHost host(o, dir, cue);
    pc::set_host(&host);
    runs_to_end([] {
        editor_main();
        pc::exit_program(0);
    });
    pc::set_host(nullptr);
    fs::current_path(previous);
    return events();
}

// A file that cannot be changed or deleted, like a set on a write-protected
// diskette: the immutable flag of the host's file system.
class WriteProtected {
public:
    explicit WriteProtected(const fs::path& file) : file_(file) { ok_ = set_flag(true); }
    ~WriteProtected() {
        if (ok_) set_flag(false);
    }
    bool ok() const { return ok_; }

private:
    bool set_flag(bool on) {
        int fd = open(file_.c_str(), O_RDONLY);
        if (fd < 0) return false;
        int flags = 0;
        bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        close(fd);
        return done;
    }
    fs::path file_;
    bool ok_ = false;
};

long free_bytes_at_start = -1;
void inject_free_space() {
    test_support::answer_on_every_drive(pc::TestDriveAnswers{.free_bytes = free_bytes_at_start});
}
void answer_new_set_with_disk_full() {
    test_support::answer_on_every_drive(pc::TestDriveAnswers{.disk_full_name = "NEW.$00"});
}

std::string one_question_set(const std::string& text) {
    Question q;
    q.text = text;
    q.answer = 33;
    return set_bytes({q});
}

}  // namespace

TEST(SavingRuns, ACopyGoesToAFormattedDiskMadeAQuestionDisk) {
    GameDir dir;
    std::string maps = set_bytes(two_questions());
    dir.add_set("MAPS.QST", maps);
    std::string keys = menu_copy + "{Enter}" + "{Enter}" + "{Enter}" + "{Enter}" + "COPIES{Enter}";
    auto e = run_with_disk_swap(dir, keys, "PRESS ANY KEY WHEN READY");
    expect_in_order(
        e, {text_event(4, 1, 3, 0, "CHOOSE A QUESTION FILE TO COPY"), text_event(10, 10, 3, 2, "Loading MAPS"),
            text_event(1, 8, 4, 14, "INSERT DISK TO COPY THE QUESTIONS TO"),
            text_event(1, 9, 4, 14, "PRESS ANY KEY WHEN READY"), "load \"q\\\\QUESTION.KRV\" 50 0 -> -1", disk_request,
            not_a_question_disk, text_event(0, 9, 3, 2, "BE MADE A QUESTION DISK."),
            text_event(0, 11, 3, 2, "DO YOU WANT IT TO BE A QUESTION DISK? "),
            text_event(0, 9, 3, 0, "NAME FOR THIS DISK: "), "write \"q\\\\QUESTION.KRV\" 50",
            "load \"q\\\\QUESTION.KRV\" 50 0 -> 1", text_event(10, 10, 3, 2, "Saving MAPS"),
            "write \"q\\\\MAPS.QST\" 512", "picture \"qmenu\" -> 1"});
    EXPECT_EQ(names_in(dir.disk()), (std::vector<std::string>{"MAPS.QST", "QUESTION.KRV"}));
    EXPECT_EQ(read_bytes(dir.disk() / "QUESTION.KRV"), index_bytes("COPIES"));
    EXPECT_EQ(read_bytes(dir.disk() / "MAPS.QST"), maps);
    EXPECT_EQ(read_bytes(dir.path() / "first disk" / "MAPS.QST"), maps);
}

TEST(SavingRuns, ACopyToAQuestionDiskSkipsTheRequest) {
    GameDir dir;
    std::string maps = set_bytes(two_questions());
    dir.add_set("MAPS.QST", maps);
    auto e = run_editor_here(dir, menu_copy + "{Enter}{Enter}" + "{Enter}" + "N{Enter}");
    // The disk in the drive is a question disk with MAPS on it already: no
    // request before the question about the old set (after two Noes the
    // check starts again, asking for the disk as for an edited set).
    std::vector<std::string> before_question(
        e.begin(), std::find(e.begin(), e.end(), text_event(2, 10, 4, 14, "There is already a set of QUESTIONS")));
    EXPECT_LT(before_question.size(), e.size());
    EXPECT_FALSE(has(before_question, disk_request));
    expect_in_order(e, {text_event(2, 10, 4, 14, "There is already a set of QUESTIONS"),
                        text_event(8, 11, 4, 14, "with that name on the disk."),
                        text_event(0, 14, 4, 0, "DO YOU WISH TO DELETE THE OLD SET? "), text_event(36, 14, 4, 14, "N"),
                        text_event(0, 16, 4, 0, "Do you wish to save these with"),
                        text_event(0, 17, 4, 0, "a different name? "), text_event(18, 17, 4, 14, "Y")});
}

TEST(SavingRuns, TheNameTypedBecomesTheFileName) {
    struct Case {
        std::string name_keys;
        std::string file;
        std::string shown;  // in "Saving %s"
    } cases[] = {
        {"{Space}{Space}A1{Enter}", "A1.QST", "A1"},
        // Nine characters end the entry; the file keeps the first eight, as DOS kept them.
        {"GEOGRAPHY", "GEOGRAPH.QST", "GEOGRAPHY"},
        {"ABC{Bksp}DEFGHIJ", "ABDEFGHI.QST", "ABDEFGHIJ"},
        {"ABCDEFG X", "ABCDEFG.QST", "ABCDEFG X"},
        {"MY SET{Enter}", "MY SET.QST", "MY SET"},
        {"MAPS  {Enter}", "MAPS.QST", "MAPS  "},  // stored without the trailing spaces
    };
    for (const Case& c : cases) {
        GameDir dir;
        auto e = run_editor_here(dir, new_two_questions + c.name_keys + "{Enter}" + menu_edit + "{Esc}");
        EXPECT_EQ(names_in(dir.disk()), (std::vector<std::string>{c.file, "QUESTION.KRV"})) << c.name_keys;
        EXPECT_EQ(read_bytes(dir.disk() / c.file), set_bytes(two_questions())) << c.name_keys;
        expect_in_order(e, {disk_request, text_event(10, 10, 3, 2, "Saving " + c.shown),
                            text_event(4, 1, 3, 0, "Choose a QUESTION file to edit")});
        // The editor's chooser lists the set under its name.
        std::string listed = c.file.substr(0, c.file.size() - 4);
        EXPECT_TRUE(has(e, text_event(5, 4, 3, 2, listed))) << c.name_keys;
    }
}

TEST(SavingRuns, ANameInUseIsWrittenOverOrChangedOrAskedAgain) {
    struct Case {
        std::string keys;
        std::vector<std::string> files;
        bool written_over;
    } cases[] = {
        {"Y{Enter}", {"MAPS.QST", "QUESTION.KRV"}, true},
        {"{Enter}{Enter}"
         "ROADS{Enter}"
         "{Enter}",
         {"MAPS.QST", "QUESTION.KRV", "ROADS.QST"},
         false},
        // No and No: the whole check again, with the request for the disk; then give up.
        {"{Enter}N{Enter}" + give_up, {"MAPS.QST", "QUESTION.KRV"}, false},
    };
    for (const Case& c : cases) {
        GameDir dir;
        std::string old = one_question_set("Old question?");
        dir.add_set("maps.qst", old);
        auto e = run_editor_here(dir, new_two_questions + "MAPS{Enter}" + "{Enter}" + c.keys);
        std::vector<std::string> files = c.files;
        files[0] = "maps.qst";  // written over, the file keeps its name
        std::sort(files.begin(), files.end());
        EXPECT_EQ(names_in(dir.disk()), files) << c.keys;
        EXPECT_EQ(read_bytes(dir.disk() / "maps.qst"), c.written_over ? set_bytes(two_questions()) : old) << c.keys;
        EXPECT_TRUE(has(e, bell_event));
        EXPECT_TRUE(has(e, text_event(2, 10, 4, 14, "There is already a set of QUESTIONS"))) << c.keys;
    }
}

TEST(SavingRuns, AFormattedDiskGetsTheFirstFourteenLettersOfItsName) {
    GameDir dir(true);
    auto e =
        run_editor_here(dir, new_two_questions + "MAPS{Enter}" + "{Enter}" + "{Enter}" + "ABCDEFGHIJKLMNOP{Enter}");
    EXPECT_EQ(names_in(dir.disk()), (std::vector<std::string>{"MAPS.QST", "QUESTION.KRV"}));
    std::string index = read_bytes(dir.disk() / "QUESTION.KRV");
    ASSERT_EQ(index.size(), 50u);
    EXPECT_EQ(index, index_bytes("ABCDEFGHIJKLMN"));
    EXPECT_EQ(index.substr(17, 15), std::string("ABCDEFGHIJKLMN") + '\0');
    expect_in_order(e, {disk_request, not_a_question_disk, text_event(0, 9, 3, 0, "NAME FOR THIS DISK: "),
                        text_event(21, 9, 4, 14, " "), text_event(34, 9, 4, 0, "N"), text_event(35, 9, 4, 14, " "),
                        text_event(10, 10, 3, 2, "Saving MAPS")});
    EXPECT_FALSE(has(e, text_event(35, 9, 4, 0, "O")));
}

TEST(SavingRuns, DecliningToMakeAQuestionDiskAsksForADiskAgain) {
    GameDir dir(true);
    auto e = run_editor_here(dir, new_two_questions + "MAPS{Enter}" + "{Enter}" + "N{Enter}" + give_up);
    EXPECT_EQ(count_of(e, disk_request), 2);
    expect_in_order(e, {disk_request, not_a_question_disk, disk_request, save_or_not, text_event(37, 10, 4, 14, "N"),
                        "picture \"qmenu\" -> 1"});
    EXPECT_TRUE(names_in(dir.disk()).empty());
}

TEST(SavingRuns, AnIndexThatDoesNotFitIsNotLeftHalfWritten) {
    GameDir dir(true);
    free_bytes_at_start = 20;
    auto e = run_editor_here(dir, new_two_questions + "MAPS{Enter}" + "{Enter}" + "{Enter}" + "FULL{Enter}" + give_up,
                             inject_free_space);
    expect_in_order(
        e, {disk_request, not_a_question_disk, text_event(0, 9, 3, 0, "NAME FOR THIS DISK: "),
            "delete \"q\\\\QUESTION.$00\" -> 0", "load \"q\\\\QUESTION.KRV\" 50 0 -> -1", disk_request, save_or_not});
    EXPECT_TRUE(names_in(dir.disk()).empty());
}

TEST(SavingRuns, EscapeAtTheRequestAndYesTriesAgain) {
    GameDir dir;
    auto e = run_editor_here(dir, new_two_questions + "MAPS{Enter}" + "{Esc}{Enter}" + "{Enter}");
    expect_in_order(e, {disk_request, save_or_not, disk_request, text_event(10, 10, 3, 2, "Saving MAPS")});
    EXPECT_EQ(read_bytes(dir.disk() / "MAPS.QST"), set_bytes(two_questions()));
}

TEST(SavingRuns, AFullDiskIsMadeRoomOnAndTheSetWrittenThen) {
    GameDir dir;
    std::string a = one_question_set("A?"), b = one_question_set("B?"), c = one_question_set("C?");
    dir.add_set("A.QST", a);
    dir.add_set("B.QST", b);
    dir.add_set("C.QST", c);
    // No room at all: the set of 512 bytes needs both A and B deleted.
    free_bytes_at_start = 0;
    std::string keys = new_two_questions + "NEW{Enter}" + "{Enter}" + "Y{Enter}" + "{Enter}Y{Enter}" + "{Enter}" +
                       "{Enter}Y{Enter}" + "{Enter}";
    auto e = run_editor_here(dir, keys, inject_free_space);
    expect_in_order(
        e, {text_event(10, 10, 3, 2, "Saving NEW"), "delete \"q\\\\NEW.$00\" -> 0", make_room_offer,
            text_event(1, 18, 4, 0, "DELETING SOME OLD FILES? "), text_event(25, 18, 4, 14, "N"), delete_chooser,
            text_event(5, 10, 4, 14, "ARE YOU SURE YOU WANT TO DELETE"), text_event(5, 11, 4, 14, "THE FILE A?"),
            text_event(17, 11, 4, 14, "N"), "delete \"q\\\\A.QST\" -> 0", "key 0x0D", delete_chooser,
            text_event(5, 11, 4, 14, "THE FILE B?"), "delete \"q\\\\B.QST\" -> 0", "key 0x0D",
            text_event(10, 10, 3, 2, "Saving NEW"), "write \"q\\\\NEW.QST\" 512", "picture \"qmenu\" -> 1"});
    EXPECT_EQ(count_of(e, delete_chooser), 2);
    EXPECT_EQ(names_in(dir.disk()), (std::vector<std::string>{"C.QST", "NEW.QST", "QUESTION.KRV"}));
    EXPECT_EQ(read_bytes(dir.disk() / "NEW.QST"), set_bytes(two_questions()));
    EXPECT_EQ(read_bytes(dir.disk() / "C.QST"), c);
}

TEST(SavingRuns, AFullDiskReportedAsAnErrorOffersToMakeRoomToo) {
    GameDir dir;
    // The system answers the write with "disk full" instead of a short count.
    auto e = run_editor_here(dir, new_two_questions + "NEW{Enter}" + "{Enter}" + "{Enter}" + give_up,
                             answer_new_set_with_disk_full);
    expect_in_order(e, {text_event(10, 10, 3, 2, "Saving NEW"), make_room_offer, text_event(25, 18, 4, 14, "N"),
                        disk_request, save_or_not, "picture \"qmenu\" -> 1"});
    EXPECT_FALSE(fs::exists(dir.disk() / "NEW.QST"));
}

TEST(SavingRuns, AWriteThatFailsAgainAfterRoomWasMadeDoesNotEndTheSave) {
    GameDir dir;
    dir.add_set("A.QST", one_question_set("A?"));
    std::string keys =
        new_two_questions + "NEW{Enter}" + "{Enter}" + "Y{Enter}" + "{Enter}Y{Enter}" + "{Enter}" + give_up;
    auto e = run_editor_here(dir, keys, answer_new_set_with_disk_full);
    // Room was made, the disk still says it is full: the save asks for the disk again.
    expect_in_order(
        e, {text_event(10, 10, 3, 2, "Saving NEW"), make_room_offer, delete_chooser, "delete \"q\\\\A.QST\" -> 0",
            text_event(10, 10, 3, 2, "Saving NEW"), disk_request, save_or_not});
    EXPECT_FALSE(fs::exists(dir.disk() / "NEW.QST"));
}

TEST(SavingRuns, AnEditedSetThatDoesNotFitKeepsTheOldOne) {
    GameDir dir;
    std::string old = one_question_set("Old question?");
    dir.add_set("MAPS.QST", old);
    free_bytes_at_start = 300;
    std::string keys = menu_edit + "{Enter}" + "A{Enter}" + question_keys("One more?", "Iowa") + "Y{Enter}" +
                       "{Esc}{Enter}" + "{Enter}" + give_up;
    auto e = run_editor_here(dir, keys, inject_free_space);
    expect_in_order(e, {text_event(10, 10, 3, 2, "Saving MAPS"), "delete \"q\\\\MAPS.$00\" -> 0", make_room_offer,
                        disk_request, save_or_not});
    EXPECT_EQ(count_of(e, "write \"q\\\\MAPS.QST\" 300"), 0);  // the old set stays: nothing was written
    EXPECT_EQ(names_in(dir.disk()), (std::vector<std::string>{"MAPS.QST", "QUESTION.KRV"}));
    EXPECT_EQ(read_bytes(dir.disk() / "MAPS.QST"), old);
}

TEST(SavingRuns, AWriteProtectedSetCannotBeDeleted) {
    GameDir dir;
    std::string a = one_question_set("A?");
    dir.add_set("A.QST", a);
    WriteProtected protect(dir.disk() / "A.QST");
    if (!protect.ok()) GTEST_SKIP() << "the file system here cannot make a file undeletable";
    free_bytes_at_start = 0;
    std::string keys =
        new_two_questions + "NEW{Enter}" + "{Enter}" + "Y{Enter}" + "{Enter}Y{Enter}" + "{Esc}" + give_up;
    auto e = run_editor_here(dir, keys, inject_free_space);
    expect_in_order(e, {make_room_offer, delete_chooser, text_event(5, 11, 4, 14, "THE FILE A?"),
                        "delete \"q\\\\A.QST\" -> -5", bell_event, text_event(1, 13, 4, 14, "UNABLE TO DELETE FILE."),
                        text_event(1, 14, 4, 14, "DISKETTE MAY BE WRITE-PROTECTED"), "delay 20", delete_chooser,
                        "key 0x1B", disk_request, save_or_not});
    EXPECT_EQ(names_in(dir.disk()), (std::vector<std::string>{"A.QST", "QUESTION.KRV"}));
}

TEST(SavingRuns, AnEditedSetIsAskedForOnlyWhenWritingOverItFails) {
    GameDir dir;
    std::string old = one_question_set("Old question?");
    dir.add_set("MAPS.QST", old);
    WriteProtected protect(dir.disk() / "MAPS.QST");
    if (!protect.ok()) GTEST_SKIP() << "the file system here cannot make a file unwritable";
    auto e = run_editor_here(dir, menu_edit + "{Enter}" + "{Esc}{Enter}" + give_up);
    expect_in_order(e, {text_event(10, 10, 3, 2, "Saving MAPS"), disk_request, save_or_not});
    EXPECT_EQ(read_bytes(dir.disk() / "MAPS.QST"), old);
}

TEST(EditorRuns, ASetOfZeroBytesSaysTempZero) {
    GameDir dir;
    dir.add_set("ZERO.QST", std::string(256, '\0'));
    auto e = run_editor_here(dir, menu_edit + "{Enter}" + "{Enter}");
    expect_in_order(e, {"picture \"qmenu\" -> 1", text_event(10, 10, 3, 2, "Loading ZERO"),
                        "console \"Temp = 0\\x0D\\x0A\"", "key 0x0D", "picture \"qmenu\" -> 1"});
    EXPECT_FALSE(has_prefix(e, "text 20 0 4 14 0 \"QUESTION"));
}

TEST(EditorRuns, TheMenuArrowGoesRoundAndTheFourthEntryQuits) {
    GameDir dir;
    auto e = run_editor_here(dir, "{Space}{Space}{Space}{Space}{Enter}{Esc}{Space}{Space}{Space}{Enter}");
    expect_in_order(e, {"load \"arrow\" 71 1 -> 1", "picture \"qmenu\" -> 1", text_event(20, 0, 4, 14, "QUESTION  1"),
                        "picture \"qmenu\" -> 1", "mode 3", "exit 0"});
    // ESC on an empty new question adds nothing and asks nothing.
    EXPECT_FALSE(has(e, text_event(0, 10, 3, 0, "Do you wish to save these questions? ")));
}

TEST(EditorRuns, WithoutItsPicturesTheMenuStillWorks) {
    GameDir dir;
    fs::remove(dir.path() / "qmenu");
    fs::remove(dir.path() / "arrow");
    auto e = run_editor_here(dir, "{Esc}{Esc}{Space}{Space}{Space}{Enter}{Esc}{Space}{Enter}");
    expect_in_order(e, {text_event(10, 6, 15, 0, "Please place a Master Disk"), text_event(15, 8, 15, 0, "in drive C"),
                        "load \"arrow\" 71 1 -> -1", text_event(10, 6, 15, 0, "Please place a Master Disk"),
                        "picture \"qmenu\" -> -1", "mode 3", "exit 0"});
}

TEST(EditorRuns, ASetIsLoadedUpToTwentyAndOnlyTheRecordsItHolds) {
    struct Case {
        int first_byte, records;
        const char* last_shown;
    } cases[] = {{25, 21, "QUESTION 20"}, {3, 2, "QUESTION  2"}, {2, 2, "QUESTION  2"}};
    for (const Case& c : cases) {
        GameDir dir;
        std::string bytes;
        for (int i = 0; i < c.records; ++i) bytes += record_bytes(Question{"Q" + std::to_string(i + 1), 33}, 0);
        bytes[0] = static_cast<char>(c.first_byte);
        dir.add_set("SET.QST", bytes);
        auto e = run_editor_here(dir, menu_edit + "{Enter}" + "{Left}");
        std::string last;
        for (const std::string& line : e)
            if (line.compare(0, 18, "text 20 0 4 14 0 \"") == 0) last = line;
        EXPECT_EQ(last, text_event(20, 0, 4, 14, c.last_shown)) << c.first_byte << " " << c.records;
    }
}
