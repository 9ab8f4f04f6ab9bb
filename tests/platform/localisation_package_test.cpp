/*
 * Checks the language package kept on top of a store, and how the device's language is worked out
 * from locale names and environment variables. The package test listens for change notices while
 * it sets names and forces passes. The device test changes the process environment, so it saves
 * the three variables first and puts them back at the end.
 */
#include "platform/localisation_package.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "platform/device.hpp"
#include "platform/in_memory_store.hpp"

namespace platform {
namespace {

TEST(LocalisationPackageStandIn, RaisesOnAChangedNameAndOnAForcedPass) {
    InMemoryStore store;
    LocalisationPackage package(store);
    std::vector<std::string> heard;
    engine::Subscription s =
        package.onChanged.Subscribe([&](const std::string& name) { heard.push_back(name); });
    package.SetCurrentLanguage("English");  // already the name it reports
    package.SetCurrentLanguage("Hinglish");
    package.SetCurrentLanguage("Hinglish");
    package.UpdateTranslations(false);  // nothing new since the last pass
    package.UpdateTranslations(true);
    // Of the five calls two are heard: the first change to Hinglish and the forced pass, which
    // repeats the current name. The same two make up the pass count.
    EXPECT_EQ(heard, (std::vector<std::string>{"Hinglish", "Hinglish"}));
    EXPECT_EQ(store.GetString(LocalisationPackage::kStoreKey), "Hinglish");
    EXPECT_EQ(package.TranslationPasses(), 2);

    std::vector<std::string> order;
    // Joins name and first code into one text, so the comparison fixes the order of the entries as
    // well as the exact letter case of the codes, such as ba beside DE.
    for (const LanguageEntry& e : package.entries) order.push_back(e.name + ":" + e.FirstCode());
    EXPECT_EQ(order,
              (std::vector<std::string>{"English:EN", "Spanish:ES", "German:DE", "Bangla:ba", "Dutch:NL",
                                        "Portuguese:pt", "Italian:IT", "French:FR", "Hinglish:HI"}));
    EXPECT_EQ(LocalisationPackage::EmptyEntry().FirstCode(), "");
}

TEST(DeviceLanguage, ComesFromTheProcessLocale) {
    struct Row {
        const char* locale;
        const char* name;
    };
    // The language part decides; country, encoding and an @ suffix make no difference. C, POSIX
    // and an empty name count as English, while a code that is not known gives "Unknown".
    const Row rows[] = {{"de_DE.UTF-8", "German"}, {"fr_CA", "French"},    {"bn_BD.UTF-8", "Bangla"},
                        {"sv_SE@euro", "Swedish"}, {"C.UTF-8", "English"}, {"POSIX", "English"},
                        {"", "English"},           {"ja_JP", "Japanese"},  {"xx_YY", "Unknown"}};
    for (const Row& r : rows) EXPECT_EQ(LanguageNameOfLocale(r.locale), r.name) << r.locale;

    // LC_ALL, then LC_MESSAGES, then LANG; an empty one is passed over.
    struct Saved {
        const char* name;
        std::string value;
        // Tells a variable that was set to empty text from one that was not set at all.
        bool set;
    } saved[] = {{"LC_ALL", "", false}, {"LC_MESSAGES", "", false}, {"LANG", "", false}};
    for (Saved& v : saved)
        if (const char* now = getenv(v.name)) v = {v.name, now, true};
    // LC_ALL is set but empty, so LC_MESSAGES decides and gives Italian, ahead of the Spanish in
    // LANG.
    setenv("LC_ALL", "", 1);
    setenv("LC_MESSAGES", "it_IT.UTF-8", 1);
    setenv("LANG", "es_ES.UTF-8", 1);
    EXPECT_EQ(ProcessLanguageName(), "Italian");
    // Once it has a value, LC_ALL wins over the other two, which are still set.
    setenv("LC_ALL", "nl_NL", 1);
    EXPECT_EQ(ProcessLanguageName(), "Dutch");
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    unsetenv("LANG");
    EXPECT_EQ(ProcessLanguageName(), "English");
    // The three variables are unset at this point, so only those that existed before need putting
    // back.
    for (const Saved& v : saved)
        if (v.set) setenv(v.name, v.value.c_str(), 1);
}

}  // namespace
}  // namespace platform
