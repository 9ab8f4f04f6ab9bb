/*
 * Implements the local device: opening addresses, naming the user's language and reporting network
 * reachability. Addresses are recorded and logged, then passed to the desktop if that is enabled.
 * The language comes from the process's locale variables through a table of names. Reachability is
 * either a set value or a scan of the machine's network interfaces.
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

extern char** environ;

namespace platform {

namespace {
// Hands the address to the desktop as one argument of xdg-open, never through a shell, and
// leaves it to run on its own.
void OpenOnDesktop(const std::string& address) {
    // A leading dash would be read as an option.
    if (address.empty() || address.front() == '-') {
        engine::Log::Error("open address: refused " + address);
        return;
    }
    std::string program = "xdg-open";
    // The argument list must end in a null pointer, and the strings it points into must outlive
    // the spawn call.
    std::vector<char*> argv = {program.data(), const_cast<char*>(address.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        engine::Log::Error("open address: cannot start xdg-open");
        return;
    }
    // Reap it in the background so no zombie is left behind.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable and an empty one look the same to callers.
    return value ? value : "";
}
}  // namespace

std::string LanguageNameOfLocale(const std::string& locale) {
    // "fr_CA.UTF-8@euro": the language is the part before the territory, codeset and modifier.
    std::string code = locale.substr(0, locale.find_first_of("_.@-"));
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF.
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // "C.UTF-8" is cut to "c" and counts as English, as does a locale with nothing before its
    // first separator.
    if (code.empty() || code == "c" || code == "posix") return "English";
    static constexpr std::pair<std::string_view, const char*> kNames[] = {
        {"en", "English"},   {"fr", "French"},  {"de", "German"},  {"it", "Italian"},    {"es", "Spanish"},
        {"sv", "Swedish"},   {"bn", "Bangla"},  {"nl", "Dutch"},   {"pt", "Portuguese"}, {"hi", "Hindi"},
        {"ja", "Japanese"},  {"zh", "Chinese"}, {"ru", "Russian"}, {"ar", "Arabic"},     {"ko", "Korean"},
        {"pl", "Polish"},    {"tr", "Turkish"}, {"da", "Danish"},  {"fi", "Finnish"},    {"nb", "Norwegian"},
        {"no", "Norwegian"}, {"el", "Greek"},   {"cs", "Czech"},   {"hu", "Hungarian"},
    };
    for (auto [iso, name] : kNames)
        if (code == iso) return name;
    return "Unknown";
}

std::string ProcessLanguageName() {
    // The first non-empty variable wins, in the usual locale precedence: with LC_ALL and
    // LC_MESSAGES empty and LANG "de_DE.UTF-8" the result is German.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (std::string locale = Environment(variable); !locale.empty()) return LanguageNameOfLocale(locale);
    return "English";
}

void LocalDevice::OpenAddress(const std::string& address) {
    // Recorded even when the desktop is not used or refuses the address.
    opened.push_back(address);
    engine::Log::Info("open address " + address);
    if (openOnDesktop) OpenOnDesktop(address);
}

NetworkReachability LocalDevice::Reachability() const {
    bool up = followMachine ? MachineHasNetwork() : reachable;
    // Any usable link is reported as local area, whatever its real kind.
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

bool LocalDevice::MachineHasNetwork() {
    ifaddrs* list = nullptr;
    // A failed query counts as no network.
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* i = list; i && !found; i = i->ifa_next) {
        // Entries may come without an address, which must be ruled out before its family is read.
        // Loopback is up even on an offline machine, so it proves nothing.
        if (!i->ifa_addr || !(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK)) continue;
        int family = i->ifa_addr->sa_family;
        // Only an IPv4 or IPv6 address counts, and the first one ends the loop. It shows a
        // configured interface, not that the internet answers.
        found = family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    return found;
}

}  // namespace platform
