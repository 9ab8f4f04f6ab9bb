#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>

#include "engine/singleton.hpp"
#include "engine/static_event.hpp"
#include "localisation/localization_info.hpp"

namespace corvain {

// The string table of the current language, its code and the change event. Reached through
// Singleton<LocalizationManager>::Instance; it keeps no slot of its own and removes no copy.
class LocalizationManager : public engine::Singleton<LocalizationManager> {
public:
    static constexpr const char* kTableFolder = "Localization/Xmls/";
    static constexpr const char* kPictureFolder = "LocalizedImages/";
    // A string table is some tens of kilobytes; a longer one is refused unread.
    static constexpr std::uintmax_t kLargestTable = 4 << 20;

    std::unique_ptr<pugi::xml_document> xDocLocalizedText;
    pugi::xml_node xEleRoot;  // empty until a table with a "Resources" root is loaded
    std::string defaultLangCode = "EN";
    std::string currentLangCode = "EN";
    static engine::StaticEvent<const std::string&> OnLanguageChangedEvent;
    LocalizationInfo localizationInfo = LocalizationInfo::Shipped();

    static LocalizationManager* Instance(engine::World& world) {
        return engine::Singleton<LocalizationManager>::Instance(world);
    }

    // Loads the code's table (English when it has none) and makes it current; when neither
    // loads, nothing changes.
    void SetLanguage(const std::string& langCode);
    const std::string& getCurrentLanguageCode() const { return currentLangCode; }
    std::optional<std::string> GetLocalizedTextForTag(const std::string& tag) const;
    // The picture's path under assets/, when the current language has one for the tag.
    std::optional<std::string> GetLocalizedImageForTag(const std::string& tag) const;
    static std::string GetSystemLanguageCode();
    // False (with an error line) when neither the code's table nor the English one loads.
    static bool InitLanguageXML(const std::string& langCode, std::unique_ptr<pugi::xml_document>& document);

    // The resource paths; a code or tag that would leave its folder gives nothing (logged).
    static std::optional<std::string> TablePath(const std::string& langCode);
    static std::optional<std::string> PicturePath(const std::string& langCode, const std::string& tag);

protected:
    void CreationRule() override {}
    void OnSingletonCreate() override;
};

}  // namespace corvain
