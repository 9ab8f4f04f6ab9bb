/*
 * Plays the game through a fixed list of screens in one language and hands control to a callback
 * at every stop. SetUp puts the game on an in-memory store behind a wrapper that reports trouble;
 * Tour then starts the game and drives it by pressing controls by name, letting frames or seconds
 * pass in between. At a stop the callback can ask the helpers which labels show text, whether an
 * object sits inside an ad, and whether a text belongs to the case shown. The stops build on each
 * other: later ones rely on the store values and open screens that earlier ones leave.
 */
#include "support/screen_tour.hpp"

#include <memory>

#include "localisation/localization_manager.hpp"
#include "localisation/unicode_to_krutidev.hpp"
#include "scenes/panels.hpp"

namespace corvain::testing {

namespace {

// A store in memory that says its writes will not last and that a damaged file was set aside.
class TroubledStore final : public platform::SettingsStore {
public:
    explicit TroubledStore(platform::InMemoryStore& inner) : inner_(inner) {}
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) const override {
        return inner_.GetInt(key, defaultValue);
    }
    std::string GetString(const std::string& key, const std::string& defaultValue) const override {
        return inner_.GetString(key, defaultValue);
    }
    void SetInt(const std::string& key, std::int32_t value) override { inner_.SetInt(key, value); }
    void SetString(const std::string& key, const std::string& value) override {
        inner_.SetString(key, value);
    }
    bool HasKey(const std::string& key) const override { return inner_.HasKey(key); }
    void DeleteKey(const std::string& key) override { inner_.DeleteKey(key); }
    std::vector<Entry> Entries() const override { return inner_.Entries(); }
    void Commit() override { inner_.Commit(); }
    void CommitDurably() override { inner_.CommitDurably(); }
    // The trouble is in these two reports alone. Reads and writes still reach the inner store, so
    // progress works during the tour while the save notice has something to tell.
    std::string NotSavedReason() const override { return ScreenTour::kNotSavedReason; }
    std::string SetAsideAs() const override { return ScreenTour::kSetAsideAs; }

private:
    // Borrowed: the fixture owns it and has to keep it alive as long as the game that owns this
    // wrapper.
    platform::InMemoryStore& inner_;
};

}  // namespace

const std::vector<ScreenTour::Language>& ScreenTour::Languages() {
    static const std::vector<Language> all = {
        {"btn-English", "en"},       {"btn-Español", "es"},    {"btn-Deutsch", "de"},
        {"btn-Bangla(বাংলা)", "ba"}, {"btn-Nederlands", "nl"}, {"btn-Português", "pt"},
        {"btn-Italiano", "it"},      {"btn-Français", "fr"},   {"btn-Hindi", "hi"}};
    return all;
}

void ScreenTour::SetUp() {
    GameFixture::SetUp();
    // The base fixture's game is dropped before `store` is pointed elsewhere. inner_ has to exist
    // before the new game, because the wrapper binds a reference to it.
    game.reset();
    inner_ = std::make_unique<platform::InMemoryStore>();
    // Test code writes straight to the inner store, and the game sees those values because the
    // wrapper forwards its reads.
    store = inner_.get();
    game = std::make_unique<Game>(std::make_unique<TroubledStore>(*inner_));
    game->Device().language = "English";
}

void ScreenTour::TearDown() {
    GameFixture::TearDown();
    // Freed after the base's teardown, since the game's store holds a reference into it.
    inner_.reset();
}

void ScreenTour::CloseAdsAndNotices() {
    // Three rounds at most, so an ad that stays open cannot hang the tour.
    for (int i = 0; i < 3 && Visible("btnCloseAd"); ++i) {
        Seconds(1.1);
        Press("btnCloseAd");
        Frames(1);
    }
}

std::vector<const engine::Label*> ScreenTour::ShownLabels() {
    // The pointers are borrowed from the live scene, so use them before a press or scene change
    // can destroy the labels.
    std::vector<const engine::Label*> shown;
    for (engine::Object* root : world().Roots())
        for (engine::Label* label : root->ComponentsInChildren<engine::Label>(false))
            if (label->text.find_first_not_of(" \n") != std::string::npos) shown.push_back(label);
    return shown;
}

int ScreenTour::ShownCase() {
    const std::string& scene = world().ActiveSceneName();
    // "Episode5" gives 5 + 200 = 205. std::stoi throws if no number follows the prefix.
    return scene.starts_with("Episode") ? std::stoi(scene.substr(7)) + 200 : 0;
}

bool ScreenTour::InAnAd(const engine::Object& object) {
    // Starts at the object itself, so an ad's root panel counts as inside the ad.
    for (const engine::Object* o = &object; o; o = o->Parent())
        for (const char* ad : {"adNativePanel", "adInterstitial", "adRewarded", "adBanner"})
            if (o->Name() == ad) return true;
    return false;
}

