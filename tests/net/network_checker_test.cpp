/*
 * Checks how the game notices a lost connection, in two ways. The box tests flip the device's
 * reachable flag, answer a case wrongly or call the checker directly, and follow the box that
 * appears over the screen until the flag is back. The probe tests start the checker's HTTP request
 * against real loopback sockets and wait for the line it logs. Those need real time as well as
 * frames, because the transfer runs beside the game loop, so they poll with short pauses and a
 * limit.
 */
#include "net/network_checker.hpp"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "net/no_internet_box.hpp"
#include "points/popup_panels.hpp"
#include "support/game_fixture.hpp"

namespace corvain::testing {
namespace {

// The balance of 5 is compared again later, to show that a press blocked by the box costs no
// points.
class InternetCheck : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        store->SetInt("Episode 201 unlock", 1);
        store->SetInt("Number of levels", 400);
        store->SetInt("points", 5);
    }
    NetworkChecker& Checker() { return *NetworkChecker::Instance.Get(); }
    void SetOnline(bool online) { game->Device().reachable = online; }
    // Needs an open case screen, as it first moves on to that case's question.
    void AnswerWrong() {
        ToQuestion();
        Press("option-1");
    }
    int Boxes() {
        return static_cast<int>(world().FirstCanvas()->ComponentsInChildren<NoInternetBox>().size());
    }
};

TEST_F(InternetCheck, AnOfflineAnswerShowsOneBoxPerScreenThatHidesOnTheFirstFrameOnline) {
    SetOnline(false);
    OpenCase(201);
    AnswerWrong();
    ASSERT_TRUE(Visible("noInternetBox"));
    EXPECT_EQ(world().Find("noInternetBox")->Parent(), world().FirstCanvas());
    Frames(3);
    EXPECT_TRUE(Visible("noInternetBox")) << "stays while offline";
    SetOnline(true);
    // One frame is enough: the box watches the connection frame by frame and needs no press to go
    // away.
    Frames(1);
    EXPECT_FALSE(Visible("noInternetBox"));
    SetOnline(false);
    Press("btnTryAgain");
    AnswerWrong();
    EXPECT_TRUE(Visible("noInternetBox"));
    EXPECT_EQ(Boxes(), 1) << "the same copy again";
    // A later screen makes its own.
    OpenCase(202);
    // Read before the wrong answer, when this screen has not made a box yet, so a flag left up by
    // the screen before would show here.
    EXPECT_FALSE(Checker().noInternetPopupInstantiated);
    AnswerWrong();
    EXPECT_TRUE(Visible("noInternetBox"));
    EXPECT_EQ(Boxes(), 1);
}

// On a case screen the box covers everything: the movement bar, the header and a pop-up panel
// lie under it, and only its Retry takes a press, tapped or pressed by name.
TEST_F(InternetCheck, TheBoxIsAboveAllOfTheScreenAndTheOnlyThingThatTakesPresses) {
    SetOnline(false);
    OpenCase(201);
    AnswerWrong();
    // Opened after the box on purpose of order: a panel that comes later must still end up beneath
    // it.
    world().FindAnyComponent<PopupPanels>()->ShowWarningPanel();
    Frames(1);
    ASSERT_TRUE(Visible("noInternetBox") && Visible("warningPanel"));
    engine::Object* box = world().Find("noInternetBox");
    EXPECT_EQ(world().FirstCanvas()->Child(world().FirstCanvas()->ChildCount() - 1), box) << "drawn last";
    int under = 0;
    for (auto* control : world().FirstCanvas()->ComponentsInChildren<engine::Selectable>(false)) {
        bool inside = false;
        // Walks up through the parents to tell the box's own controls from those of the screen,
        // which alone are checked below.
        for (engine::Object* o = &control->GetObject(); o; o = o->Parent()) inside = inside || o == box;
        if (inside) continue;
        ++under;
        engine::Vec2 centre = control->GetObject().WorldRect().Center();
        engine::Selectable* hit = world().HitTest(centre);
        // A press at the centre of a covered control may meet nothing or the Retry button lying
        // over that spot, but not the control itself.
        EXPECT_TRUE(!hit || hit->GetObject().Name() == "btnRetry") << control->GetObject().Name();
        EXPECT_EQ(world().CoveredBy(*control), box) << control->GetObject().Name();
    }
    // Without a lower bound the loop would also pass if it had found no controls at all.
    EXPECT_GE(under, 6) << "the header's, the bar's and the warning's buttons";

    // Tries both ways past the box, a tap at a position and a press by name. Neither may change
    // the scene, complete the level or touch the balance.
    engine::Rect cases = Find("header/btnEpisodes")->WorldRect();
    TapAt(cases.Center().x, cases.Center().y);
    Press("btnShowAnswer");
    Frames(2);
    EXPECT_EQ(world().ActiveSceneName(), "Episode1");
    EXPECT_FALSE(Visible("levelComplete"));
    EXPECT_EQ(store->GetInt("points", 0), 5);

    // Retry is pressed while still offline, so the box can only go because the checker is watching
    // again when the connection returns.
    Press("noInternetBox/btnRetry");
    SetOnline(true);
    Frames(1);
    EXPECT_FALSE(Visible("noInternetBox"));
    Press("warningPanel/btnClose");
    Press("btnShowAnswer");
    EXPECT_TRUE(Visible("levelComplete")) << "with the box gone the screen takes presses again";
}

