#pragma once
// Points up: the engine knows nothing of the game.
#include "caseplay/case.hpp"
#include "engine/fine.hpp"
