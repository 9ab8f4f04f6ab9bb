#include "platform/device.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

// An address handed to the desktop fails when its opener cannot be started or exits with an
// error, and is then reported once; one that opens is not.
TEST(DeviceOpening, AnAddressNothingOpensIsReportedOnceAndOneThatOpensIsNot) {
    struct Row {
        const char* opener;
        bool fails;
    };
    for (const Row& row : {Row{"/nonexistent/corvain-opener", true}, Row{"false", true}, Row{"true", false}}) {
        SCOPED_TRACE(row.opener);
        LocalDevice device;
        device.openOnDesktop = true;
        device.opener = row.opener;
        device.OpenAddress("https://corvain.games/privacy");
        EXPECT_EQ(device.opened, std::vector<std::string>{"https://corvain.games/privacy"});
        // The opener runs on its own; a bounded wait for it to end.
        std::vector<std::string> failed;
        for (int i = 0; i < 200 && failed.empty(); ++i) {
            failed = device.TakeFailedOpens();
            if (failed.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (row.fails) {
            EXPECT_EQ(failed, std::vector<std::string>{"https://corvain.games/privacy"});
        } else {
            EXPECT_TRUE(failed.empty());
        }
        EXPECT_TRUE(device.TakeFailedOpens().empty()) << "reported once";
    }
    LocalDevice headless;  // addresses only recorded: nothing fails
    headless.opener = "/nonexistent/corvain-opener";
    headless.OpenAddress("https://corvain.games/support");
    EXPECT_TRUE(headless.TakeFailedOpens().empty());
    LocalDevice refusing;
    refusing.openOnDesktop = true;
    refusing.opener = "true";
    refusing.OpenAddress("--help");  // would be read as an option: never handed over
    EXPECT_EQ(refusing.TakeFailedOpens(), std::vector<std::string>{"--help"});
}

}  // namespace
}  // namespace platform