bool ScreenTour::OfTheCase(std::string_view text) {
    // The case is loaded once per change of screen, not once per label. The translation has to go
    // with it, or the old case's words would still match under the same language code.
    if (const int n = ShownCase(); n != shownCase_) {
        shownCase_ = n;
        content_ = n ? CaseFile::Load(n) : std::nullopt;
        translated_.reset();
    }
    if (!content_) return false;
    if (const std::string& code = LocalizationManager::Instance(world())->currentLangCode;
        !translated_ || translated_->first != code)
        translated_.emplace(code, content_->Translated(code));
    // In English, and in the language picked, as the Hindi face draws it too.
    std::vector<std::string> own;
    for (const CaseFile& c : {*content_, translated_->second}) {
        own.insert(own.end(), {c.title, c.question, c.solution});
        own.insert(own.end(), c.options.begin(), c.options.end());
        for (const CaseFile::Page& page : c.pages) own.push_back(page.text);
    }
    // A prefix is enough because a page types itself out: "The la" matches "The lamp was out". The
    // converted string is a temporary, so its view is compared within the same expression.
    for (const std::string& o : own)
        if (std::string_view(o).starts_with(text) ||
            std::string_view(UnicodeToKrutidev::UnicodeToKrutiDev(o)).starts_with(text))
            return true;
    return false;
}

// A failed ASSERT returns from this method alone; a caller with more to do should check
// HasFatalFailure().
void ScreenTour::Tour(const Language& language, const std::function<void(const std::string&)>& look) {
    // Labels shown by a press take their text a frame later.
    auto visit = [&](const std::string& stop) {
        Frames(2);
        look(stop);
    };
    game->Start();
    Frames(1);
    visit("the boot screen, with the save notice");
    Seconds(1.0);
    Frames(1);
    visit("the first case under the language screen");
    Press(language.button);
    Seconds(0.4);
    visit("the save notice, in the language picked");
    Press("notice/btnClose");

    // A case, page by page, then its question, a wrong answer offline, and the answer shown.
    const std::optional<CaseFile> first = CaseFile::Load(201);
    ASSERT_TRUE(first);
    visit("a story page while it types");
    Press("page-1/text");
    visit("a story page typed out");
    // Page 1 is already visited. The press that brings up the question still gets a stop, numbered
    // as the next page, before the condition ends the loop.
    for (int page = 2; !Visible("option-1"); ++page) {
        ASSERT_LT(page, kMostPages);
        Press("btnNext");
        Seconds(0.1);
        if (Visible("page-" + std::to_string(page) + "/text"))
            Press("page-" + std::to_string(page) + "/text");
        visit("page " + std::to_string(page) + " of a case");
    }
    Press("header/btnShop");
    visit("the shop over a case");
    Press("btnFollow");
    Seconds(1.5);
    visit("the shop after a follow");
    Press("shopPanel/btnClose");
    game->Device().reachable = false;
    // rightOption counts from 0 and the buttons from 1. If it is 0, option-1 is right and option-2
    // is pressed; for any other value option-1 is wrong.
    Press("option-" + std::to_string(first->rightOption == 0 ? 2 : 1));
    visit("a wrong answer, offline");
    game->Device().reachable = true;
    Frames(2);
    visit("a wrong answer");
    Press("btnShowAnswer");
    Seconds(1.2);
    visit("the answer shown");
    // Raised directly, so the tour needs no broken case file.
    scenes::CaseCannotOpen(world(), 399);
    visit("a case that cannot open");
    Press("notice/btnClose");

    // The rating after case 205: the pop-up, five stars, and the full-screen prompt.
    store->SetInt("Episode 205 unlock", 1);
    OpenCase(205);
    ToQuestion();
    const std::optional<CaseFile> rated = CaseFile::Load(205);
    ASSERT_TRUE(rated);
    // The right answer this time: rightOption 2 is button option-3.
    Press("option-" + std::to_string(rated->rightOption + 1));
    Seconds(1.2);
    visit("a case solved");
    Press("btnContinue");
    Frames(2);
    visit("the rating pop-up over a case");
    Press("ratePanel/5");
    visit("the rating pop-up, five stars");
    Press("ratePanel/btnTryAgain");
    Frames(1);
    visit("the rating screen");
    Press("4");
    visit("the rating screen, four stars");

    // The main menu's first visit and its panels.
    Open("MainMenu");
    Seconds(1.1);
    visit("the main menu's first visit, asking for a language");
    // Closed without a pick, so the tour stays in the language chosen on the first screen.
    Press("languagePanel/btnClose");
    visit("the main menu");
    Press("btnRules");
    visit("the rules");
    Press("rulesPanel/btnClose");
    Press("btnSettings");
    visit("the settings");
    // Nothing presses these again, so the rest of the tour runs with the switches as they are left
    // here.
    Press("btnSound");
    Press("btnMusic");
    Press("btnNotification");
    visit("the settings, every switch off");
    Press("settingsPanel/btnLanguage");
    visit("the language screen from the settings");
    Press("languagePanel/btnClose");
    Press("btnMoreGames");
    visit("more games");
    Press("orrinvalePanel/btnClose");
    Press("pointsBadge/btnShop");
    visit("the shop over the menu");
    Press("shopPanel/btnClose");
    world().GetInput().PressBackKey();
    Frames(1);
    visit("the quit prompt");
    Press("btnQuitNo");
    // Emptied only now, after the stops that play cases; Play then leads to the warning instead of
    // a case.
    store->SetInt("points", 0);
    Press("btnPlay");
    visit("out of points");
    Press("warningPanel/btnShop");
    visit("the shop from the warning");
    Press("shopPanel/btnClose");

    // The case list, its native ads, and its settings.
    Open("LevelMenu");
    Seconds(0.7);
    visit("the case list");
    Press("header/btnSettings");
    visit("the settings over the case list");
    Press("settingsPanel/btnClose");
    CloseAdsAndNotices();
}

}  // namespace corvain::testing
