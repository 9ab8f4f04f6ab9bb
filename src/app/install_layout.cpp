/*
 * Works out where the program's resources and readme lie, starting from the executable's own path.
 * Installed locations are tried first, and the checkout's copies count only when the program runs
 * from its build folder.
 */
#include "app/install_layout.hpp"

#include "app/build_info.hpp"

namespace corvain {
namespace fs = std::filesystem;

InstallLayout InstallLayout::OfThisBuild(const char* argv0) {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Fallback when the /proc link can't be read; with argv0 null as well, the path stays empty.
    if (ec && argv0) exe = fs::weakly_canonical(argv0, ec);
    return {exe,
            build::kInstalledResources,
            build::kInstalledReadme,
            build::kBuildFolder,
            build::kCheckoutAssets,
            build::kCheckoutReadme};
}

bool InstallLayout::RunsFromBuildFolder() const {
    std::error_code ec;
    // A failed comparison, such as a missing folder, yields false instead of throwing.
    return !buildFolder.empty() && fs::equivalent(executable.parent_path(), buildFolder, ec);
}

// A given folder replaces the whole search list, so a wrong one is not rescued by the defaults.
std::vector<fs::path> InstallLayout::ResourceFolders(const std::string& given) const {
    if (!given.empty()) return {given};
    std::vector<fs::path> folders = {(executable.parent_path() / installedResources).lexically_normal()};
    if (RunsFromBuildFolder()) folders.push_back(checkoutAssets);
    return folders;
}

std::optional<fs::path> InstallLayout::FindResources(const std::string& given) const {
    std::error_code ec;
    // The first folder containing the marker file wins.
    for (const fs::path& folder : ResourceFolders(given))
        if (fs::is_regular_file(folder / kMarker, ec)) return folder;
    return std::nullopt;
}

// An empty path means no readme was found.
fs::path InstallLayout::Readme() const {
    std::error_code ec;
    fs::path installed = (executable.parent_path() / installedReadme).lexically_normal();
    if (fs::is_regular_file(installed, ec)) return installed;
    if (RunsFromBuildFolder() && fs::is_regular_file(checkoutReadme, ec)) return checkoutReadme;
    return {};
}

}  // namespace corvain
