#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/read_file.hpp"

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

    // Writes every change staged since the last commit, synced, as one. On a failure the changes
    // stay staged and are tried again a little later; each file's failure is logged once, and
    // once more when it is saved again. False while anything is left unwritten.
    bool Commit();

private:
    using Changes = std::map<std::string, std::optional<std::string>>;  // nullopt: removed

    void Recover();
    void RemoveDeadTemporaries();
    bool WriteAll(const Changes& changes, std::string& error);

    std::string folder_;
    Access access_;
    Changes staged_;
    // A journal found at start that could not be completed yet: read through, and written again
    // with the next commit.
    Changes journal_;
    std::map<std::string, std::string> memory_;  // with no folder
    std::set<std::string> failing_;              // files whose last write failed, said once
    int commitsUntilRetry_ = 0;
};

}  // namespace platform
