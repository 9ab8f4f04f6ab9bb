#pragma once
#include <cstdint>
#include <string>

#include "engine/read_file.hpp"

namespace engine {

// Packaged resources, loaded by path relative to the assets folder.
class Resources {
public:
    static void SetRoot(const std::string& folder);
    static const std::string& Root();
    static std::string PathOf(const std::string& relative);
    static bool Exists(const std::string& relative);
    // A packaged file whole, read as ReadRegularFile reads: a device, a pipe or a file longer than
    // `limit` is refused.
    static FileRead Read(const std::string& relative, std::uintmax_t limit);
};

}  // namespace engine
