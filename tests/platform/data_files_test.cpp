#include "platform/data_files.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "engine/log.hpp"
#include "platform/entry_file.hpp"
#include "platform/store_test_support.hpp"

namespace platform {
namespace {

namespace fs = std::filesystem;
using store_test::TempFolder;

std::string Version(int n, std::size_t size) {
    return std::to_string(n) + ":" + std::string(size, 'a' + n % 26);
}

int VersionOf(const std::string& bytes) { return std::atoi(bytes.c_str()); }

// Names a run could leave behind that a start must not keep.
std::vector<std::string> Leftovers(const std::string& folder) {
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".tmp-") != std::string::npos || name == DataFiles::kJournal) left.push_back(name);
    }
    return left;
}

// A process killed at any moment, in the middle of a commit included, leaves both files of one
// commit, and the next start leaves no journal and no temporary file behind.
TEST(DataFiles, AKillNeverSplitsTheFilesOfOneCommit) {
    TempFolder folder;
    {
        DataFiles files(folder.Path());
        files.Replace("a.xml", Version(0, 10));
        files.Replace("b.dat", Version(0, 10));
        ASSERT_TRUE(files.Commit());
    }
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    int journalsCompleted = 0;
    for (int round = 0; round < 25; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            DataFiles files(folder.Path());
            for (int n = VersionOf(files.Read("a.xml").bytes) + 1;; ++n) {
                // Big enough that a kill often lands between the two files.
                files.Replace("a.xml", Version(n, 300000));
                files.Replace("b.dat", Version(n, 200000));
                files.Commit();
            }
        }
        usleep(static_cast<useconds_t>(1000 + std::rand() % 20000));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);

        const std::size_t mark = engine::Log::LineCount();
        DataFiles files(folder.Path());
        for (const auto& line : engine::Log::LinesSince(mark))
            journalsCompleted += line.text.find("completed the change") != std::string::npos;
        const engine::FileRead a = files.Read("a.xml"), b = files.Read("b.dat");
        ASSERT_TRUE(a.Ok() && b.Ok()) << "round " << round;
        EXPECT_EQ(VersionOf(a.bytes), VersionOf(b.bytes)) << "round " << round;
        EXPECT_EQ(a.bytes, Version(VersionOf(a.bytes), VersionOf(a.bytes) == 0 ? 10 : 300000));
        EXPECT_TRUE(Leftovers(folder.Path()).empty())
            << "round " << round << ": " << Leftovers(folder.Path())[0];
    }
    RecordProperty("journals_completed", journalsCompleted);
}

// What a stopped run can have left in the folder, and how the next start finds the files.
struct Left {
    const char* name;
    std::function<void(const TempFolder&)> leave;
    const char* a;  // what a.xml reads after the start
    const char* logged;
};

void PrintTo(const Left& l, std::ostream* os) { *os << l.name; }

class StartAfterAStoppedRun : public ::testing::TestWithParam<Left> {};

TEST_P(StartAfterAStoppedRun, CompletesOrDropsWhatItFinds) {
    const Left& l = GetParam();
    TempFolder folder;
    store_test::WriteFile(folder / "a.xml", "old a");
    store_test::WriteFile(folder / "b.dat", "old b");
    l.leave(folder);
    const auto before = store_test::FolderContents(folder.Path());

    // A look alone reads what the start will find, and changes nothing.
    {
        const std::size_t mark = engine::Log::LineCount();
        DataFiles look(folder.Path(), DataFiles::Access::ReadOnly);
        EXPECT_EQ(look.Read("a.xml").bytes, l.a);
        look.Replace("a.xml", "not written");
        EXPECT_FALSE(look.Commit());
        EXPECT_EQ(store_test::FolderContents(folder.Path()), before);
        EXPECT_LE(engine::Log::LinesSince(mark).size(), 1u);
    }

    const std::size_t mark = engine::Log::LineCount();
    DataFiles files(folder.Path());
    EXPECT_EQ(files.Read("a.xml").bytes, l.a);
    EXPECT_EQ(store_test::ReadFile(folder / "a.xml"), l.a);
    EXPECT_TRUE(Leftovers(folder.Path()).empty());
    const auto lines = engine::Log::LinesSince(mark);
    if (*l.logged) {
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].text.find(l.logged), std::string::npos) << lines[0].text;
    } else {
        EXPECT_TRUE(lines.empty());
    }
}

std::string Journal(const EntryMap& entries) { return EncodeEntries(entries); }

