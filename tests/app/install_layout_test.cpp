#include "app/install_layout.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace corvain {
namespace {
namespace fs = std::filesystem;

// A machine in a folder: an installed tree under usr/, a checkout with its build folder under src/.
class InstallLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("corvain-layout-" + std::to_string(::getpid()));
        fs::remove_all(root);
        for (const char* file : {"usr/bin/corvain", "usr/share/corvain/Localization/Xmls/strings-en.xml",
                                 "usr/share/doc/corvain/README.md", "src/build/corvain",
                                 "src/assets/Localization/Xmls/strings-en.xml", "src/README.md",
                                 "bare/bin/corvain", "src/build/tests/corvain", "empty/x"}) {
            fs::create_directories((root / file).parent_path());
            std::ofstream(root / file) << "x";
        }
    }
    void TearDown() override { fs::remove_all(root); }

    InstallLayout For(const std::string& executable) const {
        return {root / executable,  "../share/corvain",  "../share/doc/corvain/README.md",
                root / "src/build", root / "src/assets", root / "src/README.md"};
    }

    fs::path root;
};

TEST_F(InstallLayoutTest, ResourcesComeFromTheGivenFolderElseTheInstallElseTheCheckoutOfItsOwnBuild) {
    struct Case {
        const char* executable;
        const char* given;     // relative to the machine's root; empty: none given
        const char* expected;  // empty: none found
    } cases[] = {
        {"usr/bin/corvain", "", "usr/share/corvain"},
        {"src/build/corvain", "", "src/assets"},
        // Installed without its resources: a checkout elsewhere on the machine is never read.
        {"bare/bin/corvain", "", ""},
        // Only the executable the build folder made sits in it; a copy elsewhere is not its build.
        {"src/build/tests/corvain", "", ""},
        {"usr/bin/corvain", "src/assets", "src/assets"},
        // A folder given is the only one: without resources it finds nothing, even when installed.
        {"usr/bin/corvain", "empty", ""},
    };
    for (const Case& c : cases) {
        std::string given = *c.given ? (root / c.given).string() : "";
        auto found = For(c.executable).FindResources(given);
        SCOPED_TRACE(std::string(c.executable) + " given '" + c.given + "'");
        if (*c.expected) {
            ASSERT_TRUE(found);
            EXPECT_TRUE(fs::equivalent(*found, root / c.expected)) << *found;
        } else {
            EXPECT_FALSE(found) << *found;
        }
    }
}

TEST_F(InstallLayoutTest, TheReadmeIsTheInstalledOneOrTheCheckoutsForItsOwnBuild) {
    EXPECT_TRUE(fs::equivalent(For("usr/bin/corvain").Readme(), root / "usr/share/doc/corvain/README.md"));
    EXPECT_EQ(For("src/build/corvain").Readme(), root / "src/README.md");
    EXPECT_EQ(For("bare/bin/corvain").Readme(), fs::path());
}

}  // namespace
}  // namespace corvain
