/*
 * Drives the game's language screen through its buttons and checks what follows in the labels, the
 * store, the localisation package, the sounds and the analytics. A press takes two routes: the
 * manager loads the string table and raises its change event, and the package is set to its own
 * name for the language. Most tests open the main menu, press the language button and read the
 * outcome, stepping time when the panel's delayed close matters. The store carries the pick across
 * scene loads, so reopening a scene shows what was remembered.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "analytics/firebase_controller.hpp"
#include "localisation/hindi_glyph.hpp"
#include "localisation/language_button.hpp"
#include "localisation/localization_manager.hpp"
#include "localisation/select_language.hpp"
#include "platform/services.hpp"
#include "preferences/profile_manager.hpp"
#include "support/game_fixture.hpp"

namespace corvain::testing {
namespace {

class LanguageScreen : public GameFixture {
protected:
    // The main menu with its language screen, opened.
    void OpenScreen() {
        Open("MainMenu");
        Press("btnLanguage");
        Frames(1);
    }
    // Names in child order, which is the order on screen. A missing list and an empty one both
    // give an empty vector.
    std::vector<std::string> ButtonNames() {
        std::vector<std::string> names;
        engine::Object* content = world().Find("languageSelectionContent");
        for (std::size_t i = 0; content && i < content->ChildCount(); ++i)
            names.push_back(content->Child(i)->Name());
        return names;
    }
    // The name has to belong to a button now on the screen, since neither lookup is checked before
    // it is dereferenced.
    LanguageButton& Button(const std::string& name) { return *Find(name)->GetComponent<LanguageButton>(); }
    bool ToggleOn(const std::string& name) { return Button(name).langToggle->isOn; }
    // Replaces the game's own list with made-up names, so code "EN" gives the button
    // "btn-name-EN". Call it after the scene is open and before the press that shows the list.
    void Offer(std::vector<std::string> codes) {
        LocalizationInfo offered;
        for (const std::string& code : codes)
            offered.LanguageList.push_back({"name-" + code, code, "", true});
        LocalizationManager::Instance(world())->localizationInfo = offered;
    }
    // Counts over the whole sound history, so tests compare with a count taken before the press.
    int Clicks() {
        int n = 0;
        for (const auto& played : Audio().History()) n += played.clip == "audio/btnPress.wav";
        return n;
    }
};

TEST_F(LanguageScreen, TheListShowsTheFirstLanguageThenHindiAndBanglaThenTheRest) {
    struct Row {
        std::vector<std::string> offered;
        std::vector<std::string> buttons;
    };
    // Hindi and Bangla follow a first language but do not start the list: SV, HI and ba together
    // give no button at all.
    const Row rows[] = {
        {{"EN", "ES"}, {"btn-name-EN", "btn-Hindi", "btn-Bangla(বাংলা)", "btn-name-ES"}},
        {{"ES"}, {"btn-name-ES", "btn-Hindi", "btn-Bangla(বাংলা)"}},
        {{"SV", "HI", "ba"}, {}},
        // The package's order decides, not the game list's.
        {{"FR", "EN"}, {"btn-name-EN", "btn-Hindi", "btn-Bangla(বাংলা)", "btn-name-FR"}},
    };
    for (const Row& r : rows) {
        Open("MainMenu");
        Offer(r.offered);
        Press("btnLanguage");
        EXPECT_EQ(ButtonNames(), r.buttons);
    }
    // The code ties a button to the package's entry, as the names differ: the button says Hindi
    // where the package says Hinglish.
    game->Localisation().entries = {{"English", {"EN"}}, {"Hinglish", {"HI"}}, {"Bangla", {"ba"}}};
    Open("MainMenu");
    Press("btnLanguage");
    EXPECT_EQ(Button("btn-Hindi").LanguageCode, "HI");
    EXPECT_EQ(Button("btn-Bangla(বাংলা)").LanguageCode, "ba");
}

TEST_F(LanguageScreen, PressingHindiSwitchesTablesAndPackageAndClosesAfterAThirdOfASecond) {
    OpenScreen();
    EXPECT_TRUE(ToggleOn("btn-English"));
    EXPECT_EQ(Text("btnPlay"), "Play");
    int before = Clicks();
    Press("btn-Hindi");
    EXPECT_EQ(store->GetInt("Language Selected"), 1);
    EXPECT_EQ(store->GetString("currentLangCode"), "HI");
    EXPECT_EQ(game->Localisation().CurrentLanguage(), "Hinglish");
    EXPECT_TRUE(ToggleOn("btn-Hindi"));
    EXPECT_FALSE(ToggleOn("btn-English"));
    // Every visible label changed at once, and follows the package's change right after the
    // tables': the Hindi face, with the text in its drawing order (the reph of "जासूस कॉर्वेन"
    // behind its syllable), as the next screen shows it too.
    const std::string drawingOrder = "\u091C\u093E\u0938\u0942\u0938 \u0915\u0949\u0935\u0947Z\u0928";
    EXPECT_EQ(Text("txtTitle"), drawingOrder);
    EXPECT_EQ(Find("txtTitle")->GetComponent<engine::Label>()->font, "NotoSansDevanagari-Krutidev");
    EXPECT_EQ(Clicks(), before + 1);
    // The two waits bracket the close: still open at 0.25 s, gone at 0.25 + 0.1 = 0.35 s.
    Seconds(0.25);
    EXPECT_TRUE(Visible("languagePanel"));
    Seconds(0.1);
    EXPECT_FALSE(Visible("languagePanel"));
    EXPECT_EQ(Clicks(), before + 2) << "the close plays the click again";
    Open("MainMenu");
    EXPECT_EQ(Text("txtTitle"), drawingOrder);
    EXPECT_EQ(Find("txtTitle")->GetComponent<engine::Label>()->font, "NotoSansDevanagari-Krutidev");
}

TEST_F(LanguageScreen, EveryLanguageOfTheScreenRelabelsTheMenu) {
    OpenScreen();
    // English is current at the start and therefore comes last, so each press is a real change and
    // the final text is known.
    for (const char* button : {"btn-Deutsch", "btn-Español", "btn-Bangla(বাংলা)", "btn-Nederlands",
                               "btn-Português", "btn-Italiano", "btn-Français", "btn-Hindi", "btn-English"}) {
        // The panel is already open in the first round; later rounds find it closed by the 0.4 s
        // wait at the end of the one before.
        if (!Visible("languagePanel")) Press("btnLanguage");
        std::string before = Text("btnPlay");
        Press(button);
        EXPECT_NE(Text("btnPlay"), before) << button;
        EXPECT_TRUE(ToggleOn(button)) << button;
        Seconds(0.4);
    }
    EXPECT_EQ(Text("btnPlay"), "Play");
}

TEST_F(LanguageScreen, PressingTheCurrentLanguageReloadsWithoutAPackageEvent) {
    OpenScreen();
    int passes = game->Localisation().TranslationPasses();
    // Declared before the subscription, so the counter outlives the listener that refers to it.
    int changes = 0;
    engine::Subscription s =
        LocalizationManager::OnLanguageChangedEvent.Subscribe([&](const std::string&) { ++changes; });
    Press("btn-English");
    EXPECT_EQ(changes, 1) << "the tables reload";
    EXPECT_EQ(game->Localisation().TranslationPasses(), passes) << "the package's name did not change";
    Seconds(0.35);
    EXPECT_FALSE(Visible("languagePanel"));
}

TEST_F(LanguageScreen, ACodeWithoutAPackageNameLoadsItsTableButStaysOpen) {
    // Gives SV a package entry, without which the list would offer no button for it.
    game->Localisation().entries.push_back({"Swedish", {"SV"}});
    Open("MainMenu");
    Offer({"EN", "SV"});
    Press("btnLanguage");
    Press("btn-name-SV");
    // The pick is stored although the package stays on English; only the switch of the package and
    // the close are left out.
    EXPECT_EQ(store->GetInt("Language Selected"), 1);
    EXPECT_EQ(store->GetString("currentLangCode"), "SV");
    EXPECT_EQ(game->Localisation().CurrentLanguage(), "English");
    Seconds(1);
    EXPECT_TRUE(Visible("languagePanel"));
}

TEST_F(LanguageScreen, OpeningTwiceStillSwitchesOnceAndReportsEachShowing) {
    // Has to exist before the screen opens, because the buttons report as they are shown.
    world().CreateObject("FirebaseController")->AddComponent<FirebaseController>();
    // The analytics record of each button's language code, in the order the buttons reported.
    auto reported = [&] {
        std::vector<std::string> codes;
        // Records without parameters are skipped, as front() needs at least one.
        for (const auto& record : game->Analytics().Records())
            if (record.name == "Language_Change" && !record.parameters.empty())
                codes.push_back(record.parameters.front().ValueText());
        return codes;
    };
    OpenScreen();
    EXPECT_EQ(CountLogged("Logging a Language Change event."), 9) << "one per button";
    auto codes = reported();
    EXPECT_EQ(codes.size(), 9u);
    // Nine records alone could be one code nine times; a single HI shows that the buttons report
    // their own.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), "HI"), 1);
    Press("btnClose");
    Press("btnLanguage");
    EXPECT_EQ(CountLogged("Logging a Language Change event."), 18);
    EXPECT_EQ(reported().size(), 18u);
    int changes = 0;
    engine::Subscription s =
        LocalizationManager::OnLanguageChangedEvent.Subscribe([&](const std::string&) { ++changes; });
    // A button that hooked up its press again at the second showing would raise the event twice
    // here.
    Press("btn-Deutsch");
    EXPECT_EQ(changes, 1);
}

TEST_F(LanguageScreen, TheFirstCaseAsksUntilALanguageIsPicked) {
    store->SetInt("Current Level", 201);
    Open("Episode1");
    engine::Object* panel = Find("languagePanel");
    ASSERT_NE(panel, nullptr) << "a fresh game covers the case";
    EXPECT_EQ(panel, panel->Parent()->Child(panel->Parent()->ChildCount() - 1)) << "drawn above the case";
    Press("btn-English");
    Seconds(0.4);
    EXPECT_FALSE(Visible("languagePanel"));
    // Loading the case again builds a new panel, so its hidden state comes from the stored pick
    // and not from the earlier close.
    Open("Episode1");
    EXPECT_FALSE(Visible("languagePanel")) << "after a pick it hides as it starts";
    store->SetInt("Current Level", 202);
    Open("Episode2");
    EXPECT_FALSE(Visible("languagePanel"));
}

TEST_F(LanguageScreen, TheProfileHandsOutTheGlyphConverterThatConvertsItsLabelOnce) {
    Open("MainMenu");
    Open("MainMenu");  // a later copy of the profile removes itself and its converter
    ASSERT_TRUE(ProfileManager::Instance);
    hindiGlyph* glyph = ProfileManager::Instance->getHindiGlyph();
    ASSERT_NE(glyph, nullptr);
    // The short i sign is stored after its consonant but drawn before it, where this face has it
    // at the letter f.
    EXPECT_EQ(glyph->Convert("\u0915\u093F"), "f\u0915");
    engine::Object* riddle = world().CreateObject("riddle");
    auto* label = riddle->AddComponent<engine::Label>();
    // A cluster of two consonants joined by a virama: the sign has to move in front of all three
    // code points, not just the last consonant.
    label->text = "\u0938\u094D\u0925\u093F";
    // The label is assigned after the component is added, so the conversion can only happen in the
    // frames below. The second frame leaves room for an unwanted repeat.
    riddle->AddComponent<hindiGlyph>()->hindiText = label;
    Frames(2);
    EXPECT_EQ(label->text, "f\u0938\u094D\u0925");
}

}  // namespace
}  // namespace corvain::testing
