#pragma once
#include "caseplay/case.hpp"
