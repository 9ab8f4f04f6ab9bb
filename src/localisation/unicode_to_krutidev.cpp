#include "localisation/unicode_to_krutidev.hpp"

#include <algorithm>
#include <string_view>

#include "engine/utf.hpp"

namespace corvain {

namespace {

constexpr char16_t kShortI = u'\u093F';
constexpr char16_t kVirama = u'\u094D';
constexpr char16_t kRa = u'\u0930';
constexpr std::u16string_view kSigns =
    u"\u093E\u093F\u0940\u0941\u0942\u0943\u0947\u0948\u094B\u094C\u0902:\u0901\u0945";

struct Nukta {
    char16_t consonant, single;
};
constexpr Nukta kNukta[] = {
    {u'\u0915', u'\u0958'}, {u'\u0916', u'\u0959'}, {u'\u0917', u'\u095A'}, {u'\u091C', u'\u095B'},
    {u'\u0921', u'\u095C'}, {u'\u0922', u'\u095D'}, {u'\u0928', u'\u0929'}, {u'\u092B', u'\u095E'},
    {u'\u092F', u'\u095F'}, {u'\u0930', u'\u0931'},
};

// Every occurrence, left to right, never rescanning what was put in.
void ReplaceAll(std::u16string& s, std::u16string_view find, std::u16string_view replace) {
    if (find.empty()) return;
    std::u16string out;
    out.reserve(s.size());
    std::size_t at = 0;
    for (std::size_t hit; (hit = s.find(find, at)) != std::u16string::npos; at = hit + find.size()) {
        out.append(s, at, hit - at);
        out.append(replace);
    }
    out.append(s, at, std::u16string::npos);
    s = std::move(out);
}

bool IsSign(char16_t c) { return kSigns.find(c) != std::u16string_view::npos; }

// Quotes paired from the left; a last quote without a partner stays an opening one.
void PairQuotes(std::u16string& s, char16_t quote, char16_t open, char16_t close) {
    const std::u16string find(1, quote);
    while (s.find(quote) != std::u16string::npos) {
        s = UnicodeToKrutidev::ReplaceFirstOccurrence(s, find, std::u16string(1, open));
        s = UnicodeToKrutidev::ReplaceFirstOccurrence(s, find, std::u16string(1, close));
    }
}

void MoveShortI(std::u16string& s) {
    std::size_t p = s.find(kShortI);
    while (p != std::u16string::npos) {
        // A sign with nothing before it has no consonant to go in front of: it stays.
        if (p == 0) {
            p = s.find(kShortI, 1);
            continue;
        }
        char16_t c = s[p - 1];
        ReplaceAll(s, std::u16string{c, kShortI}, std::u16string{u'f', c});
        std::size_t q = p - 1;
        // The walk stops at a virama with no consonant before it.
        while (q >= 2 && s[q - 1] == kVirama) {
            q -= 2;
            char16_t d = s[q];
            ReplaceAll(s, std::u16string{d, kVirama, u'f'}, std::u16string{u'f', d, kVirama});
        }
        // Searching on from q + 1 as usual; when the sign at p was not moved (its consonant was
        // itself a short-i sign) the search goes past it, so no text holds the loop in place.
        std::size_t from = q + 1;
        if (p < s.size() && s[p] == kShortI && from <= p) from = p + 1;
        p = s.find(kShortI, from);
    }
}

void MoveReph(std::u16string& s) {
    const std::u16string reph{kRa, kVirama};
    s += u"  ";
    std::size_t p = s.find(reph);
    while (p != std::u16string::npos && p > 0) {
        std::size_t k = p + 3;
        while (k < s.size() && IsSign(s[k])) ++k;
        std::u16string t = s.substr(p + 2, k - (p + 2));
        ReplaceAll(s, reph + t, t + u"Z");
        p = s.find(reph);
    }
    s.resize(s.size() - 2);
}

}  // namespace

std::u16string UnicodeToKrutidev::ReplaceFirstOccurrence(const std::u16string& Source,
                                                         const std::u16string& Find,
                                                         const std::u16string& Replace) {
    std::size_t at = Source.find(Find);
    if (at == std::u16string::npos) return Source;
    std::u16string out = Source;
    out.replace(at, Find.size(), Replace);
    return out;
}

std::string UnicodeToKrutidev::ReplaceFirstOccurrence(const std::string& Source, const std::string& Find,
                                                      const std::string& Replace) {
    return engine::Utf::ToUtf8(ReplaceFirstOccurrence(
        engine::Utf::ToUtf16(Source), engine::Utf::ToUtf16(Find), engine::Utf::ToUtf16(Replace)));
}

std::string UnicodeToKrutidev::UnicodeToKrutiDev(const std::string& unicode_substring) {
    std::u16string s = engine::Utf::ToUtf16(unicode_substring);
    PairQuotes(s, u'\'', u'^', u'*');
    PairQuotes(s, u'"', u'\u00DF', u'\u00DE');
    for (const Nukta& n : kNukta)
        ReplaceAll(s, std::u16string{n.consonant, u'\u093C'}, std::u16string(1, n.single));
    MoveShortI(s);
    MoveReph(s);
    return engine::Utf::ToUtf8(s);
}

}  // namespace corvain
