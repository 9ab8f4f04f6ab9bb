#pragma once
#include "platform/store.hpp"
