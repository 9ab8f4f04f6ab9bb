/*
 * Keeps small named files and changes them in all-or-nothing groups. Replace and Remove only fill
 * staged_; a commit merges that with any unfinished journal and writes it through WriteAll,
 * directly or on the worker, and Took then records success or stages the changes again. Reads go
 * through the layers from newest to oldest: staged_, writing_, journal_, then the disk or memory_.
 * No lock guards these maps, so calls must not overlap; the worker gets its own copy of what it
 * writes.
 */
#include "platform/data_files.hpp"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <memory>

#include "engine/log.hpp"
#include "platform/entry_file.hpp"
#include "platform/safe_files.hpp"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A failed commit is tried again after this many more, so a full disk is not hammered each frame.
constexpr int kCommitsBetweenRetries = 30;
// A journal holds whole files; a few of them at most.
constexpr std::uintmax_t kLargestJournal = 8 * DataFiles::kLargestFile;

// In the journal each file's entry is named "+name" (its new bytes) or "-name" (removed).
EntryMap JournalEntries(const std::map<std::string, std::optional<std::string>>& changes) {
    EntryMap entries;
    // The sign alone tells an emptied file from a removed one, as both carry empty bytes: "+a"
    // against "-a".
    for (const auto& [name, bytes] : changes) entries[(bytes ? "+" : "-") + name] = bytes.value_or("");
    return entries;
}

std::optional<std::map<std::string, std::optional<std::string>>> JournalChanges(const std::string& bytes) {
    EntryMap entries;
    if (!DecodeEntries(bytes, entries)) return std::nullopt;
    std::map<std::string, std::optional<std::string>> changes;
    for (auto& [key, value] : entries) {
        // One bad key refuses the whole journal, since applying part of it would break the
        // all-or-nothing rule. A slash is refused because the name is joined straight onto the
        // folder's path.
        if (key.size() < 2 || (key[0] != '+' && key[0] != '-') || key.find('/') != std::string::npos)
            return std::nullopt;
        changes[key.substr(1)] = key[0] == '+' ? std::optional<std::string>(std::move(value)) : std::nullopt;
    }
    return changes;
}

// The process that made a temporary file, from its name ("<file>.tmp-<pid>").
std::optional<pid_t> TemporaryOwner(const std::string& name) {
    // The last marker counts, so "a.tmp-1.tmp-42" gives 42, while "a.tmp-42x" gives nothing
    // because the digits must reach the end.
    const std::size_t at = name.rfind(".tmp-");
    if (at == std::string::npos || at == 0) return std::nullopt;
    const char* first = name.data() + at + 5;
    const char* last = name.data() + name.size();
    pid_t pid = 0;
    auto [end, ec] = std::from_chars(first, last, pid);
    // kill() takes zero and negative ids as process groups, so they must not get as far as Alive.
    if (ec != std::errc() || end != last || first == last || pid <= 0) return std::nullopt;
    return pid;
}

// Signal 0 only tests for the process. A failure other than ESRCH, such as EPERM for another
// user's process, counts as alive, so that its file is kept.
bool Alive(pid_t pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

std::string Names(const std::map<std::string, std::optional<std::string>>& changes) {
    std::string names;
    for (const auto& [name, bytes] : changes) names += (names.empty() ? "" : ", ") + name;
    return names;
}

}  // namespace

DataFiles::DataFiles(std::string folder, Access access) : folder_(std::move(folder)), access_(access) {
    if (!folder_.empty()) Recover();
}

// The worker's task uses this object, and stopping the worker drops calls it has not begun, so the
// commit under way is waited for before any member goes. Changes that are only staged are not
// written here.
DataFiles::~DataFiles() { Finish(); }

void DataFiles::Recover() {
    if (access_ == Access::ReadWrite) RemoveDeadTemporaries();
    const engine::FileRead read = engine::ReadRegularFile(PathOf(kJournal), kLargestJournal);
    if (read.status == engine::FileRead::Status::Missing) return;
    std::optional<Changes> changes;
    if (read.Ok()) changes = JournalChanges(read.bytes);
    if (!changes) {
        // It is only ever renamed into place whole, so one that does not read was damaged since:
        // the files it names are left as they are.
        if (access_ == Access::ReadOnly) {
            engine::Log::Error("files: the journal " + PathOf(kJournal) + " does not read; left as it is");
            return;
        }
        std::error_code ec;
        fs::remove(PathOf(kJournal), ec);
        engine::Log::Error("files: the journal " + PathOf(kJournal) +
                           " does not read; dropped it, the files stay as they were");
        return;
    }
    // From here reads see the journal laid over the files, so a read-only run shows the completed
    // change without writing it.
    journal_ = std::move(*changes);
    if (access_ == Access::ReadOnly) return;
    std::string error;
    // Some of the files may have been replaced already. Doing it again is harmless: each entry
    // holds a whole file, and removing one that is gone is no error.
    if (!WriteAll(journal_, error)) {
        engine::Log::Error("files: cannot complete the change of " + Names(journal_) +
                           " a stopped run left (" + error +
                           "); reading it from the journal and trying again later");
        return;
    }
    engine::Log::Info("files: completed the change of " + Names(journal_) + " a stopped run left");
    // WriteAll uses no journal for a single change, so the one found here is removed explicitly.
    std::error_code ec;
    fs::remove(PathOf(kJournal), ec);
    journal_.clear();
}

