#include "engine/legacy_devanagari.hpp"

#include "engine/utf.hpp"

namespace engine {

namespace {

constexpr char16_t kShortI = u'\u093F';
constexpr char16_t kVirama = u'\u094D';
constexpr char16_t kNukta = u'\u093C';

bool IsConsonant(char16_t c) {
    return (c >= 0x0915 && c <= 0x0939) || (c >= 0x0958 && c <= 0x095F) || (c >= 0x0978 && c <= 0x097F);
}
bool IsDevanagari(char16_t c) { return c >= 0x0900 && c <= 0x097F; }
// The signs that may stand between a syllable's consonant and the reph letter.
bool IsSign(char16_t c) {
    return c == u':' || c == 0x0901 || c == 0x0902 || c == 0x0945 ||
           (c >= 0x093E && c <= 0x094C && c != kVirama);
}

// "Z" after a syllable: the reph goes back in front of the syllable's consonant.
void PlaceRephs(std::u16string& s) {
    for (std::size_t i = 0; (i = s.find(u'Z', i)) != std::u16string::npos;) {
        std::size_t j = i;
        while (j > 0 && IsSign(s[j - 1])) --j;
        // Over a short-i syllable whose sign an earlier same syllable had already moved, the
        // conversion leaves "fZ" before the cluster: the reph goes in front of the "f".
        if (j == i && i > 0 && s[i - 1] == u'f' && i + 1 < s.size() && IsDevanagari(s[i + 1])) {
            s.erase(i, 1);
            s.insert(i - 1, u"\u0930\u094D");
            i += 2;
            continue;
        }
        if (j == 0 || !IsDevanagari(s[j - 1])) {
            ++i;
            continue;
        }
        s.erase(i, 1);
        s.insert(j - 1, u"\u0930\u094D");
        i += 2;
    }
}

// "f" before a cluster: the short-i sign goes back after the cluster's last consonant.
void PlaceShortI(std::u16string& s) {
    for (std::size_t i = 0; (i = s.find(u'f', i)) != std::u16string::npos;) {
        std::size_t k = i + 1;
        if (k >= s.size() || !IsDevanagari(s[k])) {
            ++i;
            continue;
        }
        // The conversion moves the sign in front of whatever it followed; only a consonant
        // brings a cluster with it.
        while (IsConsonant(s[k])) {
            if (k + 1 < s.size() && s[k + 1] == kNukta) ++k;
            if (k + 2 < s.size() && s[k + 1] == kVirama && IsConsonant(s[k + 2])) {
                k += 2;
                continue;
            }
            break;
        }
        s.erase(i, 1);
        s.insert(k, 1, kShortI);
        i = k + 1;
    }
}

// A text typing itself out can end on a short-i sign, or one and a reph, whose cluster is
// still to come: they show with it, never as the letters that stand for them.
// A Latin word's own last "f" stays.
void DropPending(std::u16string& s) {
    const std::size_t pending = s.ends_with(u"fZ") ? 2 : s.ends_with(u'f') ? 1 : 0;
    if (pending == 0) return;
    const std::size_t at = s.size() - pending;
    const char16_t before = at > 0 ? s[at - 1] : u' ';
    const bool latin = (before >= u'a' && before <= u'z') || (before >= u'A' && before <= u'Z');
    if (latin && before != u'f' && before != u'Z') return;
    s.resize(at);
}

}  // namespace

bool LegacyDevanagari::IsFace(std::string_view font) {
    // Asked for every label drawn, so it builds no string.
    if (font.starts_with("fonts/") && font.ends_with(".ttf")) font = font.substr(6, font.size() - 10);
    return font == kFontName;
}

std::string LegacyDevanagari::ToLogical(std::string_view krutidevOrder) {
    std::u16string s = Utf::ToUtf16(krutidevOrder);
    DropPending(s);
    PlaceRephs(s);
    PlaceShortI(s);
    for (char16_t& c : s) {
        switch (c) {
            case u'^':
                c = u'\u2018';
                break;
            case u'*':
                c = u'\u2019';
                break;
            case u'\u00DF':
                c = u'\u201C';
                break;
            case u'\u00DE':
                c = u'\u201D';
                break;
            default:
                break;
        }
    }
    return Utf::ToUtf8(s);
}

}  // namespace engine
