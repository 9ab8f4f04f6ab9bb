/*
 * Writes one byte to the descriptor at the first call and closes it; the flag is set before
 * parsing, so an absent or malformed number is not retried.
 */
#include "engine/sdl/present_signal.hpp"

#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace engine::sdl {

void SignalFirstPresent() {
    static bool done = false;
    if (done) return;
    done = true;
    const char* name = std::getenv("CORVAIN_PRESENT_FD");
    int fd = -1;
    if (!name || std::from_chars(name, name + std::strlen(name), fd).ec != std::errc() || fd < 0) return;
    const char byte = 'p';
    [[maybe_unused]] ssize_t written = write(fd, &byte, 1);
    close(fd);
}

}  // namespace engine::sdl
