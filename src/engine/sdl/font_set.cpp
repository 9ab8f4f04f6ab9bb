/*
 * Turns a font name, a bold flag and a text's script into an open SDL_ttf font, through caches
 * that last as long as the set. DetectScript picks the script from the text, Resolve turns name
 * and script into a file, and Get opens that file at a pixel size and sets the shaping. Failures
 * are cached beside successes, so a font file added after its first lookup goes unnoticed.
 */
#include "engine/sdl/font_set.hpp"

#include <filesystem>

#include "engine/legacy_devanagari.hpp"
#include "engine/log.hpp"
#include "engine/read_file.hpp"
#include "engine/resources.hpp"
#include "engine/utf.hpp"

namespace engine::sdl {

namespace {

struct ScriptRange {
    char32_t first, last;
    Script script;
};

// The ranges don't overlap, so their order is free. DetectScript skips everything below 0x0530,
// the lowest start here; a range added below that would need the cut-off lowered too.
constexpr ScriptRange kScripts[] = {
    {0x0590, 0x05FF, {"Hebr", TTF_DIRECTION_RTL, "NotoSansHebrew"}},
    {0x0600, 0x06FF, {"Arab", TTF_DIRECTION_RTL, "NotoSansArabic"}},
    {0x0900, 0x097F, {"Deva", TTF_DIRECTION_LTR, "NotoSansDevanagari"}},
    {0x0980, 0x09FF, {"Beng", TTF_DIRECTION_LTR, "NotoSansBengali"}},
    {0x0A00, 0x0A7F, {"Guru", TTF_DIRECTION_LTR, "NotoSansGurmukhi"}},
    {0x0A80, 0x0AFF, {"Gujr", TTF_DIRECTION_LTR, "NotoSansGujarati"}},
    {0x0B80, 0x0BFF, {"Taml", TTF_DIRECTION_LTR, "NotoSansTamil"}},
    {0x0C00, 0x0C7F, {"Telu", TTF_DIRECTION_LTR, "NotoSansTelugu"}},
    {0x0C80, 0x0CFF, {"Knda", TTF_DIRECTION_LTR, "NotoSansKannada"}},
    {0x0D00, 0x0D7F, {"Mlym", TTF_DIRECTION_LTR, "NotoSansMalayalam"}},
    {0x0E00, 0x0E7F, {"Thai", TTF_DIRECTION_LTR, "NotoSansThai"}},
    {0x10A0, 0x10FF, {"Geor", TTF_DIRECTION_LTR, "NotoSansGeorgian"}},
    {0x0530, 0x058F, {"Armn", TTF_DIRECTION_LTR, "NotoSansArmenian"}},
};

// "fonts/NotoSans-Regular.ttf" and "NotoSans-Regular" name the same font.
std::string Stem(std::string name) {
    if (name.starts_with("fonts/")) name.erase(0, 6);
    if (name.ends_with(".ttf") || name.ends_with(".otf")) name.resize(name.size() - 4);
    return name;
}

// "NotoSans-Regular" gives "NotoSans-Bold", while a stem with another ending just grows:
// "Foo-Italic" gives "Foo-Italic-Bold".
std::string BoldStem(const std::string& stem) {
    if (stem.ends_with("-Bold")) return stem;
    if (stem.ends_with("-Regular")) return stem.substr(0, stem.size() - 8) + "-Bold";
    return stem + "-Bold";
}

}  // namespace

FontSet::~FontSet() {
    // Runs before the members are destroyed, so the fonts close while the bytes they read from
    // still exist. Null entries are opens that failed.
    for (auto& [key, font] : open_)
        if (font) TTF_CloseFont(font);
}

Script FontSet::DetectScript(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = Utf::NextCodePoint(utf8, i);
        if (cp < 0x0530) continue;
        for (const ScriptRange& r : kScripts)
            if (cp >= r.first && cp <= r.last) return r.script;
    }
    // Empty text, and text with no code point in the table, count as Latin.
    return {};
}

