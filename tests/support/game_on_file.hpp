#pragma once
#include <memory>
#include <string>

#include "app/game.hpp"
#include "app/script_runner.hpp"
#include "engine/resources.hpp"
#include "engine/static_state.hpp"
#include "engine/ui.hpp"
#include "platform/sqlite_store.hpp"

namespace corvain::testing {

// The game on the real store file and data folder, so a run can end the way a process does:
// quitting, or killed with nothing more written.
class OnFile {
public:
    explicit OnFile(const std::string& folder) {
        engine::StaticState::ResetAll();
        engine::Resources::SetRoot(CORVAIN_ASSETS_DIR);
        game = std::make_unique<Game>(platform::SqliteStore::Open(folder), folder);
        // A language is already picked, so the first case opens on its story.
        if (!game->Store().HasKey("Language Selected")) game->Store().SetInt("Language Selected", 1);
        game->Start();
        Frames(61);  // the boot second, then the case it opens
    }
    ~OnFile() { engine::StaticState::ResetAll(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) game->World().StepFrame(Game::kFrame);
    }
    void Press(const std::string& name) {
        engine::Object* object = ScriptRunner::FindPath(game->World(), name);
        if (!object) return;
        for (auto* control : object->ComponentsInChildren<engine::Selectable>(false))
            if (control->interactable) {
                // Like a player, wait out the press guard of what has only just appeared.
                engine::Ref<const engine::Selectable> alive(control);
                for (int frames = 0; alive && game->World().PressGuarded(*control) && frames < 60; ++frames)
                    Frames(1);
                if (!alive) break;
                game->World().QueuePress(control);
                break;
            }
        Frames(1);
    }
    // From a story page to the question; then a wrong option (the first, for case 201) and the reveal.
    void ToQuestion() {
        for (int i = 0; i < 20 && !ScriptRunner::FindPath(game->World(), "option-1"); ++i) Press("btnNext");
    }
    void Reveal(const std::string& wrongOption = "option-1") {
        ToQuestion();
        Press(wrongOption);
        Press("btnShowAnswer");
    }
    platform::SettingsStore& Store() { return game->Store(); }
    int PendingRecords() {
        int n = 0;
        for (const auto& entry : Store().Entries()) n += entry.key.starts_with("Pending points ");
        return n;
    }

    std::unique_ptr<Game> game;
};

}  // namespace corvain::testing
