#pragma once
#include <string>

namespace state {

// Every screen is a scene loaded by name.
struct SceneCatalogue {
    static constexpr const char* kBoot = "Boot";
    static constexpr const char* kMainMenu = "MainMenu";
    static constexpr const char* kLevelMenu = "LevelMenu";
    static constexpr const char* kRate = "Rate";
    static constexpr int kCaseScenes = 200;

    // Case n is played in scene "Episode" + (n - 200): case 201 in "Episode1". Worked out in 64
    // bits, so no stored number can overflow it.
    static std::string SceneForCase(int n) {
        return "Episode" + std::to_string(static_cast<long long>(n) - 200);
    }
    // The case of a case scene's index k.
    static int CaseForScene(int k) { return 200 + k; }
};

}  // namespace state
