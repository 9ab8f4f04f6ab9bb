#pragma once
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace engine::sdl {

// How a run of text is shaped: its ISO 15924 script, direction, and the Noto family that has
// its glyphs (empty for Latin, which every text font covers).
struct Script {
    const char* iso = "Latn";
    TTF_Direction direction = TTF_DIRECTION_LTR;
    const char* notoFamily = "";
};

struct FontFile {
    std::string path;        // empty: no font at all
    bool synthBold = false;  // bold asked for, no bold face found: embolden the regular one
};

// Fonts by name and pixel size. A label names a font ("NotoSans-Regular", also
// "fonts/NotoSans-Regular.ttf"), found under assets/fonts/ first, then in the system's Noto
// folder. Text in a script the font lacks falls back to the Noto family for that script.
class FontSet {
public:
    FontSet() = default;
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // The first script that is not Latin or common punctuation decides the whole text.
    static Script DetectScript(std::string_view utf8);
    // The file to open for a font name; a missing font is logged once and Noto Sans stands in.
    FontFile Resolve(const std::string& name, bool bold, const Script& script);
    // An open font shaped for `script`; nullptr when the file does not open (logged once).
    TTF_Font* Get(const std::string& path, int pixelSize, bool synthBold, const Script& script);

    static constexpr const char* kSystemFolder = "/usr/share/fonts/truetype/noto/";
    // The largest Noto face is under 1 MB; a font file longer than this is refused unread.
    static constexpr std::uintmax_t kLargestFont = 64 << 20;

private:
    std::string Find(const std::string& stem) const;
    // A font file's bytes, read once: every size opens from memory, so loading a glyph never
    // waits on a read from the file. nullptr when it cannot be read.
    const std::string* Bytes(const std::string& path);

    std::map<std::tuple<std::string, bool, std::string>, FontFile> resolved_;
    std::map<std::string, std::string> files_;  // outlives the fonts opened from it
    std::map<std::tuple<std::string, int, bool>, TTF_Font*> open_;
    std::set<std::string> reported_;
};

}  // namespace engine::sdl
