#include "caseplay/case_file.hpp"

#include <pugixml.hpp>
#include <sstream>

#include "engine/log.hpp"
#include "engine/resources.hpp"

namespace corvain {

namespace {
std::string Trimmed(const char* text) {
    std::string s = text;
    std::size_t first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    std::size_t last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}
// Cuts `text` after `most` code points; returns how many it held.
std::size_t CutToCodePoints(std::string& text, std::size_t most) {
    std::size_t count = 0, cut = std::string::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;  // inside a code point
        if (count++ == most) cut = i;
    }
    if (cut != std::string::npos) text.resize(cut);
    return count;
}
}  // namespace

std::string CaseFile::PathFor(int caseNumber) { return "cases/case-" + std::to_string(caseNumber) + ".xml"; }

std::optional<CaseFile> CaseFile::Parse(const std::string& xml, std::string& error) {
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
    c.number = root.attribute("number").as_int(0);
    c.title = Trimmed(root.attribute("title").value());
    std::istringstream clues(root.attribute("clue").value());
    for (std::string kind; clues >> kind;) c.clues.push_back(kind);
    c.asks = Trimmed(root.attribute("asks").value());
    for (pugi::xml_node page : root.children("page")) {
        std::string text = Trimmed(page.child_value());
        if (text.empty()) {
            error = "a page has no text";
            return std::nullopt;
        }
        // No page holds that much; such a text would only stall the screen that lays it out.
        if (std::size_t length = CutToCodePoints(text, kLongestPage); length > kLongestPage)
            engine::Log::Error("Case " + std::to_string(c.number) + ", page " +
                               std::to_string(c.pages.size() + 1) + ": the text is " +
                               std::to_string(length) + " characters long; showing the first " +
                               std::to_string(kLongestPage));
        c.pages.push_back({text, page.attribute("picture").value()});
    }
    c.question = Trimmed(root.child("question").child_value());
    int rightCount = 0;
    for (pugi::xml_node option : root.children("option")) {
        if (option.attribute("right").as_bool(false)) {
            c.rightOption = static_cast<int>(c.options.size());
            ++rightCount;
        }
        c.options.push_back(Trimmed(option.child_value()));
    }
    c.solution = Trimmed(root.child("solution").child_value());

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
    if (text.status == engine::FileRead::Status::Missing) {
        error = "the file is missing";
    } else if (!text.Ok()) {
        error = "refused: " + text.error;
    } else if ((c = Parse(text.bytes, error)) && c->number != caseNumber) {
        error = "it holds case " + std::to_string(c->number) + ", not " + std::to_string(caseNumber);
        c.reset();
    }
    if (!c) engine::Log::Error("Case file " + engine::Resources::PathOf(path) + ": " + error);
    return c;
}

}  // namespace corvain
