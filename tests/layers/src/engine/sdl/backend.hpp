#pragma once
// Points up: only app/ may reach the back-end, and it reaches the engine only.
#include "platform/store.hpp"
