#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game.hpp"
#include "app/script_runner.hpp"
#include "engine/audio.hpp"
#include "engine/log.hpp"
#include "engine/log_capture.hpp"
#include "engine/resources.hpp"
#include "engine/static_state.hpp"
#include "engine/ui.hpp"
#include "platform/in_memory_store.hpp"

namespace corvain::testing {

// The whole game, headless, on an in-memory store, stepped at 60 frames per second.
class GameFixture : public ::testing::Test {
protected:
    // Static slots and values start and end every test empty, so no test leans on another.
    void SetUp() override {
        engine::StaticState::ResetAll();
        engine::Log::Clear();
        log = std::make_unique<engine::LogCapture>();
        engine::Resources::SetRoot(CORVAIN_ASSETS_DIR);
        auto owned = std::make_unique<platform::InMemoryStore>();
        store = owned.get();
        game = std::make_unique<Game>(std::move(owned));
        // The machine's locale must not pick the tables a test reads.
        game->Device().language = "English";
    }
    void TearDown() override {
        game.reset();
        engine::StaticState::ResetAll();
        engine::Resources::SetRoot(CORVAIN_ASSETS_DIR);
        if (!assetDir.empty()) std::filesystem::remove_all(assetDir);
    }

    engine::World& world() { return game->World(); }

    // Opens the boot screen and lets its second pass, plus one frame for the next screen to start.
    void Boot() {
        game->Start();
        Seconds(1.0);
        Frames(1);
    }
    // Opens a scene directly, as if the player had got there, and starts it.
    void Open(const std::string& scene) {
        world().LoadSceneNow(scene);
        Frames(1);
    }
    void OpenCase(int n) {
        store->SetInt("Current Level", n);
        Open("Episode" + std::to_string(n - 200));
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            game->Settle();
            world().StepFrame(Game::kFrame);
        }
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    // "a/b": the first visible b below the first visible a, as scripts name objects.
    engine::Object* Find(const std::string& path) { return ScriptRunner::FindPath(world(), path); }
    // Presses a visible control as a tap would and runs that frame. Like a player, it first
    // waits out the press guard of a control that has only just appeared.
    void Press(const std::string& name) {
        engine::Object* object = Find(name);
        ASSERT_NE(object, nullptr) << "no visible " << name << " on " << world().ActiveSceneName();
        engine::Selectable* control = nullptr;
        for (auto* s : object->ComponentsInChildren<engine::Selectable>(false))
            if (s->interactable) {
                control = s;
                break;
            }
        ASSERT_NE(control, nullptr) << name << " has no interactable control";
        WaitOutPressGuard(*control);
        world().QueuePress(control);
        Frames(1);
    }
    // Presses next until a case's question shows. Bounded: a page count that never reaches the
    // question (a page number not reset, say) fails the test instead of hanging it.
    void ToQuestion() {
        for (int presses = 0; !Visible("option-1"); ++presses) {
            ASSERT_LT(presses, kMostPages) << "the question never showed on " << world().ActiveSceneName();
            Press("btnNext");
        }
    }
    static constexpr int kMostPages = 20;
    // A tap at a reference-canvas point, pointer down on one frame and up on the next.
    void TapAt(float x, float y) {
        if (engine::Selectable* hit = world().HitTest({x, y})) WaitOutPressGuard(*hit);
        engine::Rect at = world().CanvasToScreen({{x, y}, {x, y}});
        world().GetInput().SetPointer(at.min, true);
        Frames(1);
        world().GetInput().SetPointer(at.min, false);
        Frames(1);
    }
    void WaitOutPressGuard(const engine::Selectable& control) {
        engine::Ref<const engine::Selectable> alive(&control);
        // The guard lasts 0.15 s; a second of frames without it ending is a fault, not a wait.
        for (int frames = 0; alive && world().PressGuarded(control); ++frames) {
            ASSERT_LT(frames, 60) << "the press guard of " << control.GetObject().Name() << " never ended";
            Frames(1);
        }
    }
    bool Visible(const std::string& name) { return Find(name) != nullptr; }
    std::string Text(const std::string& name) {
        engine::Object* object = Find(name);
        if (!object) return "<hidden>";
        auto* label = object->FindComponentInChildren<engine::Label>(false);
        return label ? label->text : "<no label>";
    }
    // Every line the test wrote, however many the log's own memory kept.
    std::vector<engine::Log::Line> LogLines() const { return log->Lines(); }
    bool Logged(const std::string& text) {
        for (auto& line : LogLines())
            if (line.text.find(text) != std::string::npos) return true;
        return false;
    }
    int CountLogged(const std::string& text) {
        int n = 0;
        for (auto& line : LogLines())
            if (line.text.find(text) != std::string::npos) ++n;
        return n;
    }
    engine::RecordingAudioDevice& Audio() {
        return static_cast<engine::RecordingAudioDevice&>(world().Audio());
    }

    // Serves assets from a fresh folder holding only the files a test writes, for cases the
    // shipped content does not have.
    void UseAssetFolder() {
        // A parameterised test's name holds a '/', which would nest the folder and leave its parent.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/') c = '_';
        assetDir = std::filesystem::temp_directory_path() /
                   ("corvain-assets-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::create_directories(assetDir / "cases");
        engine::Resources::SetRoot(assetDir.string());
    }
    void WriteAsset(const std::string& relative, const std::string& text);
    // The shipped English string table, for a test whose screens say something to the player.
    void WriteShippedEnglishTable();
    // A small valid case file for case n with three options, the second right.
    static std::string MiniCase(int n);

    std::unique_ptr<engine::LogCapture> log;
    platform::InMemoryStore* store = nullptr;
    std::unique_ptr<Game> game;
    std::filesystem::path assetDir;
};

}  // namespace corvain::testing
