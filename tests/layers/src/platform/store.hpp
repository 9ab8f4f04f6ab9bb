#pragma once
#include "engine/fine.hpp"
#include "state/keys.hpp"
