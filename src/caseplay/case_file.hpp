#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace corvain {

// One case as its file under assets/cases/ tells it.
struct CaseFile {
    struct Page {
        std::string text;
        std::string picture;  // path under assets/, may be empty
    };
    int number = 0;
    std::string title;
    std::vector<std::string> clues;  // the kinds of deciding clue, from the case's clue="..." attribute
    std::string asks;                // the kind of question: who, how, when, where, what, lie
    std::vector<Page> pages;         // the story pages, before the question
    std::string question;
    std::vector<std::string> options;
    int rightOption = 0;  // index into options
    std::string solution;

    // Page texts beyond this many characters are cut there, with one error line.
    static constexpr std::size_t kLongestPage = 10000;
    // A case file is a few kilobytes; a longer one is refused unread.
    static constexpr std::uintmax_t kLargestFile = 1 << 20;

    static std::string PathFor(int caseNumber);  // "cases/case-201.xml"
    // Parses a case from XML text; on a problem returns nothing and says what in `error`.
    static std::optional<CaseFile> Parse(const std::string& xml, std::string& error);
    // Reads the case's file; on a problem logs one error line naming the file.
    static std::optional<CaseFile> Load(int caseNumber);
};

}  // namespace corvain
