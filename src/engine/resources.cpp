/*
 * Joins relative names to one process-wide root folder, "assets" until SetRoot changes it; the
 * existence check and the read both build their path through PathOf.
 */
#include "engine/resources.hpp"

#include <filesystem>

namespace engine {
namespace {
std::string& RootPath() {
    // Built on first use, so static initialisers in other files can call this.
    static std::string root = "assets";
    return root;
}
}  // namespace

void Resources::SetRoot(const std::string& folder) { RootPath() = folder; }
const std::string& Resources::Root() { return RootPath(); }
std::string Resources::PathOf(const std::string& relative) { return RootPath() + "/" + relative; }

bool Resources::Exists(const std::string& relative) {
    // With an error code, a failed lookup reads as false instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(PathOf(relative), ec);
}

FileRead Resources::Read(const std::string& relative, std::uintmax_t limit) {
    return ReadRegularFile(PathOf(relative), limit);
}

}  // namespace engine
