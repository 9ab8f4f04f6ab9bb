/*
 * Fills the scroll with tiles shortly after creation, rests it near the case played last, and
 * turns presses into stored progress and scene loads. OnCreate starts the tile sequence; when that
 * finishes, the list becomes visible, isInitialized ends the Readying state, and a delayed call
 * measures the content to set maxAllowedScroll, which later placements clamp against. Opening and
 * unlocking both store the current case before they ask for its scene. Tiles find this object
 * through the static slot.
 */
#include "episodes/level_controller.hpp"

#include <charconv>
#include <cstdint>

#include "ads/ad_manager.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "episodes/episode_content.hpp"
#include "localisation/localization_manager.hpp"
#include "platform/services.hpp"
#include "preferences/audio_controller.hpp"
#include "state/game_state.hpp"
#include "state/scene_catalogue.hpp"
#include "state/stored_numbers.hpp"

namespace corvain {

using state::GameState;
using state::SceneCatalogue;
using state::StoredNumbers;

engine::Slot<LevelController> LevelController::instance;

namespace {
void HideBanner() {
    if (AdManager* ads = AdManager::Instance.Get()) ads->HideBanner();
}

// 32-bit arithmetic that wraps instead of overflowing, as the stored values may be anything.
std::int32_t Wrap(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }
}  // namespace

// Every three cases move the list by one row height. With rowHeight 200, case 260 counted from 251
// gives 200 x 9 / 3 = 600, cut to maxScroll if that is smaller. A store without a last case gives
// 0 - 251 rows, a negative offset, and so 0.
int LevelController::ScrollOffset(int rowHeight, int lastPlayed, int firstOfRow, int extra, int maxScroll) {
    std::int32_t rows = Wrap(static_cast<std::int64_t>(lastPlayed) - firstOfRow);
    std::int32_t product = Wrap(static_cast<std::int64_t>(rowHeight) * rows);
    std::int32_t raw = Wrap(static_cast<std::int64_t>(product / 3) + extra);  // '/' truncates toward 0
    if (raw < 0) return 0;
    if (raw > maxScroll) return maxScroll;
    return raw;
}

// Reads the piece between the first dash and the next one, or the end of the name: "episode-251"
// gives 251. A minus sign counts as the next dash, so "episode--5" leaves an empty piece and
// fails.
bool LevelController::CaseFromTileName(const std::string& name, int& caseNumber) {
    std::size_t dash = name.find('-');
    if (dash == std::string::npos) return false;
    std::size_t end = name.find('-', dash + 1);
    std::string piece = name.substr(dash + 1, end == std::string::npos ? std::string::npos : end - dash - 1);
    if (piece.empty()) return false;
    const char* first = piece.data();
    const char* last = piece.data() + piece.size();
    auto [at, error] = std::from_chars(first, last, caseNumber);
    // The number must fill the whole piece. "25a" fails here, but by then 25 is already in
    // caseNumber, so a caller may use the result only after true.
    return error == std::errc{} && at == last;
}

void LevelController::OnCreate() {
    instance = this;
    HideBanner();
    // Stays hidden until BuildTiles has placed the last tile, so a half-built list is never seen.
    if (episodeScroll) episodeScroll->SetActive(false);
    StartSequence(BuildTiles());
    // Falls due after the start-up placement, which comes at about 0.11 s, so this one, counted
    // from case 251, decides where the list rests.
    Invoke(0.5, [this] { SetScrollPosition(); });
}

void LevelController::OnShow() {
    SubscribeWhileVisible(AdManager::OnRewardedFinishedEvent,
                          [this](bool done) { OnRewardedFinished(done); });
    // On the first showing there are no tiles to scroll yet; BuildTiles arranges that placement
    // itself.
    if (isInitialized) SetScrollPosition();
}

void LevelController::OnFrame() {
    if (!GetWorld().GetInput().BackKeyDown()) return;
    HideBanner();
    GetWorld().LoadScene(SceneCatalogue::kMainMenu);
}

engine::Sequence LevelController::BuildTiles() {
    // The only wait in this sequence: everything after it, from reading the store to showing the
    // list, happens in one resume.
    co_await engine::WaitSeconds{0.01};
    platform::SettingsStore& store = platform::Services::Store();
    engine::World& world = GetWorld();
    // Through the checked reader, so a stored number past the cases makes no tile more.
    const int last = StoredNumbers::Read(store, GameState::kNumberOfLevels, 0);
    engine::Log::Info("levels " + std::to_string(last));
    // Copies a template into the scroll, resets its position and depth, and shows it even if the
    // template itself is inactive. Gives nullptr for an empty template or a missing scroll, and
    // the loop then goes on without that tile.
    auto place = [&](const engine::Prefab& prefab) -> engine::Object* {
        if (!prefab || !episodeScroll) return nullptr;
        engine::Object* copy = world.Instantiate(prefab, episodeScroll, false);
        copy->layout.SetAnchoredPosition({0, 0});
        copy->layout.z = 0;
        copy->SetActive(true);
        return copy;
    };
    for (int n = StoredNumbers::Read(store, GameState::kStartLevel, GameState::kStartLevelDefault); n <= last;
         ++n) {
        // A native-ad tile goes in ahead of each sixth case from 256 on: the first stands before
        // case 258, the next before 264.
        if (n >= 256 && n % 6 == 0) place(nativeTemplate);
        engine::Object* tile = place(episodeContentTemplate);
        if (!tile) continue;
        // openUnlockPanel reads the case number back out of this name, so the prefix has to keep
        // its single dash just before the number.
        tile->SetName(kTilePrefix + std::to_string(n));
        if (auto* content = tile->GetComponent<EpisodeContent>()) content->SetEpisodeUI(n, TileLabel(n));
        if (n == last) break;  // a last case at the top of int must not step past it
    }
    if (episodeScroll) episodeScroll->SetActive(true);
    isInitialized = true;
    // The content is measured a little later rather than here, where its tiles have only just been
    // added.
    Invoke(0.1, [this] { SetScrollPositionOnStartup(); });
}

std::string LevelController::TileLabel(int caseNumber) const {
    const LocalizationManager* tables = LocalizationManager::Instance(GetWorld());
    // Without a text for the tag the label is just a blank and the number, as in " 251".
    return tables->GetLocalizedTextForTag(kEpisodeTag).value_or("") + " " + std::to_string(caseNumber);
}

void LevelController::PlaceScroll(int offset) {
    if (episodeScroll) episodeScroll->layout.SetAnchoredPosition({0, static_cast<float>(offset)});
}

void LevelController::SetScrollPositionOnStartup() {
    if (!episodeScroll) return;
    engine::Object* viewport = episodeScroll->Parent();
    // World height divided by world scale brings the viewport into the same local units as the
    // content's size. A world height of 800 at scale 0.5 is 1600; content of 5000 then leaves a
    // maximum of 3400. Case 260 asks for 200 x 59 / 3 + 30 = 3963 and is held at 3400. Content
    // shorter than the viewport makes the maximum negative.
    int viewportHeight =
        viewport ? static_cast<int>(viewport->WorldRect().Height() / viewport->WorldScale().y) : 0;
    int content = static_cast<int>(episodeScroll->layout.SizeDelta().y);
    maxAllowedScroll = content - viewportHeight;
    int last = platform::Services::Store().GetInt(GameState::kLastPlayedLevel, 0);
    PlaceScroll(ScrollOffset(rowHeight, last, 201, 30, maxAllowedScroll));
}

// Relies on maxAllowedScroll from the start-up measurement; while that is still 0, a positive
// offset is cut to 0 and the list stays at its top.
void LevelController::SetScrollPosition() {
    int last = platform::Services::Store().GetInt(GameState::kLastPlayedLevel, 0);
    engine::Log::Info("LastPlayedLevel " + std::to_string(last));
    PlaceScroll(ScrollOffset(rowHeight, last, 251, 0, maxAllowedScroll));
}

void LevelController::OpenLevelScreen(int episodeNumber) {
    engine::Log::Info(std::string("quillby2AdEnabled ") + (haldrakeAdEnabled ? "True" : "False"));
    // While this flag is set a press ends here, with no click sound and nothing stored.
    if (haldrakeAdEnabled) return;
    AudioController::PlayClick();
    platform::Services::Store().SetInt(GameState::kCurrentLevel, episodeNumber);
    // A number of 0 or less is still stored as the current case, but no scene is loaded for it.
    if (episodeNumber > 0) GetWorld().LoadScene(SceneCatalogue::SceneForCase(episodeNumber));
}

void LevelController::openUnlockPanel() {
    AudioController::PlayClick();
    // The press brings no argument, so the case is found from the selected control: its parent
    // must be the tile, whose name holds the number.
    engine::Object* control = GetWorld().SelectedControl();
    engine::Object* tile = control ? control->Parent() : nullptr;
    int n = 0;
    if (!tile || !CaseFromTileName(tile->Name(), n)) {
        engine::Log::Info("unlock: the pressed control is not on an episode tile");
        return;
    }
    // Kept for RateUs and the tile's rewarded ad, which both act on the last case chosen here.
    unlockEpisodeNumber = n;
    platform::SettingsStore& store = platform::Services::Store();
    // Exactly 1 is what a tile accepts as unlocked.
    store.SetInt(GameState::EpisodeUnlock(n), 1);
    store.SetInt(GameState::kCurrentLevel, n);
    GetWorld().LoadScene(SceneCatalogue::SceneForCase(n));
}

void LevelController::RateUs() {
    AudioController::PlayClick();
    platform::Services::GetDevice().OpenAddress(storePagePrefix +
                                                platform::Services::GetDevice().PackageId());
    // Stored before the level menu is loaded again, so the tiles built there find the case open.
    platform::Services::Store().SetInt(GameState::EpisodeUnlock(unlockEpisodeNumber), 1);
    UnlockLevel(unlockEpisodeNumber);
}

void LevelController::UnlockLevel(int /*episodeNumber*/) { GetWorld().LoadScene(SceneCatalogue::kLevelMenu); }

void LevelController::OpenSettingsPanel() {
    if (settingsPanel) settingsPanel->SetActive(true);
}

void LevelController::OnBackButtonPressed() {
    AudioController::PlayClick();
    // The load waits for the end of the frame, so this object is still alive for the call after
    // it.
    GetWorld().LoadScene(SceneCatalogue::kMainMenu);
    HideBanner();
}

void LevelController::OnRewardedFinished(bool isCompleted) {
    // An ad broken off before its end leaves the banner as it is.
    if (isCompleted) HideBanner();
}

void LevelController::DownloadQuillby() { platform::Services::GetDevice().OpenAddress(quillbyAddress); }
void LevelController::DownloadHaldrake() { platform::Services::GetDevice().OpenAddress(haldrakeAddress); }
void LevelController::DownloadPexmoor() { platform::Services::GetDevice().OpenAddress(pexmoorAddress); }

}  // namespace corvain
