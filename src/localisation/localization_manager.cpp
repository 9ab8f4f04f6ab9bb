/*
 * Loads the string table of the current language and answers text and picture lookups by tag.
 * Creation and SetLanguage both go through InitLanguageXML, which falls back to the English table
 * and hands over a document only once it has parsed. SetLanguage then stores the code and raises
 * the change event, so listeners look up in the new table. Codes and tags become parts of file
 * paths and are checked before use.
 */
#include "localisation/localization_manager.hpp"

#include <cctype>
#include <string_view>
#include <utility>

#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "platform/services.hpp"
#include "state/game_state.hpp"

namespace corvain {

engine::StaticEvent<const std::string&> LocalizationManager::OnLanguageChangedEvent;

namespace {

std::string Folded(std::string s, int (*fold)(int)) {
    // The cast to unsigned char matters because tolower and toupper are undefined for negative
    // values other than EOF.
    for (char& c : s) c = static_cast<char>(fold(static_cast<unsigned char>(c)));
    return s;
}

// A path part that stays inside its folder: no separator, no "..", no NUL or control character.
bool SafePart(std::string_view part) {
    // Two dots are refused anywhere, so "a..b" fails too; an empty part passes.
    if (part.find("..") != std::string_view::npos) return false;
    for (unsigned char c : part)
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) return false;
    return true;
}

// True means the value must not be used, and the refusal has been logged.
bool Refused(std::string_view what, std::string_view value, std::string_view folder) {
    if (SafePart(value)) return false;
    std::string shown;
    for (unsigned char c : value) {
        if (c < 0x20 || c == 0x7F) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            // Control characters are written as hex so the log entry stays on one line: byte 0x1F
            // splits into 1 and F and shows as \x1F.
            shown += std::string("\\x") + kHex[c >> 4] + kHex[c & 0xF];
        } else {
            shown += static_cast<char>(c);
        }
    }
    engine::Log::Error("localisation: refused the " + std::string(what) + " \"" + shown +
                       "\": it would leave " + std::string(folder));
    return true;
}

// Packaged tables are XML files; the resource path names them without the extension. A table
// that is there but refused says so once; a missing one is the caller's to report.
std::optional<std::string> ReadTable(const std::string& path) {
    engine::FileRead read = engine::Resources::Read(path + ".xml", LocalizationManager::kLargestTable);
    if (read.Ok()) return std::move(read.bytes);
    if (read.status == engine::FileRead::Status::Refused)
        engine::Log::Error("localisation: refused the table " + engine::Resources::PathOf(path + ".xml") +
                           ": " + read.error);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> LocalizationManager::TablePath(const std::string& langCode) {
    if (Refused("language code", langCode, kTableFolder)) return std::nullopt;
    // File names are lower case, so "BA" and "ba" both lead to strings-ba.
    return std::string(kTableFolder) + "strings-" + Folded(langCode, ::tolower);
}

std::optional<std::string> LocalizationManager::PicturePath(const std::string& langCode,
                                                            const std::string& tag) {
    if (Refused("language code", langCode, kPictureFolder) || Refused("picture tag", tag, kPictureFolder))
        return std::nullopt;
    // The language folder is upper case while the tag keeps its case: "ba" with the tag "logo"
    // ends in BA/logo. The caller deals with the extension.
    return std::string(kPictureFolder) + Folded(langCode, ::toupper) + "/" + tag;
}

void LocalizationManager::OnSingletonCreate() {
    platform::SettingsStore& store = platform::Services::Store();
    // A stored code wins over the device language; this class stores one only in SetLanguage.
    std::string code = store.HasKey(state::GameState::kCurrentLangCode)
                           ? store.GetString(state::GameState::kCurrentLangCode, defaultLangCode)
                           : GetSystemLanguageCode();
    currentLangCode = code;
    // If no table loads, xEleRoot stays unset and text lookups return nullopt.
    if (InitLanguageXML(code, xDocLocalizedText)) xEleRoot = xDocLocalizedText->child("Resources");
}

std::string LocalizationManager::GetSystemLanguageCode() {
    static constexpr std::pair<std::string_view, const char*> kWords[] = {
        {"English", "EN"}, {"French", "FR"},  {"German", "DE"}, {"Italian", "IT"},
        {"Spanish", "ES"}, {"Swedish", "SV"}, {"Bangla", "BA"},
    };
    std::string name = platform::Services::GetDevice().LanguageName();
    // The first word contained in the device's language name decides, so "English (US)" gives EN;
    // a name with none of these words gives EN as well.
    for (auto [word, code] : kWords)
        if (name.find(word) != std::string::npos) return code;
    return "EN";
}

bool LocalizationManager::InitLanguageXML(const std::string& langCode,
                                          std::unique_ptr<pugi::xml_document>& document) {
    std::optional<std::string> path = TablePath(langCode);
    std::optional<std::string> text = path ? ReadTable(*path) : std::nullopt;
    std::string used = path.value_or("");
    // A refused code and an unreadable table both end up here, so the call can succeed with
    // English text for another language's code.
    if (!text) {
        used = std::string(kTableFolder) + "strings-en";
        text = ReadTable(used);
    }
    if (!text) {
        engine::Log::Error("localisation: no string table for \"" + langCode + "\" and no " + used);
        return false;
    }
    auto parsed = std::make_unique<pugi::xml_document>();
    // load_buffer works on its own copy, so the document does not depend on the text after this
    // function returns.
    pugi::xml_parse_result result = parsed->load_buffer(text->data(), text->size());
    if (!result) {
        engine::Log::Error("localisation: " + used + " is not well-formed XML: " + result.description() +
                           " at byte " + std::to_string(result.offset));
        return false;
    }
    // Handed over only after parsing, so a failure leaves the caller's document as it was.
    document = std::move(parsed);
    return true;
}

void LocalizationManager::SetLanguage(const std::string& langCode) {
    std::unique_ptr<pugi::xml_document> loaded;
    // On failure the old table, the stored code and currentLangCode all stay, and no event is
    // raised.
    if (!InitLanguageXML(langCode, loaded)) return;
    xDocLocalizedText = std::move(loaded);
    // Nodes belong to their document, and the assignment above destroyed the old one, so the root
    // must be taken anew before any lookup.
    xEleRoot = xDocLocalizedText->child("Resources");
    platform::Services::Store().SetString(state::GameState::kCurrentLangCode, langCode);
    currentLangCode = langCode;
    // Raised last, because listeners such as LanguageFollower refresh at once and must find the
    // new table and code.
    OnLanguageChangedEvent.Raise(langCode);
}

std::optional<std::string> LocalizationManager::GetLocalizedTextForTag(const std::string& tag) const {
    if (!xEleRoot) return std::nullopt;
    // Document order at any depth; an element lacking either attribute is never a match.
    pugi::xml_node found = xEleRoot.find_node([&](pugi::xml_node node) {
        if (std::string_view(node.name()) != "string") return false;
        pugi::xml_attribute name = node.attribute("name");
        return name && node.attribute("text") && tag == name.value();
    });
    if (!found) return std::nullopt;
    return std::string(found.attribute("text").value());
}

std::optional<std::string> LocalizationManager::GetLocalizedImageForTag(const std::string& tag) const {
    // Goes by currentLangCode, not by the table in use, so pictures have no English fallback.
    std::optional<std::string> path = PicturePath(currentLangCode, tag);
    if (!path) return std::nullopt;
    // Pictures are packaged as PNG files; the tag may also name the file with its extension.
    for (const std::string& file : {*path + ".png", *path})
        if (engine::Resources::Exists(file)) return file;
    return std::nullopt;
}

}  // namespace corvain
