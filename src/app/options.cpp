/*
 * Turns the command line into an Options value by means of one static table, whose rows hold an
 * option's name, its argument word, its help line and the function that checks and stores the
 * value. ParseOptions walks argv, looks up the row of each option and calls that function; the
 * first failure ends the parse with a message in `error`. Usage, ManPage and OptionNames go
 * through the same table in the same order, so a new row appears in them without further edits.
 * The default data folder is filled in last, when no option gave one.
 */
#include "app/options.hpp"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string_view>

#include "platform/local_clock.hpp"

namespace corvain {
namespace {

// One row per option: its name, the word it takes (empty: none), the line --help shows for it
// and what it sets. The help text and the parser both read this table.
struct OptionRow {
    const char* name;
    // Must not be null: the parser, the help text and the manual page look at its first character
    // to see whether the option takes a word.
    const char* value;
    const char* help;
    // Returns true once the value is stored. Before returning false it has to fill the error
    // string, which ParseOptions hands on unchanged. For an option without a word the text it gets
    // is empty.
    std::function<bool(Options&, const std::string&, std::string&)> apply;
};

std::optional<double> Number(const std::string& text) {
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // The whole text has to be a number: "0.5s" stops at the s. An empty text needs its own test,
    // since there the end pointer already stands on the terminator. "inf", "nan" and an
    // overflowing "1e999" are read by strtod but are not finite.
    if (text.empty() || *end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
}

// A row that reads a number within [low, high] into `field`.
auto NumberIn(std::string name, double Options::*field, double low, double high, std::string what) {
    // Captures by value because the function lives on in the static table after NumberIn has
    // returned. Both bounds are allowed: --ad-fill takes 0 and 1, while 1.5 gives "--ad-fill needs
    // a rate from 0 to 1, not '1.5'".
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

// Returns true so that a row can set its flag and report success in one expression.
bool Flag(bool Options::*field, Options& o) {
    o.*field = true;
    return true;
}

const std::vector<OptionRow>& Table() {
    // Built on the first call and not changed afterwards, so a pointer to a row stays valid. The
    // order of the rows is the order of the help text, the manual page and OptionNames.
    static const std::vector<OptionRow> rows = {
        {"--help", "", "print this list of options, then exit",
         [](Options& o, auto&, auto&) { return Flag(&Options::help, o); }},
        {"--version", "", "print the version, then exit",
         [](Options& o, auto&, auto&) { return Flag(&Options::version, o); }},
        {"--headless", "", "no window: fixed 60 frames a second of game time (needs --script or --frames)",
         [](Options& o, auto&, auto&) { return Flag(&Options::headless, o); }},
        {"--data-dir", "DIR",
         "keep progress, settings and the log in DIR (default: $XDG_DATA_HOME/corvain, "
         "~/.local/share/corvain)",
         [](Options& o, const std::string& v, auto&) { return o.dataDir = v, true; }},
        {"--script", "FILE", "play the script FILE; exit status 0 when every line passed, 1 otherwise",
         [](Options& o, const std::string& v, auto&) { return o.script = v, true; }},
        {"--frames", "N", "run N frames, then quit",
         [](Options& o, const std::string& v, std::string& error) {
             long n = 0;
             auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
             // Tested first so that a number too large for a long is told the limit instead of
             // being called no number.
             if (ec == std::errc::result_out_of_range) {
                 error = "--frames needs a whole number from 0 to " + std::to_string(LONG_MAX) + ", not '" +
                         v + "'";
                 return false;
             }
             // from_chars skips no blanks and takes no plus sign, and it stops at the first
             // character that does not fit, so "12x" leaves `end` short of the text's end. A
             // negative number is read and then refused here.
             if (ec != std::errc() || end != v.data() + v.size() || n < 0) {
                 error = "--frames needs a whole number, not '" + v + "'";
                 return false;
             }
             // 0 is stored like any other count; only an empty optional means that --frames was
             // not given.
             o.frames = n;
             return true;
         }},
        {"--verbose", "", "also write the log to stderr",
         [](Options& o, auto&, auto&) { return Flag(&Options::verbose, o); }},
        {"--dump-store", "", "print every stored key with its type and value, then exit (reads only)",
         [](Options& o, auto&, auto&) { return Flag(&Options::dumpStore, o); }},
        {"--fullscreen", "", "open the window full screen (F11 toggles it)",
         [](Options& o, auto&, auto&) { return Flag(&Options::fullscreen, o); }},
        {"--size", "WxH", "window size in pixels (default: 9:16, 90 % of the display's usable height)",
         [](Options& o, const std::string& v, std::string& error) {
             int w = 0, h = 0;
             // Both numbers must be read and reach 100, so the 0 x 0 that stands for fitting the
             // display cannot come from here. 540x960 passes, 540 alone yields one number, and
             // 99x960 is too narrow.
             if (std::sscanf(v.c_str(), "%dx%d", &w, &h) != 2 || w < 100 || h < 100) {
                 error = "--size needs WIDTHxHEIGHT, for example 540x960";
                 return false;
             }
             o.width = w;
             o.height = h;
             return true;
         }},
        {"--assets", "DIR",
         "take the game's resources from DIR (default: the installed ones, see the README)",
         [](Options& o, const std::string& v, auto&) { return o.assets = v, true; }},
        {"--now", "\"YYYY-MM-DD HH:MM:SS\"", "start the local clock at that local moment",
         [](Options& o, const std::string& v, std::string& error) {
             // Parsed here only to check it. The text itself is stored, and main parses it again
             // when it sets a clock.
             if (!platform::LocalClock::Parse(v)) {
                 error = "--now needs a local date and time \"YYYY-MM-DD HH:MM:SS\", not '" + v + "'";
                 return false;
             }
             o.now = v;
             return true;
         }},
        {"--notifications", "", "print the notifications scheduled in the data folder, then exit",
         [](Options& o, auto&, auto&) { return Flag(&Options::listNotifications, o); }},
        {"--opened-from-reminder", "", "the launch was opened from a local notification",
         [](Options& o, auto&, auto&) { return Flag(&Options::openedFromReminder, o); }},
        {"--notifications-unavailable", "",
         "the local notification service reports every status as unavailable",
         [](Options& o, auto&, auto&) { return Flag(&Options::notificationsUnavailable, o); }},
        {"--offline", "", "the device reports no network",
         [](Options& o, auto&, auto&) { return Flag(&Options::offline, o); }},
        {"--ad-fill", "RATE", "the simulated ad network fills a load with this chance, 0 to 1 (default 1)",
         NumberIn("--ad-fill", &Options::adFill, 0, 1, "a rate from 0 to 1")},
        {"--ad-delay", "SECONDS", "a simulated ad load takes this long in real time (default 0.5)",
         NumberIn("--ad-delay", &Options::adDelay, 0, 3600, "a number of seconds from 0 to 3600")},
        {"--ad-fail-unit", "ID", "every load of this ad unit id fails (repeatable)",
         [](Options& o, const std::string& v, auto&) { return o.adFailUnits.push_back(v), true; }},
        {"--analytics-endpoint", "URL", "send the analytics outbox to URL by HTTP POST, in batches",
         [](Options& o, const std::string& v, std::string& error) {
             // The comparison is exact, so the scheme has to be in lower case.
             if (!v.starts_with("http://") && !v.starts_with("https://")) {
                 error = "--analytics-endpoint needs an http:// or https:// address, not '" + v + "'";
                 return false;
             }
             o.analyticsEndpoint = v;
             return true;
         }},
        {"--push-unavailable", "", "the push service's dependency check fails: no messaging",
         [](Options& o, auto&, auto&) { return Flag(&Options::pushUnavailable, o); }},
        {"--opened-from", "CALLBACK_DATA",
         "the launch came through a helper notification carrying CALLBACK_DATA",
         [](Options& o, const std::string& v, auto&) { return o.openedFrom = v, true; }},
        {"--device-language", "NAME", "the device's language as an English name (German, Bangla, ...)",
         [](Options& o, const std::string& v, auto&) { return o.deviceLanguage = v, true; }},
    };
    return rows;
}

}  // namespace

std::string Usage(const std::string& readme) {
    std::string text =
        "usage: corvain [options]\n"
        "Detective Corvain, a detective riddle game: plays in a window, or without one with --headless.\n\n";
    std::size_t width = 0;
    auto shown = [](const OptionRow& row) {
        return row.name + (*row.value ? " " + std::string(row.value) : "");
    };
    // A first pass finds the widest left column, so that the second can line up the help texts.
    for (const OptionRow& row : Table()) width = std::max(width, shown(row).size());
    for (const OptionRow& row : Table()) {
        std::string left = shown(row);
        // The widest entry is two blanks away from its help text. The widest are 27 characters, so
        // "--frames N" with its 10 gets 27 - 10 + 2 = 19 blanks. The difference cannot go below
        // zero, since the width is the maximum over these same strings.
        text += "  " + left + std::string(width - left.size() + 2, ' ') + row.help + "\n";
    }
    text +=
        "\nA script for --script holds one command a line; the commands are the table under \"Script "
        "language\" in\n";
    text += (readme.empty() ? std::string("the README") : readme) + ".\n";
    return text;
}

namespace {
// Text as roff prints it: a backslash and a minus written out, and no line taken for a request.
std::string Roff(const std::string& text) {
    std::string out;
    for (char c : text) {
        // A bare backslash would start a roff escape and swallow what follows it.
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            // An unescaped minus may be set as a typographic hyphen, and an option copied from the
            // page would then not match. "--size" becomes "\-\-size".
            out += "\\-";
        } else {
            out += c;
        }
    }
    // roff takes a line that starts with a dot or an apostrophe for a request; the zero-width \&
    // in front prevents that. Only the first character of the text is looked at, so texts are
    // passed in without line breaks.
    if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out = "\\&" + out;
    return out;
}
}  // namespace

// The fixed text below is already written as roff. What comes from the table, the version and the
// README's path go through Roff, while the date is put in as given.
std::string ManPage(const std::string& version, const std::string& date, const std::string& readme) {
    const std::string where = readme.empty() ? std::string("the README") : readme;
    std::string page = ".TH CORVAIN 6 \"" + date + "\" \"corvain " + Roff(version) + "\" \"Games\"\n";
    page += ".SH NAME\ncorvain \\- a detective riddle game of short illustrated cases\n";
    page += ".SH SYNOPSIS\n.B corvain\n[\\fIoptions\\fR]\n";
    page +=
        ".SH DESCRIPTION\nEach case is a short story told over a few illustrated pages and closed by one "
        "multiple\\-choice question. A right answer solves the case and opens the next one; a wrong one lets "
        "you read it again for free, or show the answer for one Detective point.\n.PP\nThe game plays in a "
        "window; with \\fB\\-\\-headless\\fR it runs without one, for scripts.\n";
    page += ".SH OPTIONS\n";
    for (const OptionRow& row : Table()) {
        // After .TP the next line is the tag and the text after it the indented paragraph, so the
        // name and its argument share one line and the help text starts a new one.
        page += ".TP\n\\fB" + Roff(row.name) + "\\fR";
        // -h has no row of its own, as ParseOptions swaps it for --help, so it is added by hand.
        if (std::string(row.name) == "--help") page += ", \\fB\\-h\\fR";
        if (*row.value) page += " \\fI" + Roff(row.value) + "\\fR";
        page += "\n" + Roff(row.help) + "\n";
    }
    page +=
        ".SH FILES\n.TP\n\\fI$XDG_DATA_HOME/corvain/\\fR, else \\fI~/.local/share/corvain/\\fR\nThe data "
        "folder: progress and settings (\\fIprefs.sqlite3\\fR), the log (\\fIcorvain.log\\fR) and the "
        "notification files.\n";
    // .IR sets its arguments in italic and roman by turns and joins them without a blank: the one
    // before the dot only separates the path from the full stop.
    page += ".SH SEE ALSO\nThe commands of a script for \\fB\\-\\-script\\fR are the table under \"Script "
            "language\" in\n.IR " + Roff(where) + " .\n";
    return page;
}

std::string DefaultDataDir() {
    // A variable that is set but empty counts as unset here and for HOME. With neither, the folder
    // is .corvain in the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/corvain";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/corvain";
    return ".corvain";
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "-h") a = "--help";
        const OptionRow* row = nullptr;
        // Names are compared whole, so --frames=5 is an unknown option: the value has to be the
        // next word.
        for (const OptionRow& r : Table())
            if (a == r.name) row = &r;
        if (!row) {
            error = "unknown option '" + std::string(a) + "' (corvain --help lists the options)";
            return std::nullopt;
        }
        std::string value;
        if (*row->value) {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value: " + std::string(a) + " " + row->value;
                return std::nullopt;
            }
            // The next word is the value even when it starts with a dash, and stepping i keeps the
            // loop from reading it as an option.
            value = argv[++i];
            // An empty folder or file name would quietly mean another one (the working folder).
            if (value.empty()) {
                error =
                    std::string(a) + " needs a value, not an empty one: " + std::string(a) + " " + row->value;
                return std::nullopt;
            }
        }
        // Values are applied in the order given, so a repeated option keeps the last one, except
        // --ad-fail-unit, which collects them.
        if (!row->apply(o, value, error)) return std::nullopt;
    }
    // An empty value is refused above, so an empty folder here means that --data-dir was not
    // given.
    if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
    return o;
}

// The names keep their dashes, and -h is not among them because it has no row.
std::vector<std::string> OptionNames() {
    std::vector<std::string> names;
    for (const OptionRow& row : Table()) names.push_back(row.name);
    return names;
}

}  // namespace corvain
