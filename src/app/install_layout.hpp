#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace corvain {

// Where the game's own files are for the executable that runs: beside it once installed
// (bin/corvain with share/corvain/), or in the checkout when it runs from the build folder that made it.
struct InstallLayout {
    std::filesystem::path executable;          // the running file, symbolic links resolved
    std::filesystem::path installedResources;  // relative to the executable's folder
    std::filesystem::path installedReadme;     // relative to the executable's folder
    std::filesystem::path buildFolder;
    std::filesystem::path checkoutAssets;
    std::filesystem::path checkoutReadme;

    // This build's layout for the running executable (argv[0] when /proc/self/exe does not read).
    static InstallLayout OfThisBuild(const char* argv0);

    // The folders to take resources from, in order. A folder given (--assets, else $CORVAIN_ASSETS)
    // is the only one; otherwise the installed tree, then the checkout's assets/ for the executable
    // of its build folder, so an installed game never reads a checkout.
    std::vector<std::filesystem::path> ResourceFolders(const std::string& given) const;
    // The first of those that holds the game's resources.
    std::optional<std::filesystem::path> FindResources(const std::string& given) const;
    // The README that goes with this executable; empty when there is none.
    std::filesystem::path Readme() const;

    // The file every resource folder has: the English string table.
    static constexpr const char* kMarker = "Localization/Xmls/strings-en.xml";

private:
    bool RunsFromBuildFolder() const;
};

}  // namespace corvain
