#pragma once
// Sideways: net/ shares the lowest group with ads/, so neither may include the other.
#include "net/check.hpp"
// Up: points/ includes ads/, and this would close the cycle.
#include "points/ledger.hpp"
