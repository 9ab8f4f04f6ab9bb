/*
 * Turns the XML of a case into a CaseFile and lays a translation over it. Load reads the file
 * within its size limit, hands the bytes to Parse and then checks that the case inside is the one
 * asked for. Parse either fills a whole case or returns nothing with a reason in `error`, which
 * Load logs. Translated works on a case that already parsed: a problem with the translation as a
 * whole gives back an unchanged copy, while a single empty field just keeps its English words.
 */
#include "caseplay/case_file.hpp"

#include <algorithm>
#include <cctype>
#include <pugixml.hpp>
#include <sstream>

#include "engine/log.hpp"
#include "engine/resources.hpp"

namespace corvain {

namespace {
// Text that is all whitespace comes back empty, so the emptiness checks in Parse and Translated
// treat a blank element like a missing one.
std::string Trimmed(const char* text) {
    std::string s = text;
    std::size_t first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    std::size_t last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}
// Cuts `text` after `most` code points; returns how many it held.
std::size_t CutToCodePoints(std::string& text, std::size_t most) {
    // With `most` = 2, the four bytes of "aéb" start code points at 0, 1 and 3; the third start
    // sets the cut to 3, leaving "aé", and 3 is returned. A cut therefore never splits a UTF-8
    // sequence.
    std::size_t count = 0, cut = std::string::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;  // inside a code point
        // The comparison uses the count before this code point, so it holds once only, at the
        // first one too many. The loop runs on to count the whole text for the error line.
        if (count++ == most) cut = i;
    }
    if (cut != std::string::npos) text.resize(cut);
    return count;
}
// A page's text; no page holds that much, so a longer one is cut, with one error line (such a
// text would only stall the screen that lays it out). `page` names it in that line.
std::string PageText(pugi::xml_node node, const std::string& page) {
    std::string text = Trimmed(node.child_value());
    // The text has already been cut when the length is compared; the returned length is that of
    // the uncut text, which is how a cut is noticed.
    if (std::size_t length = CutToCodePoints(text, CaseFile::kLongestPage); length > CaseFile::kLongestPage)
        engine::Log::Error(page + ": the text is " + std::to_string(length) +
                           " characters long; showing the first " + std::to_string(CaseFile::kLongestPage));
    return text;
}
std::string Lower(std::string s) {
    // std::tolower is undefined for negative values other than EOF, hence the cast: bytes above
    // 127 may be negative as plain char.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
// A code names a folder under cases/: letters only, so none reaches outside it.
bool FolderCode(const std::string& code) {
    // Capitals fail too, so the code must go through Lower first. "de" passes; "pt-br" fails on
    // the hyphen and ".." on the dots.
    return !code.empty() && code.size() <= 8 &&
           std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}
std::string Joined(const std::vector<std::string>& parts) {
    std::string out;
    // One name stands alone, two give "title and question", three give "title, page 2 and
    // solution".
    for (std::size_t i = 0; i < parts.size(); ++i)
        out += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
    return out;
}
}  // namespace

std::string CaseFile::PathFor(int caseNumber) { return "cases/case-" + std::to_string(caseNumber) + ".xml"; }

std::string CaseFile::TranslationPathFor(int caseNumber, const std::string& language) {
    return "cases/" + Lower(language) + "/case-" + std::to_string(caseNumber) + ".xml";
}

// An empty code counts as English, so a language that is not set yet shows the case as it is,
// without a log line.
bool CaseFile::IsEnglish(const std::string& language) { return language.empty() || Lower(language) == "en"; }

std::optional<CaseFile> CaseFile::Parse(const std::string& xml, std::string& error) {
    // Must start empty: after the checks at the end, an empty `error` is what marks the case as
    // good.
    error.clear();
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        error = std::string("not valid XML (") + parsed.description() + " at byte " +
                std::to_string(parsed.offset) + ")";
        return std::nullopt;
    }
    pugi::xml_node root = doc.child("case");
    if (!root) {
        error = "the root element is not <case>";
        return std::nullopt;
    }
    CaseFile c;
    // A missing or non-numeric attribute gives 0, which the check for a positive number below
    // turns into an error.
    c.number = root.attribute("number").as_int(0);
    c.title = Trimmed(root.attribute("title").value());
    std::istringstream clues(root.attribute("clue").value());
    // Splits on any run of whitespace; without the attribute the stream is empty and so is the
    // list.
    for (std::string kind; clues >> kind;) c.clues.push_back(kind);
    c.asks = Trimmed(root.attribute("asks").value());
    for (pugi::xml_node page : root.children("page")) {
        std::string text = PageText(
            page, "Case " + std::to_string(c.number) + ", page " + std::to_string(c.pages.size() + 1));
        if (text.empty()) {
            error = "a page has no text";
            return std::nullopt;
        }
        c.pages.push_back({text, page.attribute("picture").value()});
    }
    c.question = Trimmed(root.child("question").child_value());
    int rightCount = 0;
    for (pugi::xml_node option : root.children("option")) {
        if (option.attribute("right").as_bool(false)) {
            // The size before the push is the index this option is about to get: a right second
            // option gives 1. If several are marked the last one wins here, but the count then
            // refuses the case.
            c.rightOption = static_cast<int>(c.options.size());
            ++rightCount;
        }
        c.options.push_back(Trimmed(option.child_value()));
    }
    c.solution = Trimmed(root.child("solution").child_value());

