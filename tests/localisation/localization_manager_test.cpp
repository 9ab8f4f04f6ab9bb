/*
 * Checks how the manager chooses a string table, finds texts and pictures by tag and announces a
 * change, and how labels and pictures on a screen follow. The first fixture writes small tables
 * into an asset folder of its own and opens an empty scene; the second adds a profile with the
 * fonts and a label bound to a tag. Files have to be written before the call that loads them,
 * SetLanguage or the creation of a manager. Device language and stored code matter at creation, so
 * tests set them before asking for a new manager.
 */
#include "localisation/localization_manager.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "localisation/localization_extention.hpp"
#include "localisation/localized_image.hpp"
#include "localisation/localized_text.hpp"
#include "platform/services.hpp"
#include "preferences/profile_manager.hpp"
#include "support/game_fixture.hpp"

namespace corvain::testing {
namespace {

// The body goes in as it is, without escaping, so callers pass finished XML. Another root name
// gives a well-formed table that lookups cannot use.
std::string Table(const std::string& body, const std::string& root = "Resources") {
    return "<?xml version=\"1.0\"?><" + root + ">" + body + "</" + root + ">";
}

// The manager on tables written for each test, in a scene of its own.
class StringTables : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        UseAssetFolder();
        // Both tables hold the same tag with different words, so the text alone tells which one is
        // loaded.
        WriteAsset("Localization/Xmls/strings-en.xml", Table("<string name=\"txtPlay\" text=\"Play\"/>"));
        WriteAsset("Localization/Xmls/strings-de.xml", Table("<string name=\"txtPlay\" text=\"Spielen\"/>"));
        // The scene builds nothing, so no label or picture but the test's own reacts to a change.
        world().RegisterScene("Plain", [](engine::World&) {});
        Open("Plain");
    }
    // Makes the manager when there is none, so the first call after Recreate is the moment a table
    // is chosen.
    LocalizationManager& Manager() { return *LocalizationManager::Instance(world()); }
    // The marker keeps a tag that was not found apart from one whose text is empty.
    std::string TextOf(const std::string& tag) {
        return Manager().GetLocalizedTextForTag(tag).value_or("<nothing>");
    }
    // A fresh manager, as the next screen would find none and make one.
    void Recreate() {
        // Destroyed at once and not at the end of a frame, so the next Manager() call cannot get
        // the old one. A failed assertion leaves this helper only; the calling test goes on.
        world().DestroyNow(&Manager().GetObject());
        ASSERT_FALSE(LocalizationManager::instance);
    }
};

TEST_F(StringTables, TheStoredCodeOrTheDeviceLanguageChoosesTheTable) {
    struct Row {
        const char* device;
        const char* stored;  // nullptr: absent
        const char* code;
        const char* play;
    };
    // Swedish has a code and keeps it even though its texts come from the English table, while
    // Japanese has none and becomes EN itself. A stored code wins over the device and keeps its
    // spelling.
    const Row rows[] = {
        {"German", nullptr, "DE", "Spielen"},
        {"Swedish", nullptr, "SV", "Play"},  // no Swedish table: the English one
        {"Japanese", nullptr, "EN", "Play"},
        {"English (United Kingdom)", nullptr, "EN", "Play"},
        {"German", "EN", "EN", "Play"},
        {"English", "de", "de", "Spielen"},  // the path folds the code to lower case
    };
    for (const Row& r : rows) {
        game->Device().language = r.device;
        if (r.stored)
            store->SetString("currentLangCode", r.stored);
        else
            store->DeleteKey("currentLangCode");
        // Comes after the device and the store are set, since the new manager reads them as it is
        // made.
        Recreate();
        EXPECT_EQ(Manager().currentLangCode, r.code) << r.device;
        EXPECT_EQ(TextOf("txtPlay"), r.play) << r.device;
        EXPECT_EQ(store->HasKey("currentLangCode"), r.stored != nullptr) << "creation writes no key";
    }
}