// A process id no process has: one that ran and ended.
pid_t EndedProcess() {
    pid_t child = fork();
    if (child == 0) std::_Exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

INSTANTIATE_TEST_SUITE_P(
    Table, StartAfterAStoppedRun,
    ::testing::Values(Left{"nothing", [](const TempFolder&) {}, "old a", ""},
                      Left{"a_whole_journal",
                           [](const TempFolder& f) {
                               store_test::WriteFile(
                                   f / DataFiles::kJournal,
                                   Journal({{"+a.xml", "new a"}, {"+b.dat", "new b"}, {"-gone.xml", ""}}));
                               store_test::WriteFile(f / "gone.xml", "to remove");
                           },
                           "new a", "completed the change of a.xml, b.dat, gone.xml"},
                      Left{"a_journal_that_does_not_read",
                           [](const TempFolder& f) {
                               std::string bytes = Journal({{"+a.xml", "new a"}, {"+b.dat", "new b"}});
                               bytes[bytes.size() / 2] ^= 1;
                               store_test::WriteFile(f / DataFiles::kJournal, bytes);
                           },
                           "old a", "does not read; dropped it, the files stay as they were"},
                      Left{"temporary_files_of_ended_runs",
                           [](const TempFolder& f) {
                               const std::string pid = std::to_string(EndedProcess());
                               store_test::WriteFile(f / ("a.xml.tmp-" + pid), "half of a new a");
                               store_test::WriteFile(f / (std::string(DataFiles::kJournal) + ".tmp-" + pid),
                                                     "half a journal");
                           },
                           "old a", "removed 2 temporary file(s)"}),
    [](const auto& row) { return std::string(row.param.name); });

// A commit in the background reads back at once and reaches the disk from a thread of its own;
// what is staged while one is under way goes with the next, and one that fails is kept, said
// once, and saved once the folder can be written again.
TEST(DataFiles, ACommitInTheBackgroundReadsAtOnceAndIsWrittenOffTheCallersThread) {
    TempFolder folder;
    DataFiles files(folder.Path());
    files.Replace("a.xml", "one");
    EXPECT_FALSE(files.StartCommit()) << "written before it returned";
    EXPECT_EQ(files.Read("a.xml").bytes, "one");
    files.Finish();
    EXPECT_EQ(store_test::ReadFile(folder / "a.xml"), "one");
    EXPECT_NE(files.LastWriter(), std::this_thread::get_id());
    EXPECT_NE(files.LastWriter(), std::thread::id());

    files.Replace("a.xml", "two");
    files.StartCommit();
    files.Replace("a.xml", "three");
    files.StartCommit();
    EXPECT_EQ(files.Read("a.xml").bytes, "three");
    files.Finish();
    files.StartCommit();
    files.Finish();
    EXPECT_EQ(store_test::ReadFile(folder / "a.xml"), "three");
    EXPECT_TRUE(files.StartCommit()) << "nothing is left to write";

    fs::remove_all(folder.Path());
    const std::size_t mark = engine::Log::LineCount();
    files.Replace("a.xml", "four");
    for (int frame = 0; frame < 40; ++frame) {
        files.StartCommit();
        files.Finish();
    }
    EXPECT_EQ(files.Read("a.xml").bytes, "four");
    EXPECT_EQ(engine::Log::LinesSince(mark).size(), 1u) << "one line for the file that cannot be written";
    fs::create_directories(folder.Path());
    bool saved = false;
    for (int frame = 0; frame < 40 && !saved; ++frame) {
        saved = files.StartCommit();
        files.Finish();
    }
    EXPECT_TRUE(saved);
    EXPECT_EQ(store_test::ReadFile(folder / "a.xml"), "four");
    EXPECT_EQ(engine::Log::LinesSince(mark).size(), 2u) << "and one when it is saved again";
}

// Another running process's temporary file is its own business.
TEST(DataFiles, KeepsTheTemporaryFileOfARunningProcess) {
    TempFolder folder;
    const std::string live = folder / ("a.xml.tmp-" + std::to_string(getppid()));
    store_test::WriteFile(live, "being written");
    DataFiles files(folder.Path());
    EXPECT_TRUE(fs::exists(live));
}

// A folder that cannot be written: each file says so once however many commits follow, the
// changes are kept and read back, and they are saved, with one line each, once it can be written.
TEST(DataFiles, AFolderThatCannotBeWrittenSaysSoOncePerFileAndSavesLater) {
    TempFolder parent;
    store_test::OpenToEveryone(parent.Path());
    const std::string path = parent.Path();
    EXPECT_EXIT(
        {
            if (!store_test::DropRootRights()) std::_Exit(3);
            const std::string folder = path + "/data";
            fs::create_directory(folder);
            const auto fail = [](const char* what) {
                std::fprintf(stderr, "%s\n", what);
                std::_Exit(1);
            };
            DataFiles files(folder);
            fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove);
            const std::size_t mark = engine::Log::LineCount();
            for (int frame = 0; frame < 200; ++frame) {
                files.Replace("a.xml", "a " + std::to_string(frame));
                files.Replace("b.dat", "b " + std::to_string(frame));
                if (files.Commit()) fail("a commit into a read-only folder passed");
            }
            if (engine::Log::LinesSince(mark).size() != 2) fail("not one line per file");
            if (files.Read("a.xml").bytes != "a 199") fail("the last change does not read back");
            fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
            bool saved = false;
            for (int frame = 0; frame < 40 && !saved; ++frame) saved = files.Commit();
            if (!saved || store_test::ReadFile(folder + "/b.dat") != "b 199") fail("not saved once writable");
            if (engine::Log::LinesSince(mark).size() != 4) fail("not one line per file saved again");
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace platform
