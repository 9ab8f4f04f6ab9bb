/*
 * Answers for a desktop machine what a phone would tell the game: the language from the locale
 * variables, whether a network interface is up, and the opening of addresses. OpenAddress records
 * and logs the address, then on request spawns an opener whose exit a detached thread awaits.
 * Failures found at once and failures found by that thread meet in one mutex-guarded block, which
 * TakeFailedOpens empties. The block is created on first need, and a waiting thread keeps its own
 * shared pointer to it.
 */
#include "platform/device.hpp"

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <string_view>
#include <thread>
#include <utility>

#include "engine/log.hpp"

// posix_spawnp takes the environment as an argument, and POSIX leaves it to the program to declare
// this variable.
extern char** environ;

namespace platform {

// Outlives the device while a waiting thread still holds it.
struct FailedOpens {
    std::mutex mutex;
    std::vector<std::string> addresses;
    // Runs with the mutex held, so it must not call TakeFailedOpens or WakeOnFailure, which lock
    // the same non-recursive mutex.
    std::function<void()> wake;
};

namespace {
// An unset variable and an empty one both come back as an empty string; building a string from
// getenv's null would be undefined.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}
}  // namespace

std::string LanguageNameOfLocale(const std::string& locale) {
    // "fr_CA.UTF-8@euro": the language is the part before the territory, codeset and modifier.
    std::string code = locale.substr(0, locale.find_first_of("_.@-"));
    // The cast keeps bytes above 127 from reaching tolower as negative numbers, which is
    // undefined.
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // "C.UTF-8" has been cut to "c" by now, so it counts as no language chosen.
    if (code.empty() || code == "c" || code == "posix") return "English";
    static constexpr std::pair<std::string_view, const char*> kNames[] = {
        {"en", "English"},   {"fr", "French"},  {"de", "German"},  {"it", "Italian"},    {"es", "Spanish"},
        {"sv", "Swedish"},   {"bn", "Bangla"},  {"nl", "Dutch"},   {"pt", "Portuguese"}, {"hi", "Hindi"},
        {"ja", "Japanese"},  {"zh", "Chinese"}, {"ru", "Russian"}, {"ar", "Arabic"},     {"ko", "Korean"},
        {"pl", "Polish"},    {"tr", "Turkish"}, {"da", "Danish"},  {"fi", "Finnish"},    {"nb", "Norwegian"},
        {"no", "Norwegian"}, {"el", "Greek"},   {"cs", "Czech"},   {"hu", "Hungarian"},
    };
    // The whole code must match: "fil" does not pass for "fi" and ends as "Unknown".
    for (auto [iso, name] : kNames)
        if (code == iso) return name;
    return "Unknown";
}

std::string ProcessLanguageName() {
    // The first non-empty variable decides, even when it names no language: LC_ALL=C with
    // LANG=fr_FR gives English.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (std::string locale = Environment(variable); !locale.empty()) return LanguageNameOfLocale(locale);
    return "English";
}

void LocalDevice::OpenAddress(const std::string& address) {
    opened.push_back(address);
    engine::Log::Info("open address " + address);
    if (openOnDesktop) OpenOnDesktop(address);
}

void LocalDevice::Failed(const std::string& address) {
    if (!failed_) failed_ = std::make_shared<FailedOpens>();
    std::lock_guard lock(failed_->mutex);
    failed_->addresses.push_back(address);
}

void LocalDevice::WakeOnFailure(std::function<void()> wake) {
    if (!failed_) failed_ = std::make_shared<FailedOpens>();
    std::lock_guard lock(failed_->mutex);
    failed_->wake = std::move(wake);
}

std::vector<std::string> LocalDevice::TakeFailedOpens() {
    if (!failed_) return {};
    std::lock_guard lock(failed_->mutex);
    // The exchange leaves an empty list behind, so a failure is handed out once.
    return std::exchange(failed_->addresses, {});
}

// Hands the address to the desktop as one argument of the opener, never through a shell; a
// thread waits for it, so no zombie is left behind and a failure is heard of.
void LocalDevice::OpenOnDesktop(const std::string& address) {
    // A leading dash would be read as an option.
    if (address.empty() || address.front() == '-') {
        engine::Log::Error("open address: refused " + address);
        Failed(address);
        return;
    }
    std::string program = opener;
    // The array points into program and address, which both outlive the spawn call, and must end
    // in a null pointer.
    std::vector<char*> argv = {program.data(), const_cast<char*>(address.c_str()), nullptr};
    pid_t pid = 0;
    // The error comes back as the result, not in errno. A missing program may instead show up as
    // exit code 127, which the waiting thread counts as a failure.
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        engine::Log::Error("open address: cannot start " + program);
        Failed(address);
        return;
    }
    if (!failed_) failed_ = std::make_shared<FailedOpens>();
    // Captures copies and no `this`, so the device may be destroyed while the opener still runs.
    std::thread([pid, address, failed = failed_] {
        int status = 0;
        // Death by a signal, a non-zero exit code and a failed wait all fall through to the
        // failure below.
        if (waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
        // Only the exit is seen here: the log line waits for the game's thread.
        std::lock_guard lock(failed->mutex);
        failed->addresses.push_back(address);
        if (failed->wake) failed->wake();
    }).detach();
}

NetworkReachability LocalDevice::Reachability() const {
    bool up = followMachine ? MachineHasNetwork() : reachable;
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

bool LocalDevice::MachineHasNetwork() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* i = list; i && !found; i = i->ifa_next) {
        // An interface without an address has a null ifa_addr, so that test comes before the
        // family is read.
        if (!i->ifa_addr || !(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK)) continue;
        int family = i->ifa_addr->sa_family;
        // Link-level entries do not count: an interface that is up but has no IP address is no
        // network.
        found = family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    return found;
}

}  // namespace platform