TEST_F(StringTables, LookupTakesTheFirstMatchInDocumentOrderAtAnyDepth) {
    WriteAsset("Localization/Xmls/strings-nl.xml",
               Table("<string name=\"a\"/><string text=\"no name\"/>"
                     "<group><deeper><string name=\"nested\" text=\"found\"/></deeper></group>"
                     "<string name=\"twice\" text=\"first\"/><string name=\"twice\" text=\"second\"/>"
                     "<string name=\"a\" text=\"after the one without text\"/>"));
    Manager().SetLanguage("NL");
    EXPECT_EQ(TextOf("nested"), "found");
    EXPECT_EQ(TextOf("twice"), "first");
    // An element has to carry both name and text to match, so the first "a" is passed over and the
    // last one answers.
    EXPECT_EQ(TextOf("a"), "after the one without text");
    EXPECT_EQ(TextOf("Twice"), "<nothing>") << "tags are case-sensitive";
    EXPECT_EQ(TextOf("missing"), "<nothing>");
}

TEST_F(StringTables, SetLanguageStoresTheCodeAndAnnouncesIt) {
    std::vector<std::string> heard;
    engine::Subscription s = LocalizationManager::OnLanguageChangedEvent.Subscribe(
        [&](const std::string& code) { heard.push_back(code); });
    Manager().SetLanguage("DE");
    EXPECT_EQ(TextOf("txtPlay"), "Spielen");
    // No Spanish table: English texts under the Spanish code, pictures looked up under ES.
    WriteAsset("LocalizedImages/ES/flag.png", "png");
    Manager().SetLanguage("ES");
    EXPECT_EQ(TextOf("txtPlay"), "Play");
    EXPECT_EQ(Manager().currentLangCode, "ES");
    EXPECT_EQ(store->GetString("currentLangCode"), "ES");
    EXPECT_EQ(Manager().GetLocalizedImageForTag("flag").value_or(""), "LocalizedImages/ES/flag.png");
    EXPECT_FALSE(Manager().GetLocalizedImageForTag("other"));
    // The event carries the code asked for, once a call, even for ES, which ended up with the
    // English texts.
    EXPECT_EQ(heard, (std::vector<std::string>{"DE", "ES"}));
}

TEST_F(StringTables, AChangeThatLoadsNoTableIsAbandoned) {
    Manager().SetLanguage("DE");
    // Takes away the table that a missing language would otherwise fall back on, so IT has nothing
    // left to load.
    std::filesystem::remove(assetDir / "Localization/Xmls/strings-en.xml");
    WriteAsset("Localization/Xmls/strings-fr.xml", "<Resources><string name=");
    int heard = 0;
    engine::Subscription s =
        LocalizationManager::OnLanguageChangedEvent.Subscribe([&](const std::string&) { ++heard; });
    // IT has no file and FR has a broken one. In both cases the code, the stored key and the
    // loaded texts stay together on German.
    for (const char* code : {"IT", "FR"}) {
        Manager().SetLanguage(code);
        EXPECT_EQ(Manager().currentLangCode, "DE") << code;
        EXPECT_EQ(store->GetString("currentLangCode"), "DE") << code;
        EXPECT_EQ(TextOf("txtPlay"), "Spielen") << code;
    }
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(Logged("no string table for \"IT\""));
    EXPECT_TRUE(Logged("strings-fr is not well-formed XML"));
    // At creation the same failure leaves a manager without a table.
    store->SetString("currentLangCode", "IT");
    Recreate();
    EXPECT_EQ(TextOf("txtPlay"), "<nothing>");
}

