#pragma once
#include <map>
#include <string>

namespace bench {

// Figures the goal benchmarks leave behind, by name, for the table printed after the run.
std::map<std::string, double>& Figures();

// Prints each goal with its figure, its baseline and whether it holds; returns how many fail.
int PrintGoals(const std::map<std::string, double>& figures);

}  // namespace bench
