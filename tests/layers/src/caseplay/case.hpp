#pragma once
#include "app/game.hpp"
#include "engine/sdl/backend.hpp"
#include "scenes/screen.hpp"
#include "state/keys.hpp"
