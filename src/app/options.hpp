#pragma once
#include <optional>
#include <string>
#include <vector>

namespace corvain {

// Options of the corvain executable; every one also works through `./corvain play`.
struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool verbose = false;
    bool dumpStore = false;
    bool fullscreen = false;
    std::string dataDir;  // empty: the user's data folder
    std::string script;
    std::string assets;
    std::optional<long> frames;
    int width = 0;  // 0 x 0: fit the display
    int height = 0;
    std::string now;  // the local clock's start, "YYYY-MM-DD HH:MM:SS"; empty: the machine's time
    bool listNotifications = false;
    bool openedFromReminder = false;
    bool notificationsUnavailable = false;
    bool offline = false;
    double adFill = 1.0;
    double adDelay = 0.5;
    std::vector<std::string> adFailUnits;
    std::string analyticsEndpoint;  // empty: the outbox stays on disk
    bool pushUnavailable = false;
    std::optional<std::string> openedFrom;  // callback data of the notification the launch came through
    std::string deviceLanguage;             // empty: the process locale's language
};

// Parses argv; on an unknown option or a bad value returns nothing and fills `error` with one line.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
// The --help text: every option with its line, and where the script language is described
// (`readme`: the README's path; empty: not known).
std::string Usage(const std::string& readme);
// The manual page (roff, section 6) from the same table as the help text: `version` and `date`
// (YYYY-MM-DD) for its header, `readme` as in Usage.
std::string ManPage(const std::string& version, const std::string& date, const std::string& readme);
// Every option's name, in the order of the help text (the README's table is checked against it).
std::vector<std::string> OptionNames();
// $XDG_DATA_HOME/corvain, else ~/.local/share/corvain.
std::string DefaultDataDir();

}  // namespace corvain
