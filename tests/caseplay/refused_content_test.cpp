#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "caseplay/case_file.hpp"
#include "localisation/localization_manager.hpp"
#include "support/game_fixture.hpp"

namespace corvain::testing {
namespace {

namespace fs = std::filesystem;

// A packaged file that is no file to read: each way one can be, under each reader of content.
enum class Kind { Pipe, EndlessDevice, TooLong };
struct Refused {
    const char* name;
    bool caseFile;  // else the German string table
    Kind kind;
};

void PrintTo(const Refused& r, std::ostream* os) { *os << r.name; }

class RefusedContent : public GameFixture, public ::testing::WithParamInterface<Refused> {
protected:
    void Make(const std::string& relative, Kind kind, std::uintmax_t limit) {
        const fs::path path = assetDir / relative;
        fs::create_directories(path.parent_path());
        fs::remove(path);
        switch (kind) {
            case Kind::Pipe:
                ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
                break;
            case Kind::EndlessDevice:
                fs::create_symlink("/dev/zero", path);
                break;
            case Kind::TooLong: {
                // Well-formed all the way, so only its length stops it: pages without end.
                std::ofstream out(path);
                out << "<case number=\"201\" title=\"Long\">";
                const std::string page = "<page>Another page.</page>";
                for (std::uintmax_t written = 0; written <= limit; written += page.size()) out << page;
                out << "</case>";
                break;
            }
        }
    }
};

// Neither blocks nor reads without end: the file is refused with one line, and the game goes on
// as it does for a missing one (the case list with a notice; the English texts).
TEST_P(RefusedContent, IsRefusedWithOneLineAndTheGameGoesOn) {
    const Refused& r = GetParam();
    UseAssetFolder();
    WriteAsset("Localization/Xmls/strings-en.xml",
               "<Resources><string name=\"txtPlay\" text=\"Play\"/></Resources>");
    WriteAsset("Localization/Xmls/strings-de.xml",
               "<Resources><string name=\"txtPlay\" text=\"Spielen\"/></Resources>");
    std::size_t mark = 0;
    if (r.caseFile) {
        WriteShippedEnglishTable();  // the notice says its sentences from the table
        Make("cases/case-201.xml", r.kind, CaseFile::kLargestFile);
        mark = engine::Log::LineCount();
        Boot();
        Frames(1);
        EXPECT_EQ(world().ActiveSceneName(), "LevelMenu");
        EXPECT_EQ(Text("notice/message").rfind("Case 201 can't be opened", 0), 0u) << Text("notice/message");
    } else {
        world().RegisterScene("Plain", [](engine::World&) {});
        Open("Plain");
        Make("Localization/Xmls/strings-de.xml", r.kind, LocalizationManager::kLargestTable);
        mark = engine::Log::LineCount();
        LocalizationManager& manager = *LocalizationManager::Instance(world());
        manager.SetLanguage("DE");
        EXPECT_EQ(manager.GetLocalizedTextForTag("txtPlay").value_or(""), "Play");
    }
    std::vector<std::string> errors;
    for (const auto& line : engine::Log::LinesSince(mark))
        if (line.level == engine::Log::Level::Error) errors.push_back(line.text);
    ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors[0]);
    EXPECT_NE(errors[0].find(r.caseFile ? "case-201.xml" : "strings-de.xml"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(r.kind == Kind::TooLong ? "are read" : "not a regular file"), std::string::npos)
        << errors[0];
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedContent,
                         ::testing::Values(Refused{"case_file_a_pipe_nobody_writes", true, Kind::Pipe},
                                           Refused{"case_file_a_link_to_dev_zero", true, Kind::EndlessDevice},
                                           Refused{"case_file_of_endless_pages", true, Kind::TooLong},
                                           Refused{"table_a_pipe_nobody_writes", false, Kind::Pipe},
                                           Refused{"table_a_link_to_dev_zero", false, Kind::EndlessDevice},
                                           Refused{"table_too_long", false, Kind::TooLong}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace corvain::testing
