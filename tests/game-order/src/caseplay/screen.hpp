#pragma once
// A folder that was never given a place in the order.
#include "attic/box.hpp"
#include "points/ledger.hpp"
