#pragma once
#include <cstdint>
#include <future>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "engine/read_file.hpp"
#include "platform/async_task.hpp"

namespace platform {

// The stand-ins' small files in the data folder: the reminders' save file and the two
// notification schedules. A change is only staged; Commit() puts every change staged since the
// last one on the disk as one: all of the files or none of them, even across a kill. A change of
// several files goes through a journal (every new file whole, written and synced first), which
// the next start completes if the run stopped before it had replaced them all. With no folder
// everything stays in memory.
class DataFiles {
public:
    enum class Access {
        ReadWrite,
        // Only looks: nothing is completed, moved or written (for --notifications).
        ReadOnly,
    };
    // Each file holds a few kilobytes; a longer one is refused unread.
    static constexpr std::uintmax_t kLargestFile = 1 << 20;
    static constexpr const char* kJournal = "data-files.journal";

    // With ReadWrite, first finishes what a stopped run left in the folder: a journal is
    // completed (or dropped, when it does not read, leaving the files as they were), and the
    // temporary files of runs no longer alive are removed.
    explicit DataFiles(std::string folder, Access access = Access::ReadWrite);
    // A commit under way is finished first.
    ~DataFiles();
    DataFiles(const DataFiles&) = delete;
    DataFiles& operator=(const DataFiles&) = delete;

    const std::string& Folder() const { return folder_; }
    std::string PathOf(const std::string& name) const { return folder_ + "/" + name; }

    // The file as the next commit will leave it: what is staged, else what the disk holds with a
    // journal not yet completed laid over it.
    engine::FileRead Read(const std::string& name) const;
    bool Exists(const std::string& name) const;

    void Replace(const std::string& name, std::string bytes);
    void Remove(const std::string& name);
    // Moves a file that does not read out of the way, with one error line naming it (`owner`
    // begins the line); read-only, it is left where it is and the line says so.
    void SetAside(const std::string& name, const std::string& owner);

    // Writes every change staged since the last commit, synced, as one, and returns once it is
    // on the disk (what StartCommit handed over first). On a failure the changes stay staged and
    // are tried again a little later; each file's failure is logged once, and once more when it is
    // saved again. False while anything is left unwritten.
    bool Commit();
    // The same, written on a worker thread of its own, so the game's frame never waits for the
    // disk: the files read as changed at once, and are on the disk a moment later. One commit is
    // under way at a time; what is staged meanwhile goes with the next. False while anything is
    // left unwritten (the one under way included).
    bool StartCommit();
    // Waits until the commit under way, if any, is on the disk (or has failed).
    void Finish();
    // The thread that wrote the files last (none yet: a default id).
    std::thread::id LastWriter() const;

private:
    using Changes = std::map<std::string, std::optional<std::string>>;  // nullopt: removed
    struct Written {
        bool ok = false;
        std::string error;
        std::thread::id writer;
    };

    void Recover();
    void RemoveDeadTemporaries();
    bool WriteAll(const Changes& changes, std::string& error) const;
    // The changes to write now, or nothing while a failed write waits to be tried again.
    std::optional<Changes> TakeChanges();
    // Logs and keeps what a finished write says; a failed one is staged again under newer changes.
    void Took(const Changes& changes, const Written& written);
    // Takes in the commit under way once it has ended; with `wait`, waits for it.
    void Collect(bool wait);

    std::string folder_;
    Access access_;
    Changes staged_;
    // A journal found at start that could not be completed yet: read through, and written again
    // with the next commit.
    Changes journal_;
    std::map<std::string, std::string> memory_;  // with no folder
    std::set<std::string> failing_;              // files whose last write failed, said once
    int commitsUntilRetry_ = 0;
    // The commit under way on the worker, and what it writes (read through meanwhile).
    Changes writing_;
    std::future<Written> written_;
    std::thread::id lastWriter_;
    TaskWorker worker_;
};

}  // namespace platform
