/*
 * Opens a path, checks on the open descriptor that it is a regular file within the limit, then
 * reads it to the end. Checking the descriptor rather than the path means the file examined is the
 * one read. Each failure after the open replaces the result but still reaches the single close at
 * the bottom.
 */
#include "engine/read_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

std::string Bytes(std::uintmax_t n) { return std::to_string(n) + " bytes"; }

FileRead Refused(std::string why) { return {FileRead::Status::Refused, {}, std::move(why)}; }

}  // namespace

FileRead ReadRegularFile(const std::string& path, std::uintmax_t limit) {
    // Without O_NONBLOCK, opening a pipe nobody writes would wait for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // Kept at once, since later library calls may overwrite errno.
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) return {FileRead::Status::Missing, {}, "no such file"};
        return Refused(std::strerror(error));
    }
    struct stat info {};
    FileRead out;
    if (::fstat(fd, &info) != 0) {
        out = Refused(std::strerror(errno));
    } else if (!S_ISREG(info.st_mode)) {
        out = Refused("not a regular file");
    } else if (static_cast<std::uintmax_t>(info.st_size) > limit) {
        out = Refused(Bytes(static_cast<std::uintmax_t>(info.st_size)) + "; at most " +
                      std::to_string(limit) + " are read");
    } else {
        out.status = FileRead::Status::Read;
        // Read until the end, but never more than one byte past the limit: that byte tells a file
        // that grew since fstat from one that did not.
        const std::uintmax_t most = limit + 1;
        std::size_t done = 0;
        // The spare byte lets an unchanged file meet its end without the buffer growing.
        out.bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
        for (;;) {
            if (done == out.bytes.size()) {
                if (done >= most) break;
                // With a limit of 100, a file of 40 bytes that keeps growing gets buffers of 41,
                // 82 and 101 bytes; filling the last one ends the loop and the file is refused.
                out.bytes.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(most, done * 2)));
            }
            const ssize_t n = ::read(fd, out.bytes.data() + done, out.bytes.size() - done);
            // A signal interrupted the read before any byte came, so it is simply tried again.
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                if (n < 0) out = Refused(std::strerror(errno));
                break;
            }
            done += static_cast<std::size_t>(n);
        }
        if (out.Ok() && done > limit) out = Refused("longer than the " + Bytes(limit) + " read");
        // Cuts off the unused end of the buffer, so the size is the count actually read.
        if (out.Ok()) out.bytes.resize(done);
    }
    ::close(fd);
    return out;
}

}  // namespace engine
