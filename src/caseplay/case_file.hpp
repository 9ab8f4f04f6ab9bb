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
    // "cases/de/case-201.xml" for the language code "DE": one folder per language, English has none.
    static std::string TranslationPathFor(int caseNumber, const std::string& language);
    // Parses a case from XML text; on a problem returns nothing and says what in `error`.
    static std::optional<CaseFile> Parse(const std::string& xml, std::string& error);
    // Reads the case's file; on a problem logs one error line naming the file.
    static std::optional<CaseFile> Load(int caseNumber);

    // This (English) case as the language of the code tells it, its translation laid over it: a
    // missing or empty field keeps the English one, and a translation that is missing, does not
    // read or has other page or option counts keeps all of it. Whatever stays English is said in
    // one log line naming the case and the language; English itself says nothing. Pictures and
    // the right option are the case's own in every language.
    CaseFile Translated(const std::string& language) const;
    static bool IsEnglish(const std::string& language);
};

}  // namespace corvain
