#pragma once

namespace engine::sdl {

// For start-up measurements: when the environment names a descriptor in CORVAIN_PRESENT_FD,
// the first frame presented writes one byte to it, so a driver can time the start to the
// first picture on screen without the shutdown. Free on every later frame.
void SignalFirstPresent();

}  // namespace engine::sdl