TEST_F(StringTables, ATableWithAnotherRootLoadsButFindsNothing) {
    WriteAsset("Localization/Xmls/strings-pt.xml",
               Table("<string name=\"txtPlay\" text=\"Jogar\"/>", "Strings"));
    // Success is judged by the parse and not by what is found: the code changes, and the tag is
    // not looked up in the English table instead.
    Manager().SetLanguage("pt");
    EXPECT_EQ(Manager().currentLangCode, "pt");
    EXPECT_EQ(TextOf("txtPlay"), "<nothing>");
}

// A code or tag from the store or a caller never reaches a file outside its folder.
TEST_F(StringTables, ACodeOrTagThatWouldLeaveItsFolderIsRefused) {
    // Its text differs from the English one, so reading this file by mistake would show as
    // "leaked".
    WriteAsset("secret.xml", Table("<string name=\"txtPlay\" text=\"leaked\"/>"));
    WriteAsset("LocalizedImages/secret.png", "png");
    // The length 3 keeps the zero byte in the string; built from the literal alone it would end
    // after "de".
    for (const std::string& code : std::vector<std::string>{"../../secret", "x/../../secret",
                                                            std::string("de\0", 3), "de\n", "..\\secret"}) {
        int before = CountLogged("localisation: refused");
        Manager().SetLanguage(code);
        EXPECT_EQ(TextOf("txtPlay"), "Play") << "treated as a language without a table";
        EXPECT_EQ(CountLogged("localisation: refused"), before + 1) << "one error line";
    }
    // A valid code, so the refusals below are due to the tags. Joined plainly, "../secret" would
    // give LocalizedImages/EN/../secret.png, which is the picture written above.
    Manager().SetLanguage("EN");
    EXPECT_FALSE(Manager().GetLocalizedImageForTag("../secret"));
    EXPECT_FALSE(Manager().GetLocalizedImageForTag("a\x01"));
    // The control character is logged as the four characters \x01, which keeps the line readable.
    EXPECT_TRUE(Logged("refused the picture tag \"a\\x01\""));
}

// Labels on a screen: refreshed 0.01 s after they show, at once on a change, in the font of
// the package's language.
class LocalizedLabels : public StringTables {
protected:
    void SetUp() override {
        // The base has to run first: it provides the asset folder for the tables below and opens
        // the scene the objects are made in.
        StringTables::SetUp();
        WriteAsset("Localization/Xmls/strings-hi.xml",
                   Table("<string name=\"txtPlay\" text=\"\u0916\u093F\u0932\u093E\u0921\u093C\u0940\"/>"));
        WriteAsset("Localization/Xmls/strings-ba.xml",
                   Table("<string name=\"txtPlay\" text=\"\u0996\u09C7\u09B2\u09C1\u09A8\"/>"));
        profile = world().CreateObject("ProfileManager")->AddComponent<ProfileManager>();
        label = Label("txtPlay");
    }
    // The tag is set after the component is added, so the component cannot look it up while being
    // added; the delay before the first refresh leaves time for it.
    engine::Label* Label(const std::string& tag) {
        engine::Object* o = world().CreateObject("label-" + tag);
        auto* l = o->AddComponent<engine::Label>();
        o->AddComponent<LocalizedText>()->txtTag = tag;
        return l;
    }
    // Both pointers are borrowed from objects of the current scene and made anew for each test.
    ProfileManager* profile = nullptr;
    engine::Label* label = nullptr;
};

TEST_F(LocalizedLabels, ALabelShowsItsTextOneHundredthOfASecondAfterItShows) {
    EXPECT_EQ(label->text, "");
    world().StepFrame(0.005);
    EXPECT_EQ(label->text, "");
    // 0.005 + 0.006 = 0.011 s, just past the delay.
    world().StepFrame(0.006);
    EXPECT_EQ(label->text, "Play");
    label->GetObject().SetActive(false);
    Manager().SetLanguage("DE");
    EXPECT_EQ(label->text, "Play") << "a hidden label waits";
    // Showing the label starts the delay again, so it still has the old text until the next frame,
    // although the language changed while it was hidden.
    label->GetObject().SetActive(true);
    EXPECT_EQ(label->text, "Play");
    Frames(1);
    EXPECT_EQ(label->text, "Spielen");
}

