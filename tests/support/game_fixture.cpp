/*
 * Fills the temporary asset folder a test has switched to, with text given by the test or a copy
 * of the shipped English table.
 */
#include "support/game_fixture.hpp"

#include <fstream>
#include <iterator>

namespace corvain::testing {

// Call UseAssetFolder first: while assetDir is empty the path is relative to the working
// directory, and TearDown removes nothing.
void GameFixture::WriteAsset(const std::string& relative, const std::string& text) {
    std::filesystem::path path = assetDir / relative;
    // An ofstream creates no folders, and UseAssetFolder makes only "cases".
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

void GameFixture::WriteShippedEnglishTable() {
    const char* table = "Localization/Xmls/strings-en.xml";
    std::ifstream shipped(std::string(CORVAIN_ASSETS_DIR) + "/" + table);
    WriteAsset(table, std::string(std::istreambuf_iterator<char>(shipped), {}));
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
