/*
 * Writes asset files for tests that serve their own content, and builds a small case text to put
 * in them.
 */
#include "support/game_fixture.hpp"

#include <fstream>

namespace corvain::testing {

// Call UseAssetFolder first: while assetDir is empty, a relative path lands in the working
// directory.
void GameFixture::WriteAsset(const std::string& relative, const std::string& text) {
    std::filesystem::path path = assetDir / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

std::string GameFixture::MiniCase(int n) {
    return "<case number=\"" + std::to_string(n) +
           "\" title=\"Test\">"
           "<page>First page.</page><page>Second page.</page>"
           "<question>Who?</question>"
           "<option>Ann</option><option right=\"true\">Bo</option><option>Cy</option>"
           "<solution>Bo did it.</solution></case>";
}

}  // namespace corvain::testing
