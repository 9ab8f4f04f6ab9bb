#pragma once
#include <cstdint>
#include <string>

namespace engine {

// What reading one whole file gave: its bytes, or that it is missing, or why it was refused.
struct FileRead {
    enum class Status { Read, Missing, Refused };
    Status status = Status::Missing;
    std::string bytes;
    std::string error;  // why it is missing or was refused

    bool Ok() const { return status == Status::Read; }
};

// The one way the game reads a file whole. Only a regular file (a link to one counts) of at most
// `limit` bytes is read; a device, a pipe, a folder or a longer file is refused at once, without
// blocking and without reading past the limit, so no file can stall or swamp the game.
FileRead ReadRegularFile(const std::string& path, std::uintmax_t limit);

}  // namespace engine
