/*
 * Writes files through raw POSIX descriptors and moves damaged ones out of the way. Both write
 * paths share WriteAll and report failure as false plus the system's error text. For a damaged
 * file, a caller first asks AsideName for a free name, then passes it to MoveAside with the same
 * side suffixes, so that the check and the moves cover the same files.
 */
#include "platform/safe_files.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace platform {
namespace fs = std::filesystem;
namespace {

bool PathExists(const std::string& path) {
    // Looks at the link itself, not its target, so a dangling symbolic link still counts as a
    // taken name.
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Writes every byte, retrying short and interrupted writes.
bool WriteAll(int fd, std::string_view bytes, std::string& error) {
    // Counts the bytes already accepted: if 10 are asked for and the first write takes 4, the next
    // one starts at offset 4 with 6 left.
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

bool AppendToFile(const std::string& path, std::string_view bytes, bool sync, std::string& error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    bool ok = WriteAll(fd, bytes, error);
    if (ok && sync && ::fdatasync(fd) != 0) {
        // The text is taken before close, which may change errno.
        error = std::strerror(errno);
        ok = false;
    }
    ::close(fd);
    return ok;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error) {
    const fs::path target(path);
    const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    // The temporary file sits beside the target because a rename replaces a file in one step only
    // within one file system; the process id keeps two processes from sharing it.
    const std::string temp = path + ".tmp-" + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    if (!WriteAll(fd, bytes, error)) {
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        error = std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        error = std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    // The new content is already in place under its final name here, so the result of the folder
    // sync does not change the answer.
    SyncFolder(folder);
    return true;
}

std::string AsideName(const std::string& path, const std::vector<std::string>& sideSuffixes) {
    const std::string base = path + ".corrupt-" + Timestamp();
    // The first try has no number, the next ones end in "-2", "-3" and so on, until the name and
    // all its suffixed forms are free.
    for (int n = 1;; ++n) {
        std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
        bool taken = PathExists(candidate);
        for (const std::string& suffix : sideSuffixes) taken = taken || PathExists(candidate + suffix);
        if (!taken) return candidate;
    }
}

bool MoveAside(const std::string& path, const std::string& aside, std::string& error,
               const std::vector<std::string>& sideSuffixes) {
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    for (const std::string& suffix : sideSuffixes)
        if (PathExists(path + suffix)) fs::rename(path + suffix, aside + suffix, ec);
    return true;
}

}  // namespace platform
