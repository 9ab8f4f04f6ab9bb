#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/http_get.hpp"

namespace platform {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// The physical display: its full size in pixels and its dots per inch.
struct DisplayMetrics {
    float width = 1080;
    float height = 1920;
    float dpi = 480;
};

// What the phone itself offers the game: its language, the app's id, opening an address in the
// browser or another app, its display, whether the network is reachable, and HTTP GET.
class Device {
public:
    virtual ~Device() = default;
    virtual std::string LanguageName() const = 0;
    virtual std::string PackageId() const = 0;
    virtual void OpenAddress(const std::string& address) = 0;
    // The addresses that could not be opened since the last call, oldest first. Opening runs
    // on its own, so a failure may come a moment after OpenAddress returned.
    virtual std::vector<std::string> TakeFailedOpens() = 0;
    virtual NetworkReachability Reachability() const = 0;
    bool NetworkReachable() const { return Reachability() != NetworkReachability::NotReachable; }
    virtual DisplayMetrics Display() const = 0;
    virtual std::shared_ptr<HttpGet> Get(const std::string& url, double timeoutSeconds) = 0;
};

// The English name of a POSIX locale's language ("de_DE.UTF-8" is "German"); "English" for an
// empty, "C" or "POSIX" locale, "Unknown" for a language the game has no name for.
std::string LanguageNameOfLocale(const std::string& locale);
// The process locale's language: LC_ALL, then LC_MESSAGES, then LANG; "English" when none is set.
std::string ProcessLanguageName();

// Our stand-in: the language from the process locale (the runner may override it). Addresses are
// recorded and logged; with openOnDesktop (the window back-end) the desktop is also asked to open
// them through `opener`, and an address fails when it cannot be started or exits with an error
// (xdg-open with no program for the address, say). Reachability is what the runner sets, or with
// followMachine the machine's own network state (a non-loopback interface up with an address).
class LocalDevice : public Device {
public:
    std::string language = ProcessLanguageName();
    std::string packageId = "com.corvain.detective";
    bool reachable = true;
    bool followMachine = false;
    bool openOnDesktop = false;
    std::string opener = "xdg-open";
    DisplayMetrics display;
    std::vector<std::string> opened;

    std::string LanguageName() const override { return language; }
    std::string PackageId() const override { return packageId; }
    void OpenAddress(const std::string& address) override;
    std::vector<std::string> TakeFailedOpens() override;
    NetworkReachability Reachability() const override;
    DisplayMetrics Display() const override { return display; }
    std::shared_ptr<HttpGet> Get(const std::string& url, double timeoutSeconds) override {
        return HttpGet::Start(url, timeoutSeconds);
    }

    static bool MachineHasNetwork();
    // Called on the waiting thread when an opener fails, so a game thread asleep hears of it.
    void WakeOnFailure(std::function<void()> wake);

private:
    void OpenOnDesktop(const std::string& address);
    void Failed(const std::string& address);

    // Filled by the threads that wait for the opener, emptied by the game's thread.
    std::shared_ptr<struct FailedOpens> failed_;
};

}  // namespace platform