TEST_F(InternetCheck, RetryWatchesAgainAndOnlyCasesAbove15AreChecked) {
    SetOnline(false);
    OpenCase(201);
    // The device is offline in both halves, so the level alone makes the difference: 15 shows no
    // box, 16 is the first that does.
    store->SetInt("Current Level", 15);
    Checker().CheckForInternet();
    Frames(1);
    EXPECT_FALSE(Visible("noInternetBox"));
    store->SetInt("Current Level", 16);
    Checker().CheckForInternet();
    Frames(1);
    ASSERT_TRUE(Visible("noInternetBox"));
    Press("noInternetBox/btnRetry");
    SetOnline(true);
    Frames(1);
    EXPECT_FALSE(Visible("noInternetBox"));
    EXPECT_TRUE(Checker().CheckInternet());
}

TEST_F(InternetCheck, SetupMakesTheBoxFromThePackagedTemplateOnce) {
    Open("MainMenu");
    engine::Object* box = NoInternetBox::Setup(world());
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->GetComponent<NoInternetBox>(), nullptr);
    // A second call hands back the same object, and the single log line below confirms that the
    // template was used once.
    EXPECT_EQ(NoInternetBox::Setup(world()), box);
    EXPECT_EQ(CountLogged("net noooooooooooooo"), 1);
}

// A one-connection HTTP server on 127.0.0.1: answers 200 or, when silent, never answers and
// notes when the client hangs up.
class LocalServer {
public:
    // The zeroed address leaves the port at 0, so the system picks a free one and getsockname
    // reads it back for Url(). The socket listens before the thread starts, so a client may
    // connect even before accept is reached.
    explicit LocalServer(bool silent) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 1);
        socklen_t size = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this, silent] {
            int client = ::accept(listener_, nullptr, nullptr);
            // Reached when the destructor shuts the listener down before a client has come.
            if (client < 0) return;
            accepted_ = true;
            char buffer[2048];
            // The request is read before the reply goes out, since closing a socket with unread
            // bytes can reset the connection and lose the answer.
            if (!silent) {
                ::recv(client, buffer, sizeof buffer, 0);
                const std::string reply =
                    "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
                ::send(client, reply.data(), reply.size(), 0);
            } else {
                // Stays here while the client sends. recv gives 0 when the client closes and a
                // negative value on an error, and both count as hanging up.
                while (::recv(client, buffer, sizeof buffer, 0) > 0) {
                }
                hungUp_ = true;
            }
            ::close(client);
        });
    }
    // The shutdown wakes a thread still waiting in accept, and the join must come before the
    // thread object is destroyed, or the program terminates. A silent server's thread ends only
    // when its client has hung up, so the join waits for that.
    ~LocalServer() {
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/ping"; }
    bool HungUp() const { return hungUp_; }
    bool Accepted() const { return accepted_; }

private:
    int listener_ = -1;
    int port_ = 0;
    // Both flags are written by the server's thread and polled by the test's, hence atomic.
    std::atomic<bool> hungUp_{false};
    std::atomic<bool> accepted_{false};
    std::thread thread_;
};

// A loopback port nothing listens on.
int ClosedPort() {
    // Binding to port 0 reserves a free port, and its number is read before the socket closes.
    // Since listen is not called, a connection to it is refused.
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(s);
    return ntohs(address.sin_port);
}

class HttpProbe : public InternetCheck {
protected:
    // Runs frames (with real pauses, the transfer runs beside them) until one of the two lines.
    std::string Run(const std::string& url, double giveUpSeconds = 10) {
        Checker().StartSequence(Checker().GetRequest(url));
        // The limit counts real time, not game time, so a probe that logs nothing ends in "no
        // line" and a failed comparison instead of a hang.
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(giveUpSeconds);
        while (std::chrono::steady_clock::now() < until) {
            Frames(1);
            if (Logged("Network not connected")) return "Network not connected";
            if (Logged("Network connected")) return "Network connected";
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return "no line";
    }
};

TEST_F(HttpProbe, AnAnsweringServerIsConnectedAndAClosedPortIsNot) {
    Open("MainMenu");
    {
        LocalServer server(false);
        EXPECT_EQ(Run(server.Url()), "Network connected");
    }
    // The first probe's "Network connected" is still in the log, and Run() would take it for the
    // second probe's result.
    log->Drop(LogLines().size());
    EXPECT_EQ(Run("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/"), "Network not connected");
}

TEST_F(HttpProbe, AServerThatNeverAnswersIsNotConnectedOnceTheTimeOutEnds) {
    Open("MainMenu");
    LocalServer server(true);
    // The server accepts but stays silent, so this result can only come from the request's own
    // time-out, which has to end within Run()'s ten seconds.
    EXPECT_EQ(Run(server.Url()), "Network not connected");
}

TEST_F(HttpProbe, AnAbandonedProbeLetsGoOfItsConnection) {
    Open("MainMenu");
    LocalServer server(true);
    Checker().StartSequence(Checker().GetRequest(server.Url()));
    Frames(1);
    // Waits up to 4 s (400 times 10 ms) for the connection to stand; stopping the probe earlier
    // would leave nothing to hang up.
    for (int i = 0; i < 400 && !server.Accepted(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(server.Accepted());
    Checker().CheckInternet();  // stops the checker's sequences
    Frames(1);
    for (int i = 0; i < 400 && !server.HungUp(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(server.HungUp());
    // The shared start of both result lines, so this rules out either: a stopped probe reports
    // nothing.
    EXPECT_FALSE(Logged("Network"));
}

}  // namespace
}  // namespace corvain::testing
