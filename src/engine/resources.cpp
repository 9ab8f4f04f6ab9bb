/*
 * Finds and reads files under one process-wide root folder, which applies to later calls once
 * changed.
 */
#include "engine/resources.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {
std::string& RootPath() {
    // Built on first use, so it is ready even for a call made during static initialisation.
    static std::string root = "assets";
    return root;
}
}  // namespace

void Resources::SetRoot(const std::string& folder) { RootPath() = folder; }
const std::string& Resources::Root() { return RootPath(); }
std::string Resources::PathOf(const std::string& relative) { return RootPath() + "/" + relative; }

bool Resources::Exists(const std::string& relative) {
    std::error_code ec;
    // With the error code, a failed lookup returns false instead of throwing.
    return std::filesystem::is_regular_file(PathOf(relative), ec);
}

std::optional<std::string> Resources::ReadText(const std::string& relative) {
    std::ifstream in(PathOf(relative), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace engine