    // The checks form one chain, so only the first rule broken is reported, even if the case
    // breaks several.
    if (c.number <= 0)
        error = "the case has no number";
    else if (c.pages.empty())
        error = "the case has no story page";
    else if (c.question.empty())
        error = "the case has no question";
    else if (c.options.size() < 2 || c.options.size() > 4)
        error = "a case needs 2 to 4 options, this one has " + std::to_string(c.options.size());
    else if (rightCount != 1)
        error = "exactly one option must be right, " + std::to_string(rightCount) + " are";
    else if (c.solution.empty())
        error = "the case has no solution";
    if (!error.empty()) return std::nullopt;
    return c;
}

std::optional<CaseFile> CaseFile::Load(int caseNumber) {
    std::string path = PathFor(caseNumber);
    const engine::FileRead text = engine::Resources::Read(path, kLargestFile);
    std::string error;
    std::optional<CaseFile> c;
    // Each branch that fails leaves `c` empty and a reason in `error`, so the single log line
    // below serves them all. Parse runs inside the last condition, and the number is compared only
    // if it returned a case.
    if (text.status == engine::FileRead::Status::Missing) {
        error = "the file is missing";
    } else if (!text.Ok()) {
        error = "refused: " + text.error;
    } else if ((c = Parse(text.bytes, error)) && c->number != caseNumber) {
        error = "it holds case " + std::to_string(c->number) + ", not " + std::to_string(caseNumber);
        // The case itself parsed well, so it has to be dropped by hand to count as a failure.
        c.reset();
    }
    if (!c) engine::Log::Error("Case file " + engine::Resources::PathOf(path) + ": " + error);
    return c;
}

CaseFile CaseFile::Translated(const std::string& language) const {
    if (IsEnglish(language)) return *this;
    const std::string code = Lower(language);
    const std::string where = "Case " + std::to_string(number) + ", " + code + ": ";
    // Logs the reason and returns a copy of this case, so each check below can give up in one
    // statement.
    auto english = [&](std::string why) {
        engine::Log::Error(where + why + "; shown in English");
        return *this;
    };
    // Has to come before the path is built, since the code becomes a folder name in it.
    if (!FolderCode(code)) return english("no translation, the code names no folder of cases/");
    const std::string path = TranslationPathFor(number, code);
    const engine::FileRead text = engine::Resources::Read(path, kLargestFile);
    if (text.status == engine::FileRead::Status::Missing) {
        // A language with no translations at all is no fault of a file.
        engine::Log::Info(where + "no translation (" + engine::Resources::PathOf(path) +
                          "); shown in English");
        return *this;
    }
    if (!text.Ok()) return english("the translation is refused: " + text.error);
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(text.bytes.data(), text.bytes.size());
    if (!parsed)
        return english(std::string("the translation is not valid XML (") + parsed.description() +
                       " at byte " + std::to_string(parsed.offset) + ")");
    pugi::xml_node root = doc.child("translation");
    if (!root) return english("the translation's root element is not <translation>");
    // A translation without a number reads as 0 and is refused, because Parse lets only positive
    // case numbers through.
    if (int held = root.attribute("number").as_int(0); held != number)
        return english("the translation holds case " + std::to_string(held));
    // Both sides are in lower case by now, so a file marked "DE" serves the code "de".
    if (std::string held = Lower(root.attribute("language").value()); held != code)
        return english("the translation is marked language=\"" + held + "\"");
    std::vector<pugi::xml_node> pageNodes, optionNodes;
    for (pugi::xml_node page : root.children("page")) pageNodes.push_back(page);
    for (pugi::xml_node option : root.children("option")) optionNodes.push_back(option);
    // Pages and options are matched by their order: with other counts nothing can be matched.
    if (pageNodes.size() != pages.size())
        return english("the translation has " + std::to_string(pageNodes.size()) + " pages, the case " +
                       std::to_string(pages.size()));
    if (optionNodes.size() != options.size())
        return english("the translation has " + std::to_string(optionNodes.size()) + " options, the case " +
                       std::to_string(options.size()));

    // Starting from a full copy keeps what no translation sets: the number, clues, asks, pictures
    // and the right option's index.
    CaseFile out = *this;
    std::vector<std::string> kept;
    // Overwrites the field only if there are translated words for it; otherwise the field keeps
    // its English and its name joins the list for the log line.
    auto take = [&kept](std::string& field, std::string translated, std::string name) {
        if (translated.empty())
            kept.push_back(std::move(name));
        else
            field = std::move(translated);
    };
    take(out.title, Trimmed(root.attribute("title").value()), "title");
    // The equal counts checked above make `i` valid in both lists.
    for (std::size_t i = 0; i < pageNodes.size(); ++i) {
        const std::string page = "page " + std::to_string(i + 1);
        take(out.pages[i].text,
             PageText(pageNodes[i], "Case " + std::to_string(number) + ", " + code + ", " + page), page);
    }
    take(out.question, Trimmed(root.child("question").child_value()), "question");
    for (std::size_t i = 0; i < optionNodes.size(); ++i)
        take(out.options[i], Trimmed(optionNodes[i].child_value()), "option " + std::to_string(i + 1));
    take(out.solution, Trimmed(root.child("solution").child_value()), "solution");
    if (!kept.empty()) engine::Log::Error(where + "no translated " + Joined(kept) + "; shown in English");
    return out;
}

}  // namespace corvain
