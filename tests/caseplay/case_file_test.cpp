/*
 * Checks how a case is read from XML, how a case file is matched to its name, and how a
 * translation is laid over the English case. Parse is given strings directly; Load and Translated
 * read real files, so those tests build a temporary folder and make it the resource root first.
 * The root and the log are shared by the whole process. Tests that load from disk therefore put
 * the root back, and tests that count log lines clear the log or note its length just before the
 * call they measure.
 */
#include "caseplay/case_file.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "engine/resources.hpp"

namespace corvain {
namespace {

// A case file from its parts, so each malformed row differs from a valid file in one place.
std::string CaseXml(const std::string& body, const std::string& root = "case",
                    const std::string& number = "201") {
    // An empty number leaves the attribute out altogether rather than writing number="", which is
    // how the no_number row is made. The root name goes into both the opening and the closing tag,
    // so a wrong root is still well-formed XML and fails for its name alone.
    return "<?xml version=\"1.0\"?><" + root + (number.empty() ? "" : " number=\"" + number + "\"") +
           " title=\"T\">" + body + "</" + root + ">";
}

// The four parts join into the smallest body the rows start from: one page, a question, two
// options with the second right, and a solution. A malformed row drops or swaps one of them.
const std::string kPage = "<page>A page.</page>";
const std::string kQuestion = "<question>Who?</question>";
const std::string kOptions = "<option>A</option><option right=\"true\">B</option>";
const std::string kSolution = "<solution>B did it.</solution>";

struct Malformed {
    const char* name;
    std::string xml;
    // Matched as a substring, so the rest of the message may change without breaking the row.
    const char* error;  // part of the message
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name in
// failures instead of the whole struct.
void PrintTo(const Malformed& c, std::ostream* os) { *os << c.name; }

class CaseFileMalformed : public ::testing::TestWithParam<Malformed> {};

// A refusal has two halves: an empty optional, and a reason in the error string that names this
// fault rather than another one.
TEST_P(CaseFileMalformed, IsRefusedWithAClearError) {
    std::string error;
    std::optional<CaseFile> parsed = CaseFile::Parse(GetParam().xml, error);
    EXPECT_FALSE(parsed);
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// Each row keeps everything else valid, so only the named rule can refuse it. For example,
// five_options adds three wrong options to the two in kOptions, giving five with still exactly one
// right, and one_option keeps its single option right. In blank_page a good page comes first, so
// the complaint is about the empty one and not about having no story page. The row's name also
// becomes the test's name, so it must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, CaseFileMalformed,
    ::testing::Values(
        Malformed{"not_xml", "<case number=\"201\"><page>never closed", "not valid XML"},
        Malformed{"wrong_root", CaseXml(kPage + kQuestion + kOptions + kSolution, "story"),
                  "root element is not <case>"},
        Malformed{"no_number", CaseXml(kPage + kQuestion + kOptions + kSolution, "case", ""), "no number"},
        Malformed{"no_page", CaseXml(kQuestion + kOptions + kSolution), "no story page"},
        Malformed{"blank_page", CaseXml(kPage + "<page>  </page>" + kQuestion + kOptions + kSolution),
                  "a page has no text"},
        Malformed{"no_question", CaseXml(kPage + kOptions + kSolution), "no question"},
        Malformed{"one_option", CaseXml(kPage + kQuestion + "<option right=\"true\">B</option>" + kSolution),
                  "2 to 4 options, this one has 1"},
        Malformed{"five_options",
                  CaseXml(kPage + kQuestion + kOptions +
                          "<option>C</option><option>D</option><option>E</option>" + kSolution),
                  "2 to 4 options, this one has 5"},
        Malformed{"no_right_option",
                  CaseXml(kPage + kQuestion + "<option>A</option><option>B</option>" + kSolution),
                  "exactly one option must be right, 0 are"},
        Malformed{"two_right_options",
                  CaseXml(kPage + kQuestion +
                          "<option right=\"true\">A</option><option right=\"true\">B</option>" + kSolution),
                  "exactly one option must be right, 2 are"},
        Malformed{"no_solution", CaseXml(kPage + kQuestion + kOptions), "no solution"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(CaseFileParse, AValidFileFillsEveryFieldTrimmed) {
    // Padding surrounds the title, the clue list, the asks word and several texts, to show that it
    // is trimmed, and the two spaces between the clue words must not yield an empty clue. Four
    // options is the most a case may have.
    const std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<case number="212" title="  The Locked Shed " clue=" object  slip " asks=" where ">
  <page>
     The shed was locked.
  </page>
  <page picture="pictures/shed.png">The key hung by the door.</page>
  <page>Only Di knew where.</page>
  <question> Who opened the shed? </question>
  <option>Ann</option>
  <option>Bo</option>
  <option>Cy</option>
  <option right="true"> Di </option>
  <solution>
    Di knew where the key hung.
  </solution>
</case>)";
    std::string error;
    std::optional<CaseFile> c = CaseFile::Parse(xml, error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(c->number, 212);
    EXPECT_EQ(c->title, "The Locked Shed");
    EXPECT_EQ(c->clues, (std::vector<std::string>{"object", "slip"}));
    EXPECT_EQ(c->asks, "where");
    ASSERT_EQ(c->pages.size(), 3u);
    EXPECT_EQ(c->pages[0].text, "The shed was locked.");
    // A page without a picture attribute gets an empty string, not the picture of a neighbouring
    // page.
    EXPECT_EQ(c->pages[0].picture, "");
    EXPECT_EQ(c->pages[1].text, "The key hung by the door.");
    EXPECT_EQ(c->pages[1].picture, "pictures/shed.png");
    EXPECT_EQ(c->pages[2].text, "Only Di knew where.");
    EXPECT_EQ(c->question, "Who opened the shed?");
    EXPECT_EQ(c->options, (std::vector<std::string>{"Ann", "Bo", "Cy", "Di"}));
    // The index counts from zero: Di is the fourth option, so 3.
    EXPECT_EQ(c->rightOption, 3);
    EXPECT_EQ(c->solution, "Di knew where the key hung.");
}

// A page text far longer than any page could show is cut at a character, with one error line;
// a page of exactly the limit is left whole.
TEST(CaseFileParse, AnAbsurdlyLongPageIsCutWithOneErrorLine) {
    const std::string accented = "\xC3\xA9";  // two bytes, one character
    struct Row {
        std::string text;
        std::size_t keptCharacters;
        int errors;
    };
    // The limit is in characters, not bytes. The middle row has 9,999 letters and two accented
    // ones: 10,001 characters in 10,003 bytes, cut to 10,000 characters in 10,001 bytes.
    const Row rows[] = {
        {std::string(CaseFile::kLongestPage, 'x'), CaseFile::kLongestPage, 0},
        {std::string(CaseFile::kLongestPage - 1, 'x') + accented + accented, CaseFile::kLongestPage, 1},
        {std::string(200000, 'x'), CaseFile::kLongestPage, 1},
    };
    for (const Row& row : rows) {
        // Clearing the log for each row lets LinesSince(0) below return this row's lines alone.
        engine::Log::Clear();
        std::string error;
        std::optional<CaseFile> c = CaseFile::Parse(
            "<case number=\"230\"><page>" + row.text +
                "</page><question>Who?</question>"
                "<option right=\"true\">A</option><option>B</option><solution>A.</solution></case>",
            error);
        ASSERT_TRUE(c) << error;
        const std::string& kept = c->pages[0].text;
        std::size_t characters = 0;
        // Counts UTF-8 characters by skipping continuation bytes, whose top two bits are 10. Of
        // the accented letter's bytes, 0xC3 is counted and 0xA9 is not.
        for (unsigned char ch : kept) characters += (ch & 0xC0) != 0x80;
        EXPECT_EQ(characters, row.keptCharacters);
        EXPECT_TRUE(row.text.starts_with(kept)) << "cut between the bytes of a character";
        int errors = 0;
        // Only error lines about page 1 of case 230 count, so other logging does not disturb the
        // number.
        for (const auto& line : engine::Log::LinesSince(0))
            errors += line.level == engine::Log::Level::Error &&
                      line.text.find("Case 230, page 1: the text is") != std::string::npos;
        EXPECT_EQ(errors, row.errors);
    }
}

// A file holds the case its name gives, or the player would read another case under this
// number: one error line naming the file, and no case.
TEST(CaseFileLoad, TakesOnlyTheCaseItsFileNameGives) {
    // The process id and the test's name keep test runs going on side by side out of each other's
    // folders.
    const std::string root = ::testing::TempDir() + "corvain-case-load-" + std::to_string(::getpid()) + "-" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(root + "/cases");
    struct Row {
        int asked;
        const char* inFile;  // the number the file case-<asked>.xml holds
        bool loads;
    };
    // Numbers are compared by value, so "0214" is accepted for case 214. The two refused rows
    // cover a number above and one below the one asked for.
    const Row rows[] = {{212, "212", true}, {212, "213", false}, {213, "212", false}, {214, "0214", true}};
    for (const Row& row : rows) {
        // The stream is a temporary, closed and flushed at the end of this statement, so the file
        // is complete before Load reads it. The second row overwrites the first one's
        // case-212.xml.
        std::ofstream(root + "/" + CaseFile::PathFor(row.asked), std::ios::trunc)
            << CaseXml(kPage + kQuestion + kOptions + kSolution, "case", row.inFile);
        engine::Resources::SetRoot(root);
        const std::size_t mark = engine::Log::LineCount();
        std::optional<CaseFile> c = CaseFile::Load(row.asked);
        EXPECT_EQ(c.has_value(), row.loads) << row.asked << " holding " << row.inFile;
        std::vector<std::string> errors;
        for (const auto& line : engine::Log::LinesSince(mark))
            if (line.level == engine::Log::Level::Error) errors.push_back(line.text);
        // Stops here on a wrong count, since errors[0] is read below for the refused rows.
        ASSERT_EQ(errors.size(), row.loads ? 0u : 1u) << row.asked << " holding " << row.inFile;
        if (!row.loads) {
            EXPECT_NE(errors[0].find("case-" + std::to_string(row.asked) + ".xml"), std::string::npos)
                << errors[0];
            EXPECT_NE(errors[0].find("holds case " + std::to_string(std::stoi(row.inFile))),
                      std::string::npos)
                << errors[0];
        }
    }
    engine::Resources::SetRoot(CORVAIN_ASSETS_DIR);
    std::filesystem::remove_all(root);
}

// A case of three pages and three options, in a folder of its own, with its translations beside it.
class CaseFileTranslation : public ::testing::Test {
protected:
    // Only the first page has a picture and the right option is the middle one, so a translation
    // that lost either would show. The root must be set before Load, and the case must load,
    // because the result is dereferenced unchecked.
    void SetUp() override {
        root_ = ::testing::TempDir() + "corvain-translation-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(root_ + "/cases/de");
        std::ofstream(root_ + "/" + CaseFile::PathFor(201))
            << "<case number=\"201\" title=\"The Tent\"><page picture=\"p.png\">One.</page><page>Two.</page>"
               "<page>Three.</page><question>Who?</question><option>Ann</option><option "
               "right=\"true\">Bo</option>"
               "<option>Cy</option><solution>Bo knew.</solution></case>";
        engine::Resources::SetRoot(root_);
        english_ = *CaseFile::Load(201);
    }
    void TearDown() override {
        engine::Resources::SetRoot(CORVAIN_ASSETS_DIR);
        std::filesystem::remove_all(root_);
    }
    // Replaces the German file of case 201. The default attributes carry no title, so a test that
    // expects a silent log has to pass one.
    void Write(const std::string& body, const std::string& attributes = "number=\"201\" language=\"de\"") {
        std::ofstream(root_ + "/" + CaseFile::TranslationPathFor(201, "de"), std::ios::trunc)
            << "<?xml version=\"1.0\"?><translation " << attributes << " from=\"pending\">" << body
            << "</translation>";
    }
    // The case in `code`, and the lines its loading logged.
    CaseFile In(const std::string& code, std::vector<std::string>& lines) {
        // Marked just before the call, so the lines handed back come from this translation only;
        // the caller's vector is emptied first and can be reused.
        const std::size_t mark = engine::Log::LineCount();
        CaseFile c = english_.Translated(code);
        lines.clear();
        for (const auto& line : engine::Log::LinesSince(mark)) lines.push_back(line.text);
        return c;
    }
    // Flattens the case in reading order so that one comparison covers every text. Pictures and
    // the right option are not included and need checks of their own.
    static std::vector<std::string> Texts(const CaseFile& c) {
        std::vector<std::string> all = {c.title};
        for (const CaseFile::Page& p : c.pages) all.push_back(p.text);
        all.push_back(c.question);
        all.insert(all.end(), c.options.begin(), c.options.end());
        all.push_back(c.solution);
        return all;
    }
    std::string root_;
    CaseFile english_;
};

// Matches the English case field by field: three pages, a question, three options and a solution.
// Tests cut it at a tag or append to it to upset one count.
const std::string kGerman =
    "<page>Eins.</page><page>Zwei.</page><page>Drei.</page><question>Wer?</question><option>Anna</option>"
    "<option>Bo</option><option>Cy</option><solution>Bo wusste es.</solution>";

TEST_F(CaseFileTranslation, AWholeTranslationReplacesEveryTextAndKeepsPicturesAndTheRightOption) {
    Write(kGerman, "number=\"201\" language=\"de\" title=\"Das Zelt\"");
    std::vector<std::string> lines;
    // Both spellings must find the same file, which lies in the lower-case folder.
    for (const char* code : {"DE", "de"}) {
        const CaseFile c = In(code, lines);
        EXPECT_EQ(Texts(c), (std::vector<std::string>{"Das Zelt", "Eins.", "Zwei.", "Drei.", "Wer?", "Anna",
                                                      "Bo", "Cy", "Bo wusste es."}));
        // The German file gives neither a picture nor a right option, so both values can only come
        // from the English case.
        EXPECT_EQ(c.pages[0].picture, "p.png");
        EXPECT_EQ(c.rightOption, 1);
        EXPECT_EQ(lines, std::vector<std::string>{}) << code;
    }
    // English is the case itself, with nothing to say.
    for (const char* code : {"EN", "en", ""}) {
        EXPECT_EQ(Texts(In(code, lines)), Texts(english_)) << code;
        EXPECT_EQ(lines, std::vector<std::string>{}) << code;
    }
}

// Whatever cannot be matched field by field leaves the whole case English, with one line that
// names the case, the language and why.
TEST_F(CaseFileTranslation, ATranslationThatCannotBeMatchedLeavesTheWholeCaseEnglish) {
    struct Row {
        const char* name;
        std::function<void()> write;
        const char* code;
        const char* says;
    };
    const std::string path = root_ + "/" + CaseFile::TranslationPathFor(201, "de");
    // The write steps are stored here and run later, inside the loop. The "too large" row hides
    // its bulk in an XML comment, so its fields still match and size is the only ground for
    // refusal. "A page fewer" starts the text at the second page, leaving two against three.
    const Row rows[] = {
        {"missing", [&] { std::filesystem::remove(path); }, "DE", "no translation ("},
        {"a language without translations", [] {}, "SV", "Case 201, sv: no translation ("},
        {"not XML", [&] { std::ofstream(path) << "<translation number=\"201\" language=\"de\"><page>"; },
         "DE", "the translation is not valid XML"},
        {"another root", [&] { std::ofstream(path) << "<case number=\"201\">" << kGerman << "</case>"; },
         "DE", "root element is not <translation>"},
        {"another case", [&] { Write(kGerman, "number=\"202\" language=\"de\""); }, "DE",
         "the translation holds case 202"},
        {"another language", [&] { Write(kGerman, "number=\"201\" language=\"nl\""); }, "DE",
         "marked language=\"nl\""},
        {"a page fewer", [&] { Write(kGerman.substr(kGerman.find("<page>Zwei"))); }, "DE",
         "the translation has 2 pages, the case 3"},
        {"an option more", [&] { Write(kGerman + "<option>Di</option>"); }, "DE",
         "the translation has 4 options, the case 3"},
        {"too large", [&] { Write(kGerman + "<!--" + std::string(CaseFile::kLargestFile, 'x') + "-->"); },
         "DE", "the translation is refused"},
        {"a code that would leave its folder", [] {}, "../de", "the code names no folder"},
    };
    for (const Row& row : rows) {
        // Every row starts from a whole translation, so what an earlier row removed or spoiled
        // cannot carry over.
        Write(kGerman);
        row.write();
        std::vector<std::string> lines;
        EXPECT_EQ(Texts(In(row.code, lines)), Texts(english_)) << row.name;
        ASSERT_EQ(lines.size(), 1u) << row.name;
        EXPECT_NE(lines[0].find(row.says), std::string::npos) << row.name << ": " << lines[0];
        EXPECT_TRUE(lines[0].starts_with("Case 201, ")) << lines[0];
        EXPECT_TRUE(lines[0].ends_with("; shown in English")) << lines[0];
    }
}

// A missing or empty field keeps its English text; the rest reads translated, and one line lists
// what stayed English.
TEST_F(CaseFileTranslation, AMissingOrEmptyFieldKeepsItsEnglishText) {
    // Four gaps in different forms: an empty title, a page of spaces, no question at all, and a
    // self-closed option. The page and option counts still match the English case, so the gaps are
    // filled one by one instead of the translation being refused.
    Write(
        "<page>Eins.</page><page>  </page><page>Drei.</page><option>Anna</option><option/>"
        "<option>Cy</option><solution>Bo wusste es.</solution>",
        "number=\"201\" language=\"de\" title=\"\"");
    std::vector<std::string> lines;
    EXPECT_EQ(Texts(In("DE", lines)), (std::vector<std::string>{"The Tent", "Eins.", "Two.", "Drei.", "Who?",
                                                                "Anna", "Bo", "Cy", "Bo wusste es."}));
    // All four gaps share a single line, and pages and options are numbered from one there.
    EXPECT_EQ(lines,
              std::vector<std::string>{
                  "Case 201, de: no translated title, page 2, question and option 2; shown in English"});
}

// The page length limit holds for translations as for cases.
TEST_F(CaseFileTranslation, ATranslatedPageBeyondTheLongestIsCut) {
    // The title is given and the rest is whole, so the one line logged can only be about the
    // length. The limit of 10,000 plus 5 gives the 10005 in the message.
    Write("<page>" + std::string(CaseFile::kLongestPage + 5, 'x') +
              "</page><page>Zwei.</page><page>Drei.</page>" + kGerman.substr(kGerman.find("<question>")),
          "number=\"201\" language=\"de\" title=\"Das Zelt\"");
    std::vector<std::string> lines;
    EXPECT_EQ(In("DE", lines).pages[0].text, std::string(CaseFile::kLongestPage, 'x'));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("Case 201, de, page 1: the text is 10005 characters long")) << lines[0];
}

}  // namespace
}  // namespace corvain