void DataFiles::RemoveDeadTemporaries() {
    std::error_code ec;
    int removed = 0;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::optional<pid_t> owner = TemporaryOwner(name);
        std::error_code typeError;
        // A file stays whenever its owner might still be writing it. An id since taken by another
        // process also reads as alive, and the file then waits for a later start.
        if (!owner || *owner == ::getpid() || Alive(*owner) || !it->is_regular_file(typeError)) continue;
        std::error_code removeError;
        if (fs::remove(it->path(), removeError)) ++removed;
    }
    if (removed > 0)
        engine::Log::Info("files: removed " + std::to_string(removed) +
                          " temporary file(s) stopped runs left in " + folder_);
}

engine::FileRead DataFiles::Read(const std::string& name) const {
    auto found = [](const std::optional<std::string>& bytes) {
        if (!bytes) return engine::FileRead{engine::FileRead::Status::Missing, {}, "removed"};
        return engine::FileRead{engine::FileRead::Status::Read, *bytes, {}};
    };
    // A removal must answer here as Missing instead of falling through, because an older layer or
    // the disk may still hold the file.
    if (auto it = staged_.find(name); it != staged_.end()) return found(it->second);
    if (auto it = writing_.find(name); it != writing_.end()) return found(it->second);
    if (auto it = journal_.find(name); it != journal_.end()) return found(it->second);
    if (folder_.empty()) {
        auto it = memory_.find(name);
        if (it == memory_.end()) return {engine::FileRead::Status::Missing, {}, "no such file"};
        return {engine::FileRead::Status::Read, it->second, {}};
    }
    return engine::ReadRegularFile(PathOf(name), kLargestFile);
}

bool DataFiles::Exists(const std::string& name) const {
    if (auto it = staged_.find(name); it != staged_.end()) return it->second.has_value();
    if (auto it = writing_.find(name); it != writing_.end()) return it->second.has_value();
    if (auto it = journal_.find(name); it != journal_.end()) return it->second.has_value();
    if (folder_.empty()) return memory_.contains(name);
    std::error_code ec;
    // The link itself is examined, not its target, so a dangling link counts as existing.
    return fs::exists(fs::symlink_status(PathOf(name), ec));
}

// The last change to a name before a commit wins: Replace followed by Remove leaves just the
// removal.
void DataFiles::Replace(const std::string& name, std::string bytes) { staged_[name] = std::move(bytes); }

void DataFiles::Remove(const std::string& name) { staged_[name] = std::nullopt; }

// Acts at once instead of at the next commit, and discards any change waiting for the name, which
// would otherwise keep answering reads.
void DataFiles::SetAside(const std::string& name, const std::string& owner) {
    Collect(true);  // a write under way must not put the file back after it is moved
    staged_.erase(name);
    journal_.erase(name);
    if (folder_.empty()) {
        memory_.erase(name);
        engine::Log::Error(owner + ": " + name + " is unreadable, dropped");
        return;
    }
    const std::string path = PathOf(name);
    if (access_ == Access::ReadOnly) {
        engine::Log::Error(owner + ": " + path + " is unreadable; left as it is");
        return;
    }
    const std::string aside = AsideName(path);
    std::string error;
    if (MoveAside(path, aside, error))
        engine::Log::Error(owner + ": " + path + " is unreadable, moved aside to " + aside);
    else
        engine::Log::Error(owner + ": " + path + " is unreadable and cannot be moved aside: " + error);
}

