#include "app/options.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string_view>

#include "platform/local_clock.hpp"

namespace corvain {
namespace {

// One row per option: its name, the word it takes (empty: none) and what it sets. The usage
// text and the parser both read this table.
struct OptionRow {
    const char* name;
    const char* value;
    std::function<bool(Options&, const std::string&, std::string&)> apply;
};

std::optional<double> Number(const std::string& text) {
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
}

// A row that reads a number within [low, high] into `field`.
auto NumberIn(std::string name, double Options::*field, double low, double high, std::string what) {
    return [=](Options& o, const std::string& v, std::string& error) {
        auto n = Number(v);
        if (!n || *n < low || *n > high) {
            error = name + " needs " + what + ", not '" + v + "'";
            return false;
        }
        o.*field = *n;
        return true;
    };
}

bool Flag(bool Options::*field, Options& o) {
    o.*field = true;
    return true;
}

const std::vector<OptionRow>& Table() {
    static const std::vector<OptionRow> rows = {
        {"--headless", "", [](Options& o, auto&, auto&) { return Flag(&Options::headless, o); }},
        {"--data-dir", "DIR", [](Options& o, const std::string& v, auto&) { return o.dataDir = v, true; }},
        {"--script", "FILE", [](Options& o, const std::string& v, auto&) { return o.script = v, true; }},
        {"--frames", "N",
         [](Options& o, const std::string& v, std::string& error) {
             char* end = nullptr;
             long n = std::strtol(v.c_str(), &end, 10);
             if (v.empty() || *end != '\0' || n < 0) {
                 error = "--frames needs a whole number, not '" + v + "'";
                 return false;
             }
             o.frames = n;
             return true;
         }},
        {"--verbose", "", [](Options& o, auto&, auto&) { return Flag(&Options::verbose, o); }},
        {"--dump-store", "", [](Options& o, auto&, auto&) { return Flag(&Options::dumpStore, o); }},
        {"--fullscreen", "", [](Options& o, auto&, auto&) { return Flag(&Options::fullscreen, o); }},
        {"--size", "WxH",
         [](Options& o, const std::string& v, std::string& error) {
             int w = 0, h = 0;
             if (std::sscanf(v.c_str(), "%dx%d", &w, &h) != 2 || w < 100 || h < 100) {
                 error = "--size needs WIDTHxHEIGHT, for example 540x960";
                 return false;
             }
             o.width = w;
             o.height = h;
             return true;
         }},
        {"--assets", "DIR", [](Options& o, const std::string& v, auto&) { return o.assets = v, true; }},
        {"--now", "\"YYYY-MM-DD HH:MM:SS\"",
         [](Options& o, const std::string& v, std::string& error) {
             if (!platform::LocalClock::Parse(v)) {
                 error = "--now needs a local date and time \"YYYY-MM-DD HH:MM:SS\", not '" + v + "'";
                 return false;
             }
             o.now = v;
             return true;
         }},
        {"--notifications", "",
         [](Options& o, auto&, auto&) { return Flag(&Options::listNotifications, o); }},
        {"--opened-from-reminder", "",
         [](Options& o, auto&, auto&) { return Flag(&Options::openedFromReminder, o); }},
        {"--notifications-unavailable", "",
         [](Options& o, auto&, auto&) { return Flag(&Options::notificationsUnavailable, o); }},
        {"--offline", "", [](Options& o, auto&, auto&) { return Flag(&Options::offline, o); }},
        {"--ad-fill", "RATE", NumberIn("--ad-fill", &Options::adFill, 0, 1, "a rate from 0 to 1")},
        {"--ad-delay", "SECONDS",
         NumberIn("--ad-delay", &Options::adDelay, 0, 3600, "a number of seconds from 0 to 3600")},
        {"--ad-fail-unit", "ID",
         [](Options& o, const std::string& v, auto&) { return o.adFailUnits.push_back(v), true; }},
        {"--analytics-endpoint", "URL",
         [](Options& o, const std::string& v, std::string& error) {
             if (!v.starts_with("http://") && !v.starts_with("https://")) {
                 error = "--analytics-endpoint needs an http:// or https:// address, not '" + v + "'";
                 return false;
             }
             o.analyticsEndpoint = v;
             return true;
         }},
        {"--push-unavailable", "",
         [](Options& o, auto&, auto&) { return Flag(&Options::pushUnavailable, o); }},
        {"--opened-from", "CALLBACK_DATA",
         [](Options& o, const std::string& v, auto&) { return o.openedFrom = v, true; }},
        {"--device-language", "NAME",
         [](Options& o, const std::string& v, std::string& error) {
             if (v.empty()) {
                 error = "--device-language needs an English language name, for example German";
                 return false;
             }
             o.deviceLanguage = v;
             return true;
         }},
    };
    return rows;
}

}  // namespace

std::string Usage() {
    std::string text = "usage: corvain";
    std::size_t column = text.size();
    for (const OptionRow& row : Table()) {
        std::string word =
            std::string(" [") + row.name + (*row.value ? std::string(" ") + row.value : "") + "]";
        if (column + word.size() > 100) {
            text += "\n              ";
            column = 14;
        }
        text += word;
        column += word.size();
    }
    return text + "\n";
}

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/corvain";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/corvain";
    return ".corvain";
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--help" || a == "-h") {
            error = "";
            return std::nullopt;
        }
        const OptionRow* row = nullptr;
        for (const OptionRow& r : Table())
            if (a == r.name) row = &r;
        if (!row) {
            error = "unknown option " + std::string(a);
            return std::nullopt;
        }
        std::string value;
        if (*row->value) {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return std::nullopt;
            }
            value = argv[++i];
        }
        if (!row->apply(o, value, error)) return std::nullopt;
    }
    if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
    return o;
}

std::vector<std::string> OptionNames() {
    std::vector<std::string> names;
    for (const OptionRow& row : Table()) names.push_back(row.name);
    return names;
}

}  // namespace corvain
