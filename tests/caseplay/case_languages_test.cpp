// The case screen in the player's language: the case's translation over its English, in the face
// of the language, and following a change of language while the case is open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/legacy_devanagari.hpp"
#include "localisation/localization_manager.hpp"
#include "localisation/unicode_to_krutidev.hpp"
#include "platform/services.hpp"
#include "support/game_fixture.hpp"

namespace corvain::testing {
namespace {

std::string Translation(const char* language, const std::vector<std::string>& texts) {
    // texts: title, two pages, question, three options, solution.
    return "<translation number=\"201\" language=\"" + std::string(language) +
           "\" from=\"pending\" title=\"" + texts[0] + "\"><page>" + texts[1] + "</page><page>" + texts[2] +
           "</page><question>" + texts[3] + "</question><option>" + texts[4] + "</option><option>" +
           texts[5] + "</option><option>" + texts[6] + "</option><solution>" + texts[7] +
           "</solution></translation>";
}

const std::vector<std::string> kEnglish = {"Test", "First page.", "Second page.", "Who?",
                                           "Ann",  "Bo",          "Cy",           "Bo did it."};
const std::vector<std::string> kGerman = {"Die Probe", "Erste Seite.", "Zweite Seite.", "Wer?", "Anna",
                                          "Bo",        "Cy",           "Bo war es."};
const std::vector<std::string> kHindi = {
    "परीक्षा", "पहला पन्ना किसने लिखा?", "दूसरा पन्ना।", "किसने किया?", "अनीता", "बॉबी", "सिया", "बॉबी ने किया।"};

class CaseInLanguages : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        UseAssetFolder();
        WriteShippedEnglishTable();
        WriteAsset("cases/case-201.xml", MiniCase(201));
        WriteAsset("cases/de/case-201.xml", Translation("de", kGerman));
        WriteAsset("cases/hi/case-201.xml", Translation("hi", kHindi));
        store->SetInt("points", 5);
    }
    void Choose(const std::string& code, const std::string& name) {
        LocalizationManager::Instance(world())->SetLanguage(code);
        platform::Services::Localisation().SetCurrentLanguage(name);
        Frames(1);
    }
    // What the case's labels show, in the order of the texts above: the story pages as the
    // pages are sized for them, typed out or not.
    std::vector<std::string> Shown() {
        std::vector<std::string> shown = {FindHidden("page-1/caseTitle")->text};
        const std::string& pages = FindHidden("page-2/text")->fitText;
        const std::size_t split = pages.find(engine::Label::kFitSeparator);
        shown.push_back(pages.substr(0, split));
        shown.push_back(split == std::string::npos ? "" : pages.substr(split + 1));
        for (const char* label : {"question", "option-1", "option-2", "option-3", "solutionText"})
            shown.push_back(FindHidden(label)->text);
        return shown;
    }
    // The label of "a/b" (b below a), shown or not.
    engine::Label* FindHidden(const std::string& path) {
        const std::size_t slash = path.find('/');
        for (engine::Object* root : world().Roots())
            if (engine::Object* o = root->FindDescendant(path.substr(0, slash), false)) {
                if (slash != std::string::npos) o = o->FindDescendant(path.substr(slash + 1), false);
                if (o) return o->FindComponentInChildren<engine::Label>(true);
            }
        return nullptr;
    }
    static std::vector<std::string> Converted(std::vector<std::string> texts) {
        for (std::string& t : texts) t = UnicodeToKrutidev::UnicodeToKrutiDev(t);
        return texts;
    }
};

TEST_F(CaseInLanguages, ACaseOpensInTheLanguageChosenInTheFaceOfItsLabels) {
    struct Row {
        const char* code;
        const char* name;
        std::vector<std::string> shown;
        bool hindiFace;
        const char* logged;  // what fell back, if anything
    };
    const Row rows[] = {
        {"EN", "English", kEnglish, false, nullptr},
        {"DE", "German", kGerman, false, nullptr},
        {"HI", "Hinglish", Converted(kHindi), true, nullptr},
        {"NL", "Dutch", kEnglish, false, "Case 201, nl: no translation ("},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        store->SetString("currentLangCode", row.code);
        store->SetString(platform::LocalisationPackage::kStoreKey, row.name);
        store->SetInt("Language Selected", 1);
        const std::size_t mark = LogLines().size();
        OpenCase(201);
        EXPECT_EQ(Shown(), row.shown);
        EXPECT_EQ(engine::LegacyDevanagari::IsFace(FindHidden("question")->font), row.hindiFace);
        EXPECT_EQ(engine::LegacyDevanagari::IsFace(FindHidden("page-1/text")->font), row.hindiFace);
        std::vector<std::string> lines;
        for (std::size_t i = mark; i < LogLines().size(); ++i)
            if (LogLines()[i].text.starts_with("Case 201")) lines.push_back(LogLines()[i].text);
        EXPECT_EQ(lines.size(), row.logged ? 1u : 0u);
        if (row.logged && !lines.empty()) {
            EXPECT_TRUE(lines[0].starts_with(row.logged)) << lines[0];
        }
        // The right option is the case's own whatever the language.
        Seconds(0.2);
        Press("page-1/text");
        ToQuestion();
        Press("option-2");
        EXPECT_EQ(store->GetInt("Episode 201 result", -1), 1);
        store->DeleteKey("Episode 201 result");
    }
}

// A fresh game asks for a language over the first case, whose first page has begun typing in
// the language before: the case takes the one picked, its first page typing from the start.
TEST_F(CaseInLanguages, TheFirstCaseFollowsTheLanguagePickedOverIt) {
    store->SetInt("Current Level", 201);
    Open("Episode1");
    Seconds(0.5);
    const std::string typed = Text("page-1/text");
    ASSERT_FALSE(typed.empty());
    EXPECT_TRUE(kEnglish[1].starts_with(typed)) << typed;
    Press("btn-Deutsch");
    Seconds(0.4);
    ASSERT_FALSE(Visible("languagePanel"));
    EXPECT_EQ(Shown(), kGerman);
    const std::string retyped = Text("page-1/text");
    EXPECT_TRUE(kGerman[1].starts_with(retyped) && retyped.size() < kGerman[1].size()) << retyped;
    Seconds(2);
    EXPECT_EQ(Text("page-1/text"), kGerman[1]) << "typed to its end";

    // A page already typed out shows the new language's page whole, in the Hindi face.
    Choose("HI", "Hinglish");
    EXPECT_EQ(Text("page-1/text"), UnicodeToKrutidev::UnicodeToKrutiDev(kHindi[1]));
    EXPECT_TRUE(engine::LegacyDevanagari::IsFace(FindHidden("page-1/text")->font));
    EXPECT_EQ(Shown(), Converted(kHindi));
    Press("btnNext");
    Seconds(0.2);
    EXPECT_TRUE(UnicodeToKrutidev::UnicodeToKrutiDev(kHindi[2]).starts_with(Text("page-2/text")));

    // Back to a language without translations: English again, said in one line.
    Choose("NL", "Dutch");
    EXPECT_EQ(Shown(), kEnglish);
    EXPECT_FALSE(engine::LegacyDevanagari::IsFace(FindHidden("question")->font));
    EXPECT_EQ(CountLogged("Case 201, nl:"), 1);
}

}  // namespace
}  // namespace corvain::testing
