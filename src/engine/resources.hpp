#pragma once
#include <optional>
#include <string>

namespace engine {

// Packaged resources, loaded by path relative to the assets folder.
class Resources {
public:
    static void SetRoot(const std::string& folder);
    static const std::string& Root();
    static std::string PathOf(const std::string& relative);
    static bool Exists(const std::string& relative);
    static std::optional<std::string> ReadText(const std::string& relative);
};

}  // namespace engine
