#pragma once
#include "engine/sdl/backend.hpp"
#include "scenes/screen.hpp"