std::string FontSet::Find(const std::string& stem) const {
    std::error_code ec;
    // The first hit wins: assets .ttf, then assets .otf, then the system folder. Passing the error
    // code keeps a failing path from throwing.
    for (const std::string& path :
         {Resources::PathOf("fonts/" + stem + ".ttf"), Resources::PathOf("fonts/" + stem + ".otf"),
          std::string(kSystemFolder) + stem + ".ttf"})
        if (std::filesystem::is_regular_file(path, ec)) return path;
    return {};
}

FontFile FontSet::Resolve(const std::string& name, bool bold, const Script& script) {
    auto key = std::make_tuple(name, bold, std::string(script.iso));
    if (auto it = resolved_.find(key); it != resolved_.end()) return it->second;

    std::string stem = Stem(name);
    // The legacy-order Hindi face draws with Noto once the text cache has mapped the text back.
    if (LegacyDevanagari::IsFace(name)) stem = LegacyDevanagari::kDrawnWith;
    // A Noto face holds the letters of one script only (Noto Sans those of Latin): text of another
    // takes the Noto family of its own script.
    if (stem.starts_with("NotoSans")) {
        // "NotoSans-Bold" with Devanagari text becomes "NotoSansDevanagari-Regular": the weight in
        // the name is dropped, and only the bold flag can bring it back.
        const std::string family = *script.notoFamily ? script.notoFamily : "NotoSans";
        if (stem.substr(0, stem.find('-')) != family) stem = family + "-Regular";
    }
    // A real bold face comes first; failing that, the plain stem is used with synthBold set, so
    // Get emboldens it.
    FontFile file{bold ? Find(BoldStem(stem)) : std::string(), false};
    if (file.path.empty()) file = {Find(stem), bold};
    if (file.path.empty()) {
        // The path can still be empty here when Noto Sans is absent too; Get answers that with
        // nullptr.
        file = {Find(bold ? "NotoSans-Bold" : "NotoSans-Regular"), false};
        if (reported_.insert("font:" + name).second)
            Log::Error("font '" + name + "' not found under " + Resources::PathOf("fonts") + " or " +
                       kSystemFolder + "; using Noto Sans");
    }
    resolved_[key] = file;
    return file;
}

const std::string* FontSet::Bytes(const std::string& path) {
    if (auto it = files_.find(path); it != files_.end()) return &it->second;
    FileRead file = ReadRegularFile(path, kLargestFont);
    if (!file.Ok() || file.bytes.empty()) {
        // Left as the SDL_ttf error so that the message Get logs gives the real cause.
        TTF_SetError("%s", file.Ok() ? "the file is empty" : file.error.c_str());
        return nullptr;
    }
    // Map nodes don't move, so this pointer holds while other files are added. Open fonts keep
    // reading these bytes: an entry must not be changed or erased before they close.
    return &files_.emplace(path, std::move(file.bytes)).first->second;
}

TTF_Font* FontSet::Get(const std::string& path, int pixelSize, bool synthBold, const Script& script) {
    if (path.empty() || pixelSize <= 0) return nullptr;
    auto key = std::make_tuple(path, pixelSize, synthBold);
    auto it = open_.find(key);
    if (it == open_.end()) {
        const std::string* bytes = Bytes(path);
        TTF_Font* font =
            bytes ? TTF_OpenFontRW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1,
                                   pixelSize)
                  : nullptr;
        if (!font && reported_.insert("open:" + path).second)
            Log::Error("cannot open the font " + path + ": " + TTF_GetError());
        if (font && synthBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        // Unhinted glyphs load and render in a third of the time, and their widths scale with
        // the size, which the best-fit search relies on; at phone sizes they look as good.
        if (font) TTF_SetFontHinting(font, TTF_HINTING_NONE);
        // A null is stored as well, so a bad file is not tried again for this size and style.
        it = open_.emplace(key, font).first;
    }
    if (TTF_Font* font = it->second) {
        // Shared by every label of this size, so the shaping is set on each use.
        TTF_SetFontScriptName(font, script.iso);
        TTF_SetFontDirection(font, script.direction);
    }
    return it->second;
}

}  // namespace engine::sdl
