/*
 * Checks an analytics outbox kept as lines of JSON in a data folder, and its delivery over HTTP.
 * Events are collected in memory, reach the file on Flush, and leave it once a server has accepted
 * them. Each test has its own temporary folder, and opening a second FileAnalytics on it plays the
 * part of a later run. Delivery tests record first, then start delivery and wait for its result,
 * using a real local server.
 */
#include "platform/file_analytics.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <future>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/http_post_curl.hpp"
#include "platform/local_http_server.hpp"
#include "platform/store_test_support.hpp"

namespace platform {
namespace {

using json = nlohmann::ordered_json;

// Fixes the time zone and the clock, so that timestamps can be compared exactly and local time
// differs from UTC.
class AnalyticsOutbox : public ::testing::Test {
protected:
    AnalyticsOutbox() {
        // Copied into a string at once, because changing the variable may invalidate the pointer
        // getenv returned.
        if (const char* old = std::getenv("TZ")) previousZone = old;
        setenv("TZ", "Europe/Berlin", 1);
        // Makes the C library's time functions take up the new zone; the destructor does the same
        // after putting the old one back.
        tzset();
        clock.SetLocal(*LocalClock::Parse("2027-03-10 10:15:00"));
    }
    ~AnalyticsOutbox() override {
        if (previousZone.empty())
            unsetenv("TZ");
        else
            setenv("TZ", previousZone.c_str(), 1);
        tzset();
    }
    std::unique_ptr<FileAnalytics> Open() { return std::make_unique<FileAnalytics>(clock, temp.Path()); }
    std::string FileText() {
        std::ifstream in(temp / FileAnalytics::kFileName, std::ios::binary);
        // A file that does not exist reads as empty text, which lets a test check that nothing has
        // been written yet.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string previousZone;
    store_test::TempFolder temp;
    // The source always returns 0.0, so the time stays where the constructor set it.
    LocalClock clock{[] { return 0.0; }};
};

TEST_F(AnalyticsOutbox, EachRecordIsOneJsonLineWithItsParametersInOrderAndTheirKinds) {
    auto analytics = Open();
    analytics->SetUserId("uber_user_510");
    analytics->LogEvent("level_up", {{"level", std::int64_t{15}}, {"level_name", std::string("level_15")}});
    // Widening 0.4f to double gives 0.4000000059604645, not 0.4. The text search below therefore
    // shows that the full double was written, without rounding.
    analytics->LogEvent("progress", {{"percent", static_cast<double>(0.4f)}});
    analytics->LogEvent("login", {});
    EXPECT_EQ(FileText(), "") << "nothing is written before the frame's commit";
    analytics->Flush();

    auto lines = analytics->OutboxLines();
    // Three events and the user id make four lines; the id is stored as a config record of its
    // own, ahead of the events.
    ASSERT_EQ(lines.size(), 4u);
    json config = json::parse(lines[0]), level = json::parse(lines[1]), progress = json::parse(lines[2]);
    EXPECT_EQ(config["config"], "user_id");
    EXPECT_EQ(level["event"], "level_up");
    EXPECT_EQ(level["parameters"].dump(), R"([{"name":"level","kind":"integer","value":15},)"
                                          R"({"name":"level_name","kind":"string","value":"level_15"}])");
    EXPECT_EQ(progress["parameters"][0]["kind"], "double");
    EXPECT_NE(lines[2].find("0.4000000059604645"), std::string::npos) << lines[2];
    // Berlin is one hour ahead of UTC on 10 March, before summer time, so 10:15 local becomes
    // 09:15.
    EXPECT_EQ(level["time"], "2027-03-10T09:15:00Z") << "UTC, in the test's time zone";
    EXPECT_EQ(level["session"], analytics->SessionId());
    // An event without parameters still carries an empty array, so a reader need not handle a
    // missing key.
    EXPECT_EQ(json::parse(lines[3])["parameters"], json::array());

    // A later run appends under a session of its own.
    analytics.reset();
    auto next = Open();
    next->LogEvent("login", {});
    next->Flush();
    lines = next->OutboxLines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_NE(json::parse(lines[4])["session"], json::parse(lines[3])["session"]);
}

TEST_F(AnalyticsOutbox, ALineACrashCutShortIsDroppedAndTheWholeOnesKept) {
    // The temporary stream closes at the end of the statement, so the text is on disk before Open
    // reads it. The second record has no line end, which marks it as cut short.
    std::ofstream(temp / FileAnalytics::kFileName) << "{\"event\":\"login\"}\n{\"event\":\"lev";
    auto analytics = Open();
    // The repair happens on opening, before anything is logged; otherwise the next record would be
    // joined to the broken one.
    EXPECT_EQ(FileText(), "{\"event\":\"login\"}\n");
    analytics->LogEvent("login", {});
    analytics->Flush();
    EXPECT_EQ(analytics->OutboxLines().size(), 2u);
}

TEST_F(AnalyticsOutbox, TheInstanceIdIsStableAcrossRunsOfOneDataFolder) {
    auto fetch = [](FileAnalytics& analytics) {
        // Blocks until the callback has delivered its outcome. The object made by Open in the
        // calls below lives until the end of the full expression, and so outlasts the wait.
        std::promise<TaskOutcome> done;
        analytics.GetAnalyticsInstanceIdAsync([&](const TaskOutcome& o) { done.set_value(o); });
        return done.get_future().get();
    };
    TaskOutcome first = fetch(*Open());
    ASSERT_EQ(first.state, TaskOutcome::State::Completed);
    EXPECT_EQ(first.result.size(), 32u);
    EXPECT_EQ(fetch(*Open()).result, first.result);
    store_test::TempFolder other;
    FileAnalytics elsewhere(clock, other.Path());
    EXPECT_NE(fetch(elsewhere).result, first.result);
}

// Delivery against a server the test runs on 127.0.0.1.
class AnalyticsDelivery : public AnalyticsOutbox {
protected:
    void Record(FileAnalytics& analytics, int events) {
        for (int i = 0; i < events; ++i)
            analytics.LogEvent("Wrong_Answer", {{"level", std::int64_t{200 + i}}});
        analytics.Flush();
    }
    // A fixture member, so it outlives the analytics objects, which are locals of the tests and
    // are given it for delivery.
    CurlHttpPost http;
};

TEST_F(AnalyticsDelivery, BatchesLeaveTheOutboxOnlyOnceTheServerTookThem) {
    http_test::LocalHttpServer server;
    auto analytics = Open();
    Record(*analytics, 250);
    // Taken before delivery starts, because a successful delivery empties the file.
    const std::string all = FileText();
    analytics->StartDelivery(server.Url(), http);
    ASSERT_TRUE(analytics->WaitDelivered(20));

    EXPECT_TRUE(analytics->OutboxLines().empty());
    auto bodies = server.Bodies();
    // 250 lines go out in batches of at most 100: 100, 100 and 50.
    ASSERT_EQ(bodies.size(), 3u);
    EXPECT_EQ(std::count(bodies[0].begin(), bodies[0].end(), '\n'), 100);
    EXPECT_EQ(std::count(bodies[2].begin(), bodies[2].end(), '\n'), 50);
    EXPECT_EQ(bodies[0] + bodies[1] + bodies[2], all) << "every line once, in order";
    EXPECT_NE(server.Headers()[0].find("application/x-ndjson"), std::string::npos);
}

TEST_F(AnalyticsDelivery, AServerThatRefusesOrIsNotThereLosesNothing) {
    auto analytics = Open();
    Record(*analytics, 3);
    std::string unreachable;
    {
        // Borrowing a server's address and then destroying it gives a port where nothing is
        // listening any more.
        http_test::LocalHttpServer gone;
        unreachable = gone.Url();
    }
    analytics->StartDelivery(unreachable, http);
    EXPECT_FALSE(analytics->WaitDelivered(20));
    EXPECT_EQ(analytics->OutboxLines().size(), 3u);

    http_test::LocalHttpServer server;
    server.Answer(503);
    analytics->StartDelivery(server.Url(), http);
    EXPECT_FALSE(analytics->WaitDelivered(20));
    EXPECT_EQ(analytics->OutboxLines().size(), 3u);
    // One request so far: the refusal ends the wait, and no second attempt has followed at once.
    ASSERT_EQ(server.Bodies().size(), 1u);

    // Once the server takes them (after the retry's pause), they go, once each.
    server.Answer(204);
    // Delivery is not started again here; the one already running makes the next attempt. The last
    // body equals the first, so the same three lines were sent again unchanged, and 204 counts as
    // accepted.
    EXPECT_TRUE(analytics->WaitDelivered(20));
    EXPECT_TRUE(analytics->OutboxLines().empty());
    EXPECT_EQ(server.Bodies().back(), server.Bodies().front());
}

}  // namespace
}  // namespace platform
