/*
 * Checks that the sound, music and notification switches carry through from their stored flags to
 * the profile, the audio and the controls on screen. The stored flags are inverted: 1 means off, 0
 * means on. A test that needs a particular starting state therefore writes the flag first and
 * starts the game or opens a scene after that. Results are read from the recording audio device's
 * history, from the announced events, or from the pictures and labels of a switch. The fixture's
 * helpers split that history into looping music starts and everything else, and parameterised
 * suites run one scenario per switch.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "caseplay/case_file.hpp"
#include "engine/audio.hpp"
#include "engine/ui.hpp"
#include "menus/button_animation.hpp"
#include "menus/music_button.hpp"
#include "menus/sound_button.hpp"
#include "preferences/audio_controller.hpp"
#include "preferences/profile_manager.hpp"
#include "scenes/scenes.hpp"
#include "scenes/ui_kit.hpp"
#include "support/game_fixture.hpp"

namespace corvain::testing {
namespace {

constexpr const char* kMusic = "audio/music.wav";

// Everything the three switches announce while it lives, in order.
class Announcements {
public:
    // The handlers capture this and write to the object's own list, so what gets recorded depends
    // on when it is created: before Boot it also hears the startup, after Boot only what the test
    // does next.
    Announcements() {
        subscriptions.push_back(
            ProfileManager::OnSoundStatusChangedEvent.Subscribe([this](bool on) { Hear("sound", on); }));
        subscriptions.push_back(
            ProfileManager::OnMusicStatusChangedEvent.Subscribe([this](bool on) { Hear("music", on); }));
        subscriptions.push_back(ProfileManager::OnNotificationStatusChangedEvent.Subscribe(
            [this](bool on) { Hear("notification", on); }));
    }
    // A copy would hold handlers that still point at the original object, so copying is ruled out.
    Announcements(const Announcements&) = delete;
    Announcements& operator=(const Announcements&) = delete;

    // Declared before the subscriptions, so it is built before the first handler exists and
    // destroyed after the subscriptions are gone.
    std::vector<std::string> heard;

private:
    void Hear(const char* name, bool on) { heard.push_back(std::string(name) + (on ? " on" : " off")); }
    std::vector<engine::Subscription> subscriptions;
};

// Adds audio helpers to the game fixture. Profile() dereferences the singleton unchecked, so a
// test has to boot the game or open a scene with the services before calling it.
class AudioPreferences : public GameFixture {
protected:
    ProfileManager& Profile() { return *ProfileManager::Instance.Get(); }
    // Looks the music object up again on each call and gives null when it or its audio source is
    // absent, so no pointer is kept across a scene load.
    engine::AudioSource* Music() {
        engine::Object* music = world().Find("BGMusic");
        return music ? music->GetComponent<engine::AudioSource>() : nullptr;
    }
    int MusicStarts() {
        int n = 0;
        // The comparison adds 1 or 0. Only looping plays of the music clip count, so a result of 1
        // means the loop was started once and not restarted by a later scene.
        for (auto& played : Audio().History()) n += played.clip == kMusic && played.loop;
        return n;
    }
    // Returns copies of the history entries that are not the music, in playing order. The result
    // is a snapshot: effects played later need another call.
    std::vector<engine::RecordingAudioDevice::Played> Effects() {
        std::vector<engine::RecordingAudioDevice::Played> out;
        for (auto& played : Audio().History())
            if (played.clip != kMusic) out.push_back(played);
        return out;
    }
    bool EffectPlayed(const std::string& clip) {
        for (auto& played : Effects())
            if (played.clip == clip) return true;
        return false;
    }
    // From the first page of the open case to its finished panel through the right option.
    void SolveOpenCase(int n) {
        // The file is loaded only to learn the page count and the right answer, so n must be the
        // case already open on screen. The asserts here end this helper, not the calling test.
        std::optional<CaseFile> content = CaseFile::Load(n);
        ASSERT_TRUE(content);
        for (std::size_t i = 0; i < content->pages.size(); ++i) Press("btnNext");
        // The right option is stored counting from zero while the buttons count from one, so a
        // stored 0 presses "option-1".
        Press("option-" + std::to_string(content->rightOption + 1));
        ASSERT_TRUE(Visible("levelComplete"));
    }
};

TEST_F(AudioPreferences, AFreshInstallHasEverySwitchOnAnnouncesNothingAndLoopsTheMusic) {
    // Subscribed before Boot, so an announcement made while the profile is being read would be
    // caught.
    Announcements announcements;
    Boot();
    ASSERT_TRUE(ProfileManager::Instance);
    EXPECT_TRUE(Profile().isSoundEnabled);
    EXPECT_TRUE(Profile().isMusicEnabled);
    EXPECT_TRUE(Profile().isNotificationEnabled);
    // The streamed front() is evaluated only when the check fails, which is when the list has an
    // entry.
    EXPECT_TRUE(announcements.heard.empty()) << announcements.heard.front();
    EXPECT_EQ(MusicStarts(), 1);
    ASSERT_NE(Music(), nullptr);
    EXPECT_TRUE(Music()->IsPlaying());
    EXPECT_EQ(world().ActiveSceneName(), "Episode1") << "the music stays on past the boot screen";
}

// One row per switch: the key set to 1, and the state expected of all three switches, so a flag
// that leaks into another switch shows up.
struct StoredOff {
    const char* key;
    bool sound, music, notification;
};

// Lets GoogleTest print the row by its key instead of dumping its bytes.
void PrintTo(const StoredOff& c, std::ostream* os) { *os << c.key; }

class SwitchStoredOff : public AudioPreferences, public ::testing::WithParamInterface<StoredOff> {};

TEST_P(SwitchStoredOff, ReadsOffAtStartAndOnlyTheMusicSwitchSilencesTheMusic) {
    const StoredOff& c = GetParam();
    // Written before Boot because the profile takes up its state at the start; 1 stands for off.
    store->SetInt(c.key, 1);
    Boot();
    EXPECT_EQ(Profile().isSoundEnabled, c.sound);
    EXPECT_EQ(Profile().isMusicEnabled, c.music);
    EXPECT_EQ(Profile().isNotificationEnabled, c.notification);
    EXPECT_EQ(MusicStarts(), c.music ? 1 : 0);
    // The music object is expected even when its switch is off: it is silent, not absent.
    EXPECT_EQ(Music()->IsPlaying(), c.music);
}

// The key doubles as the test name, so it has to stay within letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, SwitchStoredOff,
                         ::testing::Values(StoredOff{"isSoundEnabled", false, true, true},
                                           StoredOff{"isMusicEnabled", true, false, true},
                                           StoredOff{"isNotificationEnabled", true, true, false}),
                         [](const auto& row) { return std::string(row.param.key); });

// A row holds a pointer to the member function, so one test body can call any of the three toggles
// on the live profile.
struct SwitchToggle {
    const char* name;
    const char* key;
    void (ProfileManager::*toggle)();
};

void PrintTo(const SwitchToggle& c, std::ostream* os) { *os << c.name; }

class ToggleSwitch : public AudioPreferences, public ::testing::WithParamInterface<SwitchToggle> {};

TEST_P(ToggleSwitch, OffThenOnStoresTheInvertedFlagAndAnnouncesEachChange) {
    const SwitchToggle& c = GetParam();
    Boot();
    // Created after Boot, so the list holds just the two toggles below.
    Announcements announcements;
    (Profile().*c.toggle)();
    // The fallback of -1 keeps a missing key apart from a stored 0. Starting from on, the first
    // toggle stores 1 (off) and the second stores 0 (on).
    EXPECT_EQ(store->GetInt(c.key, -1), 1);
    (Profile().*c.toggle)();
    EXPECT_EQ(store->GetInt(c.key, -1), 0);
    EXPECT_EQ(announcements.heard,
              (std::vector<std::string>{std::string(c.name) + " off", std::string(c.name) + " on"}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ToggleSwitch,
    ::testing::Values(SwitchToggle{"sound", "isSoundEnabled", &ProfileManager::ToggleSoundStatus},
                      SwitchToggle{"music", "isMusicEnabled", &ProfileManager::ToggleMusicStatus},
                      SwitchToggle{"notification", "isNotificationEnabled",
                                   &ProfileManager::ToggleNotificationStatus}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(AudioPreferences, TheMusicStopsAndResumesWithItsSwitch) {
    Boot();
    ASSERT_TRUE(Music()->IsPlaying());
    Profile().ToggleMusicStatus();
    EXPECT_FALSE(Music()->IsPlaying());
    // A frame runs while the switch is off, to show that no per-frame update starts the music
    // again.
    Frames(1);
    EXPECT_FALSE(Music()->IsPlaying());
    Profile().ToggleMusicStatus();
    EXPECT_TRUE(Music()->IsPlaying());
}

class SoundSwitchOnACase : public AudioPreferences, public ::testing::WithParamInterface<bool> {};

TEST_P(SoundSwitchOnACase, EffectsIncludingTheClickPlayOnlyWhileTheSoundIsOn) {
    const bool soundOn = GetParam();
    // With the sound on the key is left unwritten, so that run also covers the default of a fresh
    // install.
    if (!soundOn) store->SetInt("isSoundEnabled", 1);
    Boot();
    // Boot lands on the scene of case 201, which is what the helper needs. Solving it produces the
    // page clicks, the clap and the completion sound.
    SolveOpenCase(201);
    if (soundOn) {
        EXPECT_TRUE(EffectPlayed("audio/btnPress.wav"));
        EXPECT_TRUE(EffectPlayed("audio/clapSound.wav"));
        EXPECT_TRUE(EffectPlayed("audio/levelCompleteSound.wav"));
    } else {
        // Front() is read only on failure, to name the first effect that got through.
        EXPECT_TRUE(Effects().empty()) << Effects().front().clip;
    }
}

INSTANTIATE_TEST_SUITE_P(Switch, SoundSwitchOnACase, ::testing::Bool(),
                         [](const auto& row) { return std::string(row.param ? "on" : "off"); });

TEST_F(AudioPreferences, AfterOneClapEveryLaterEffectPlaysAtHalfVolume) {
    Boot();
    SolveOpenCase(201);
    std::vector<engine::RecordingAudioDevice::Played> effects = Effects();
    // Index of the first clap; it equals the size when there was none, which the next assertion
    // rejects.
    std::size_t clap = 0;
    while (clap < effects.size() && effects[clap].clip != "audio/clapSound.wav") ++clap;
    ASSERT_LT(clap, effects.size());
    // Without an effect before the clap, the full-volume loop below would pass without checking
    // anything.
    ASSERT_GT(clap, 0u) << "the page turns click before the clap";
    for (std::size_t i = 0; i < clap; ++i) EXPECT_FLOAT_EQ(effects[i].volume, 1.0f) << effects[i].clip;

    // On to the next case: the lowered volume stays with the player across the load.
    Seconds(1);
    Press("btnContinue");
    ASSERT_EQ(world().ActiveSceneName(), "Episode2");
    Frames(1);
    Press("btnNext");
    AudioController* audio = AudioController::Instance.Get();
    ASSERT_NE(audio, nullptr);
    audio->PlayLevelUpSound();
    audio->PlayWrongAnswerSound();
    audio->PlayInputSound();
    audio->PlayInputRevertSound();
    audio->PlayCoinRewardSound();
    audio->PlayRemoveLetterSound();
    // The earlier list is a copy, so it is fetched again to include the sounds just played.
    effects = Effects();
    // Requires at least eight effects after the clap, so calls that recorded nothing cannot go
    // unnoticed. With the clap at index 3 the list needs 12 entries, leaving indexes 4 to 11 after
    // it. The loop starts at the clap itself, which already plays at half volume.
    ASSERT_GT(effects.size(), clap + 8);
    for (std::size_t i = clap; i < effects.size(); ++i)
        EXPECT_FLOAT_EQ(effects[i].volume, 0.5f) << effects[i].clip;
}

// A switch control alone on a screen with the run's services, its pictures "on.png"/"off.png"
// and its two labels.
struct SwitchScreen {
    const char* name;
    const char* key;
    // A plain function pointer: the builder gets everything it needs from the world passed to it.
    void (*build)(engine::World&);
    void (ProfileManager::*toggle)();
};

void PrintTo(const SwitchScreen& c, std::ostream* os) { *os << c.name; }

struct SwitchParts {
    engine::Button* button;
    engine::Image* image;
    engine::Object* on;
    engine::Object* off;
};

// Builds what both switch controls share. The services come along because the scene is opened
// directly, without the boot screen. The names "switch", "txtOn" and "txtOff" are the ones the
// test presses and looks up, so they must change together.
SwitchParts BuildSwitchParts(engine::World& w) {
    scenes::AddServices(w);
    engine::Object* canvas = ui::MakeCanvas(w);
    engine::Object* control = w.CreateObject("switch", canvas);
    SwitchParts parts{};
    parts.image = control->AddComponent<engine::Image>();
    parts.button = control->AddComponent<engine::Button>();
    parts.on = w.CreateObject("txtOn", control);
    parts.on->AddComponent<engine::Label>()->text = "On";
    parts.off = w.CreateObject("txtOff", control);
    parts.off->AddComponent<engine::Label>()->text = "Off";
    return parts;
}

void BuildMusicButton(engine::World& w) {
    SwitchParts parts = BuildSwitchParts(w);
    // The control sits on the same object as its button. Its fields are filled after AddComponent
    // returns, so they are not yet set while the component is being constructed.
    auto* b = parts.button->GetObject().AddComponent<MusicButton>();
    b->btnMusic = parts.button;
    b->btnMusicImage = parts.image;
    b->musicOnSprite = "on.png";
    b->musicOffSprite = "off.png";
    b->txtOnText = parts.on;
    b->txtOffText = parts.off;
}

void BuildSoundButton(engine::World& w) {
    SwitchParts parts = BuildSwitchParts(w);
    // Same wiring as the music control, with the same picture names, so one set of expectations
    // serves both.
    auto* b = parts.button->GetObject().AddComponent<SoundButton>();
    b->btnSound = parts.button;
    b->btnSoundImage = parts.image;
    b->soundOnSprite = "on.png";
    b->soundOffSprite = "off.png";
    b->txtOnText = parts.on;
    b->txtOffText = parts.off;
}

class SwitchControl : public AudioPreferences, public ::testing::WithParamInterface<SwitchScreen> {
protected:
    // Checks the picture and both labels together: exactly one label may show. The when text tells
    // the three stages of the test apart in a failure.
    void ExpectShows(bool on, const char* when) {
        engine::Object* control = world().Find("switch");
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->GetComponent<engine::Image>()->picture, on ? "on.png" : "off.png") << when;
        EXPECT_EQ(Visible("txtOn"), on) << when;
        EXPECT_EQ(Visible("txtOff"), !on) << when;
    }
};

TEST_P(SwitchControl, ShowsTheStoredStateAndFollowsEveryToggle) {
    const SwitchScreen& c = GetParam();
    world().RegisterScene("Switch", c.build);
    // Stored before Open, so the control's first appearance has to come from the flag and not from
    // a toggle.
    store->SetInt(c.key, 1);
    Open("Switch");
    ExpectShows(false, "stored off");

    Press("switch");
    EXPECT_EQ(store->GetInt(c.key, -1), 0);
    ExpectShows(true, "pressed on");

    (ProfileManager::Instance.Get()->*c.toggle)();  // from another control
    // This change bypasses the button, so the control can only be right if it follows the profile
    // and not just its own presses.
    EXPECT_EQ(store->GetInt(c.key, -1), 1);
    ExpectShows(false, "toggled off elsewhere");
}

INSTANTIATE_TEST_SUITE_P(Table, SwitchControl,
                         ::testing::Values(SwitchScreen{"music", "isMusicEnabled", BuildMusicButton,
                                                        &ProfileManager::ToggleMusicStatus},
                                           SwitchScreen{"sound", "isSoundEnabled", BuildSoundButton,
                                                        &ProfileManager::ToggleSoundStatus}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(AudioPreferences, ButtonAnimationTriggersPressOnlyWhereThereIsAnAnimator) {
    // Captured by reference by the scene builder and the listener, so presses of the plain button
    // must happen while this test body runs.
    int plainPresses = 0;
    world().RegisterScene("Animated", [&plainPresses](engine::World& w) {
        engine::Object* canvas = ui::MakeCanvas(w);
        engine::Object* animated = w.CreateObject("animated", canvas);
        animated->AddComponent<engine::Button>();
        animated->AddComponent<engine::Animator>();
        animated->AddComponent<ButtonAnimation>();
        engine::Object* plain = w.CreateObject("plain", canvas);
        plain->AddComponent<engine::Button>()->AddListener([&plainPresses] { ++plainPresses; });
        plain->AddComponent<ButtonAnimation>();
    });
    Open("Animated");
    auto* animated = world().Find("animated")->GetComponent<ButtonAnimation>();
    auto* plain = world().Find("plain")->GetComponent<ButtonAnimation>();
    // The flag reflects whether the object carries an animator; only the first button was given
    // one.
    EXPECT_TRUE(animated->doAnimate);
    EXPECT_FALSE(plain->doAnimate);
    EXPECT_EQ(plain->thisButton, world().Find("plain")->GetComponent<engine::Button>());

    Press("animated");
    EXPECT_EQ(world().Find("animated")->GetComponent<engine::Animator>()->Triggers(),
              std::vector<std::string>{"Press"});
    // Marks the log position so that only lines written by the press below are searched for
    // errors.
    std::size_t before = engine::Log::LineCount();
    Press("plain");
    // The button's own listener still runs when there is nothing to animate.
    EXPECT_EQ(plainPresses, 1);
    for (auto& line : engine::Log::LinesSince(before))
        EXPECT_NE(line.level, engine::Log::Level::Error) << line.text;
}

}  // namespace
}  // namespace corvain::testing