bool DataFiles::WriteAll(const Changes& changes, std::string& error) const {
    auto apply = [&](const std::string& name, const std::optional<std::string>& bytes) {
        if (bytes) return WriteFileAtomically(PathOf(name), *bytes, error);
        std::error_code ec;
        fs::remove(PathOf(name), ec);
        if (ec) error = ec.message();
        return !ec;
    };
    // A single file needs no journal, as its own atomic write or removal is already all or
    // nothing.
    if (changes.size() == 1) return apply(changes.begin()->first, changes.begin()->second);
    // The journal is renamed into place whole: from then on the change is made, whatever stops.
    if (!WriteFileAtomically(PathOf(kJournal), EncodeEntries(JournalEntries(changes)), error)) return false;
    // Stopping at the first failure leaves the journal on the disk, so the next start can still
    // complete the rest.
    for (const auto& [name, bytes] : changes)
        if (!apply(name, bytes)) return false;
    std::error_code ec;
    // The journal goes last: without it, a kill between two files would leave a mix of old and
    // new.
    fs::remove(PathOf(kJournal), ec);
    return true;
}

// Gives an empty map when nothing waits, nullopt during the pause after a failure, and otherwise
// the merged changes. The members are emptied then, so the caller must pass the result on to Took
// or a failed write would lose it.
std::optional<DataFiles::Changes> DataFiles::TakeChanges() {
    if (staged_.empty() && journal_.empty()) return Changes{};
    if (commitsUntilRetry_ > 0) {
        // Only calls with something to write count down: after a failure sets 30, thirty of them
        // return here and the thirty-first tries again.
        --commitsUntilRetry_;
        return std::nullopt;
    }
    Changes changes = std::move(journal_);
    // Staged changes are newer than the journal's and replace its entries: a=1, b=2 with b=3
    // staged gives a=1, b=3.
    for (auto& [name, bytes] : staged_) changes[name] = std::move(bytes);
    staged_.clear();
    journal_.clear();
    return changes;
}

void DataFiles::Took(const Changes& changes, const Written& written) {
    if (!written.ok) {
        for (const auto& [name, bytes] : changes)
            if (failing_.insert(name).second)
                engine::Log::Error("files: cannot write " + PathOf(name) + " (" + written.error +
                                   "); keeping the change in memory and trying again");
        // What was staged since is newer and stays.
        for (const auto& [name, bytes] : changes) staged_.try_emplace(name, bytes);
        commitsUntilRetry_ = kCommitsBetweenRetries;
        return;
    }
    lastWriter_ = written.writer;
    for (const auto& [name, bytes] : changes)
        if (failing_.erase(name)) engine::Log::Info("files: " + PathOf(name) + " saved again");
}

void DataFiles::Collect(bool wait) {
    // The future is valid from StartCommit until get() below, so it doubles as the mark of a
    // commit under way.
    if (!written_.valid()) return;
    if (!wait && written_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    const Written written = written_.get();
    Changes changes = std::move(writing_);
    writing_.clear();
    Took(changes, written);
}

void DataFiles::Finish() { Collect(true); }

std::thread::id DataFiles::LastWriter() const { return lastWriter_; }

bool DataFiles::Commit() {
    // An older write must land before newer bytes for the same file, and if it failed its changes
    // return to staged_ here.
    Collect(true);
    if (folder_.empty()) {
        for (auto& [name, bytes] : staged_) {
            if (bytes)
                memory_[name] = std::move(*bytes);
            else
                memory_.erase(name);
        }
        staged_.clear();
        return true;
    }
    // Nothing is written in this mode, so success means that nothing was waiting.
    if (access_ == Access::ReadOnly) return staged_.empty() && journal_.empty();
    std::optional<Changes> changes = TakeChanges();
    if (!changes) return false;
    if (changes->empty()) return true;
    Written written;
    written.ok = WriteAll(*changes, written.error);
    written.writer = std::this_thread::get_id();
    Took(*changes, written);
    return written.ok;
}

bool DataFiles::StartCommit() {
    if (folder_.empty() || access_ == Access::ReadOnly) return Commit();
    Collect(false);
    if (written_.valid()) return false;  // one under way: what is staged goes with the next
    std::optional<Changes> changes = TakeChanges();
    if (!changes) return false;
    if (changes->empty()) return true;
    writing_ = std::move(*changes);
    // The task copies the changes because writing_ goes on serving reads meanwhile. A
    // packaged_task cannot be copied, which std::function requires, hence the shared pointer.
    auto write = std::make_shared<std::packaged_task<Written()>>([this, changes = writing_] {
        Written written;
        written.ok = WriteAll(changes, written.error);
        written.writer = std::this_thread::get_id();
        return written;
    });
    written_ = write->get_future();
    worker_.Post([write] { (*write)(); });
    // Handed over is not yet written. A later call that finds the write ended well and nothing new
    // staged returns true.
    return false;
}

}  // namespace platform
