#pragma once
#include "ads/banner.hpp"