TEST_F(LocalizedLabels, FontAndConversionFollowThePackagesLanguage) {
    Frames(1);
    // Loads the Hindi table while the package stays on English, which shows that the font is
    // chosen by the package's language and not by the manager's code.
    Manager().SetLanguage("HI");
    EXPECT_EQ(label->font, profile->englishFont) << "the package still says English";
    // The code is the same as before, yet SetLanguage announces it again and the labels refresh.
    platform::Services::Localisation().SetCurrentLanguage("Hinglish");
    Manager().SetLanguage("HI");
    EXPECT_EQ(label->font, profile->hindiFont);
    // खिलाड़ी: the short i before its consonant, the nukta pair in its single form.
    EXPECT_EQ(label->text, "f\u0916\u0932\u093E\u095C\u0940");
    platform::Services::Localisation().SetCurrentLanguage("Bangla");
    Manager().SetLanguage("ba");
    EXPECT_EQ(label->font, profile->banglaFont);
    EXPECT_EQ(label->text, "\u0996\u09C7\u09B2\u09C1\u09A8") << "never converted outside Hinglish";
}

TEST_F(LocalizedLabels, BlankTagsAndUnknownTagsAndPictures) {
    // The starting texts tell the cases apart: a blank tag leaves the label alone, an unknown tag
    // empties it.
    engine::Label* blank = Label("  ");
    blank->text = "kept";
    engine::Label* unknown = Label("txtNoSuchTag");
    unknown->text = "replaced";
    engine::Object* picture = world().CreateObject("picture");
    auto* image = picture->AddComponent<engine::Image>();
    // Unlike a label with an unknown tag, an image without a localised picture keeps the one it
    // has.
    image->picture = "UI/default.png";
    picture->AddComponent<LocalizedImage>()->txtTag = "banner";
    Frames(1);
    EXPECT_EQ(blank->text, "kept");
    EXPECT_EQ(unknown->text, "");
    EXPECT_EQ(image->picture, "UI/default.png") << "no picture for English";
    WriteAsset("LocalizedImages/DE/banner.png", "png");
    Manager().SetLanguage("DE");
    // No frame has passed since the change, so a visible image follows the event at once, as
    // labels do.
    EXPECT_EQ(image->picture, "LocalizedImages/DE/banner.png");
}

TEST_F(LocalizedLabels, TheHelpersSubstituteInOrderAndRetag) {
    WriteAsset("Localization/Xmls/strings-it.xml", Table("<string name=\"score\" text=\"A and B\"/>"));
    Manager().SetLanguage("IT");
    engine::Label* plain = world().CreateObject("plain")->AddComponent<engine::Label>();
    // The first replacer is not applied again to what the second leaves.
    LocalizationExtention::SetLocalizedTextForTag(*plain, "score", {{"A", "7"}, {"B", "A"}});
    // "A and B" becomes "7 and B" and then "7 and A"; applying the first pair again would give "7
    // and 7".
    EXPECT_EQ(plain->text, "7 and A");
    // A missing tag counts as an empty text here too, so the earlier text is cleared and not kept.
    LocalizationExtention::SetLocalizedTextForTag(plain->GetObject(), "missing", {{"A", "7"}});
    EXPECT_EQ(plain->text, "");
    LocalizationExtention::SetTag(*plain, "score");
    EXPECT_EQ(plain->text, "") << "no LocalizedText: nothing";
    LocalizationExtention::SetTag(label->GetObject(), "score");
    // The new tag is looked up at once, without the delay that follows showing a label.
    EXPECT_EQ(label->text, "A and B");
    LocalizationExtention::SetText(*label, "by hand");
    EXPECT_EQ(label->text, "by hand");
}

}  // namespace
}  // namespace corvain::testing
