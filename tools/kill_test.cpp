// Kill test: plays scripted journeys through the shipped cases, with rewarded videos, visits of
// the main menu (which re-plan the reminders) and trips to the background, kills the game
// (SIGKILL) at a random moment of each run, and after every kill checks that the store opens,
// passes SQLite's integrity check, that the progress keys agree with each other and with the
// points spent and earned, that the game starts again on the case the store names, and that the
// start leaves no reminder no record names, no temporary file and no lost or doubled reward.
//
//   corvain_kill_test --corvain build/corvain --assets assets --work /tmp/kills --kills 100
//   options: --seed N (the choices; the moments are the clock's), --window (the window back-end,
//   offscreen), --keep (leave the work folder)
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// POSIX leaves this declaration to the program. Run passes it to posix_spawn so that the game
// inherits the tool's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The case files, the "Episode N" keys and the scene names all count from here; scene numbers are
// the case number less 200, so case 201 is Episode1.
constexpr int kFirstCase = 201;
constexpr int kStartPoints = 1000;  // enough that no journey runs out

// The three paths have no default and main refuses to go on without them. The seed is drawn at
// random unless given, and Main prints it so that the same choices can be asked for again.
struct Options {
    std::string corvain;
    std::string assets;
    // Main deletes this folder when it starts, and again after a run without failures unless
    // --keep is given, so nothing else may be kept in it.
    std::string work;
    int kills = 100;
    unsigned seed = static_cast<unsigned>(std::random_device{}());
    bool window = false;
    bool keep = false;
};

// What the shipped case files say a script needs: pages to turn and the right option.
struct CaseShape {
    int pages = 0;  // story pages before the question
    // Counted from 1, like the names option-1, option-2; 0 if no option is marked right.
    int rightOption = 0;
    int options = 0;
};

// A file that cannot be opened reads as an empty string; ReadCases takes that as the end of the
// cases.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Counts up from the first case until a file is missing or empty, so the keys have no gaps and the
// last key is the last case. A file after a gap is not seen.
std::map<int, CaseShape> ReadCases(const std::string& assets) {
    std::map<int, CaseShape> cases;
    for (int n = kFirstCase;; ++n) {
        const std::string xml = ReadFile(assets + "/cases/case-" + std::to_string(n) + ".xml");
        if (xml.empty()) break;
        CaseShape c;
        // Moving on by one after a match keeps find from returning the same tag again.
        for (std::size_t at = 0; (at = xml.find("<page", at)) != std::string::npos; ++at) ++c.pages;
        for (std::size_t at = 0; (at = xml.find("<option", at)) != std::string::npos; ++at) {
            // Counted before the test below, which makes rightOption start at 1. If several
            // options are marked right, the last one stands.
            ++c.options;
            if (xml.compare(at, 25, "<option right=\"true\">") == 0 ||
                xml.substr(at, xml.find('>', at) - at).find("right=\"true\"") != std::string::npos)
                c.rightOption = c.options;
        }
        cases[n] = c;
    }
    return cases;
}

// As built, this already means failure: if the game cannot be spawned, Run returns it unchanged,
// and callers that test for status 0 see -1.
struct Outcome {
    bool exited = false;  // else killed or timed out
    int status = -1;
    double seconds = 0;
};

// Runs the game with `args`; kills it after `killAfter` seconds if it is still running.
Outcome Run(const Options& o, std::vector<std::string> args, std::optional<double> killAfter,
            const std::string& errFile, double timeout = 120) {
    // No interstitial, so that a script knows what is on screen when it opens the shop.
    std::vector<std::string> argv = {o.corvain, "--assets", o.assets, "--ad-fail-unit", "corvain-interstitial"};
    if (!o.window) argv.push_back("--headless");
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (std::string& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const auto start = Clock::now();
    if (posix_spawn(&pid, raw[0], &files, nullptr, raw.data(), environ) != 0) {
        posix_spawn_file_actions_destroy(&files);
        return {};
    }
    posix_spawn_file_actions_destroy(&files);
    Outcome out;
    const double limit = killAfter ? *killAfter : timeout;
    for (;;) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            out.exited = WIFEXITED(status);
            out.status = out.exited ? WEXITSTATUS(status) : -1;
            break;
        }
        if (std::chrono::duration<double>(Clock::now() - start).count() >= limit) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    out.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return out;
}

// The store as the game's own dump tells it: key to value text.
std::optional<std::map<std::string, std::string>> Dump(const Options& o, const std::string& dir,
                                                       std::string& why) {
    // Next to the data folder and not in it, so the dump adds nothing to the store that is being
    // checked.
    const std::string out = dir + ".dump", err = dir + ".dump-err";
    std::string command =
        "'" + o.corvain + "' --data-dir '" + dir + "' --dump-store > '" + out + "' 2> '" + err + "'";
    if (std::system(command.c_str()) != 0) {
        why = "--dump-store failed: " + ReadFile(err);
        return std::nullopt;
    }
    std::map<std::string, std::string> keys;
    std::istringstream in(ReadFile(out));
    for (std::string line; std::getline(in, line);) {
        // A line is key, tab, a field that is dropped, tab, value. Only the first two tabs count,
        // so a value may hold tabs itself; a line with fewer than two is passed over.
        std::size_t tab1 = line.find('\t'), tab2 = line.find('\t', tab1 + 1);
        if (tab1 == std::string::npos || tab2 == std::string::npos) continue;
        keys[line.substr(0, tab1)] = line.substr(tab2 + 1);
    }
    return keys;
}

// Returns nothing when the database is sound, else the reason it is not.
std::optional<std::string> IntegrityProblem(const std::string& dir) {
    sqlite3* db = nullptr;
    const std::string path = dir + "/prefs.sqlite3";
    // Without the create flag a missing database is an error and not a new empty one. Write access
    // lets SQLite roll back a journal that the kill left behind.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::string why = "cannot open: " + std::string(sqlite3_errmsg(db));
        // SQLite usually hands out a handle even when opening fails; it has to be closed, but only
        // after the message has been copied from it.
        sqlite3_close(db);
        return why;
    }
    sqlite3_stmt* stmt = nullptr;
    std::string result = "no result";
    // A sound database answers with the single row "ok". For a damaged one the first row is enough
    // to report.
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    // Finalizing frees the column text, which is why the result was copied into a string first.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    if (result != "ok") return "integrity_check: " + result;
    return std::nullopt;
}

// `absent` stands for a missing key alone; text that is not a number gives 0. Callers pass a value
// such as -1 where a missing key must fail the check.
int Int(const std::map<std::string, std::string>& keys, const std::string& key, int absent) {
    auto it = keys.find(key);
    return it == keys.end() ? absent : std::atoi(it->second.c_str());
}

// The progress keys agree with one journey from case 201 in which each case is finished once.
// Returns what disagrees; `points` receives the balance once every pending change is applied.
std::optional<std::string> Inconsistency(const std::map<std::string, std::string>& keys, int lastCase,
                                         int& finished, int& reveals, long& points) {
    finished = 0;
    reveals = 0;
    int highest = 0;
    for (int n = kFirstCase; n <= lastCase; ++n) {
        auto result = keys.find("Episode " + std::to_string(n) + " result");
        if (result == keys.end()) break;
        ++finished;
        highest = n;
        reveals += result->second == "0";
        if (Int(keys, "Level complete " + std::to_string(n), -1) != 1)
            return "case " + std::to_string(n) + " finished without \"Level complete\"";
        if (Int(keys, "Episode " + std::to_string(n + 1) + " unlock", -1) != 1)
            return "case " + std::to_string(n) + " finished without unlocking the next";
    }
    for (const auto& [key, value] : keys) {
        if (key.starts_with("Episode ") && key.ends_with(" result")) {
            int n = std::atoi(key.c_str() + 8);
            if (n < kFirstCase || n > highest) return "a result out of the journey's order: " + key;
        }
    }
    const int current = Int(keys, "Current Level", -1);
    if (current != (finished ? highest + 1 : kFirstCase))
        return "\"Current Level\" " + std::to_string(current) + " after " + std::to_string(finished) +
               " cases";
    if (Int(keys, "Max Complete Level", 0) != highest)
        return "\"Max Complete Level\" " + std::to_string(Int(keys, "Max Complete Level", 0));
    if (Int(keys, "Total Completed levels", 0) != finished)
        return "\"Total Completed levels\" " + std::to_string(Int(keys, "Total Completed levels", 0)) +
               " for " + std::to_string(finished) + " cases";
    points = Int(keys, "points", -1);
    if (points < 0) return "\"points\" is " + std::to_string(points);
    for (const auto& [key, value] : keys) {
        if (!key.starts_with("Pending points ")) continue;
        if (value.starts_with("remove ")) points -= std::atoi(value.c_str() + 7);
        if (value.starts_with("add ")) points += std::atoi(value.c_str() + 4);
    }
    return std::nullopt;
}

// The failures counted apart, in the order the report gives them.
enum Failure { kStore, kOrphanReminder, kTemporaryFile, kLostReward, kDoubleReward, kFailureKinds };
const char* const kFailureNames[kFailureKinds] = {"store or progress", "orphan reminders", "temporary files",
                                                  "lost rewards", "double rewards"};

// The little-endian fields of the save file's layout (see the README).
std::uint32_t Le(const std::string& bytes, std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) v |= std::uint32_t(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return v;
}

// Every integer attribute `name`="N" or element <name>N</name> in `text`, in order.
std::vector<long> Numbers(const std::string& text, const std::string& before, const std::string& after) {
    std::vector<long> found;
    for (std::size_t at = 0; (at = text.find(before, at)) != std::string::npos;) {
        at += before.size();
        const std::size_t end = text.find(after, at);
        if (end == std::string::npos) break;
        found.push_back(std::atol(text.substr(at, end - at).c_str()));
    }
    return found;
}

// The reminders the folder holds: what the local notification service has scheduled on the
// reminders' channel, against what the records of the save file name. Returns what is wrong.
std::optional<std::string> ReminderProblem(const std::string& dir, int& scheduled) {
    const std::string local = ReadFile(dir + "/local-notifications.xml");
    std::vector<long> ids;
    for (std::size_t at = 0; (at = local.find("<notification ", at)) != std::string::npos; ++at) {
        const std::string element = local.substr(at, local.find('>', at) - at);
        if (element.find("channel=\"channel_id\"") == std::string::npos) continue;
        std::vector<long> id = Numbers(element, " id=\"", "\"");
        if (!id.empty()) ids.push_back(id[0]);
    }
    scheduled = static_cast<int>(ids.size());
    // The save file: "CVSF", version, count, then key and value lengths with their bytes.
    const std::string saved = ReadFile(dir + "/NotificationData.dat");
    std::vector<long> named;
    if (saved.size() >= 14 && saved.compare(0, 4, "CVSF") == 0) {
        std::size_t at = 10;
        for (std::uint32_t n = Le(saved, 6, 4), i = 0; i < n && at + 4 <= saved.size(); ++i) {
            at += 4 + Le(saved, at, 4);
            if (at + 4 > saved.size()) break;
            const std::uint32_t length = Le(saved, at, 4);
            const std::string record = saved.substr(at + 4, length);
            at += 4 + length;
            for (long id : Numbers(record, "<notificationId>", "</notificationId>")) named.push_back(id);
        }
    }
    int orphans = 0;
    for (long id : ids) orphans += std::find(named.begin(), named.end(), id) == named.end();
    if (orphans > 0)
        return std::to_string(orphans) + " of " + std::to_string(ids.size()) +
               " scheduled reminders are named by no record";
    if (ids.size() > 4) return std::to_string(ids.size()) + " reminders scheduled where 4 belong";
    return std::nullopt;
}

// What a start must not leave in the folder: a temporary file, or a journal it did not complete.
std::optional<std::string> LeftoverProblem(const std::string& dir) {
    std::string left;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".tmp-") != std::string::npos || name == "data-files.journal")
            left += (left.empty() ? "" : ", ") + name;
    }
    if (left.empty()) return std::nullopt;
    return "left after the next start: " + left;
}

// The rewards the run told the player of: each is logged right after it reached the disk.
int RewardsTold(const std::string& dir) {
    int told = 0;
    for (const char* log : {"/corvain.log.1", "/corvain.log"}) {
        std::istringstream in(ReadFile(dir + log));
        for (std::string line; std::getline(in, line);) told += line.starts_with("points: 2 earned, kept as");
    }
    return told;
}

// A script that plays on from case `from` to the last shipped case, each case by the right
// answer or by a reveal, with pauses that let kills land inside a reveal's second. Now and then it
// watches a rewarded video first, goes to the main menu and plays on from there, or goes to the
// background for a moment.
std::string Journey(const std::map<int, CaseShape>& cases, int from, std::mt19937& random) {
    std::ostringstream s;
    std::uniform_int_distribution<int> coin(0, 1), pause(0, 90), die(0, 11);
    s << "wait 1\nframes 1\n";
    bool videoLoaded = false;  // none is loaded at a start with this many points
    for (auto it = cases.find(from); it != cases.end(); ++it) {
        const auto& [n, c] = *it;
        s << "expect-scene Episode" << n - 200 << "\n";
        if (die(random) < 3) {
            // The first press of a run finds no video loaded and loads one (after the ad service
            // has made it, 2 s into the run); a closed video loads the next at once.
            s << "wait " << (videoLoaded ? "0.15" : "2") << "\npress btnShop\nwait 0.15\n";
            if (!videoLoaded) s << "press shopPanel/btnWatchVideo\nwait 0.8\n";
            s << "press shopPanel/btnWatchVideo\nwait 0.2\nexpect-ad rewarded\nad wait-reward\nframes "
              << pause(random) / 10 << "\nad close\nwait 0.15\npress shopPanel/btnClose\n";
            videoLoaded = true;
        }
        // Every press waits out the 0.15 s a control ignores presses after it appears.
        for (int p = 0; p < c.pages; ++p) s << "wait 0.15\npress btnNext\n";
        if (coin(random)) {
            s << "wait 0.15\npress option-" << c.rightOption << "\n";
        } else {
            s << "wait 0.15\npress option-" << (c.rightOption % c.options) + 1
              << "\nwait 0.15\npress btnShowAnswer\n";
        }
        s << "frames " << pause(random) << "\nwait 1.2\n";
        if (n == 205 || n == 215 || n == 225) {
            s << "press btnContinue\nframes 1\nwait 0.15\npress ratePanel/btnClose\nframes 1\n";
        } else if (die(random) < 2) {
            s << "press btnHome\nframes 1\nexpect-scene MainMenu\nframes " << pause(random)
              << "\nwait 0.15\npress btnPlay\nframes 1\n";
        } else {
            s << "press btnContinue\nframes 1\n";
        }
        if (die(random) < 2) s << "background 2\nframes " << pause(random) << "\n";
    }
    return s.str();
}

int Main(const Options& o) {
    const std::map<int, CaseShape> cases = ReadCases(o.assets);
    if (cases.empty()) {
        std::cerr << "kill test: no case files under " << o.assets << "\n";
        return 2;
    }
    const int lastCase = cases.rbegin()->first;
    fs::remove_all(o.work);
    fs::create_directories(o.work);
    const std::string dir = o.work + "/data", script = o.work + "/run.txt", err = o.work + "/run.err";
    std::mt19937 random(o.seed);
    std::cout << "kill test: seed " << o.seed << ", " << o.kills << " kills, cases " << kFirstCase << " to "
              << lastCase << (o.window ? ", window" : ", headless") << std::endl;

    // "Initialized", so that no visit of the main menu sets the balance to its first 15.
    int told = 0;  // rewards told of since the seeding
    auto seed = [&] {
        fs::remove_all(dir);
        told = 0;
        std::ofstream(script) << "wait 1\nset \"Number of levels\" int " << lastCase << "\nset points int "
                              << kStartPoints
                              << "\nset \"Language Selected\" int 1\nset \"Initialized\" int 1\nquit\n";
        return Run(o, {"--data-dir", dir, "--script", script}, std::nullopt, err).status == 0;
    };
    if (!seed()) {
        std::cerr << "kill test: the seeding run failed: " << ReadFile(err) << "\n";
        return 1;
    }

    // How long a run takes: a start that only boots, and a whole journey, neither killed; the
    // moment of each kill is drawn from the length of the run it interrupts.
    const auto t0 = Clock::now();
    std::ofstream(script) << Journey(cases, kFirstCase, random);
    const Outcome whole = Run(o, {"--data-dir", dir, "--script", script}, std::nullopt, err);
    if (whole.status != 0) {
        std::cerr << "kill test: an unkilled journey failed: " << ReadFile(err) << "\n";
        return 1;
    }
    if (!seed()) return 1;
    const double overhead = std::chrono::duration<double>(Clock::now() - t0).count() - whole.seconds;
    const double perCase = std::max(0.0, whole.seconds - overhead) / static_cast<double>(cases.size());
    std::cout << "  a whole journey takes " << whole.seconds << " s" << std::endl;

    int failures[kFailureKinds] = {};
    int finishedBeforeKill = 0, journeys = 0, checked = 0, rewardsTold = 0, withReminders = 0;
    auto total = [&] {
        int n = 0;
        for (int f : failures) n += f;
        return n;
    };
    std::string why;
    for (int kill = 1; kill <= o.kills; ++kill) {
        auto before = Dump(o, dir, why);
        if (!before) {
            std::cerr << "kill " << kill << ": " << why << "\n";
            ++failures[kStore];
            break;
        }
        const int from = Int(*before, "Current Level", kFirstCase);
        if (from > lastCase) {
            ++journeys;
            if (!seed()) {
                std::cerr << "kill test: the seeding run failed\n";
                return 1;
            }
            --kill;
            continue;
        }
        std::ofstream(script) << Journey(cases, from, random);
        const int casesLeft = lastCase - from + 1;
        std::uniform_real_distribution<double> moment(0, overhead + perCase * casesLeft);
        // Each run's own log tells which rewards it told of.
        for (const char* log : {"/corvain.log", "/corvain.log.1"}) fs::remove(dir + log);
        const Outcome played = Run(o, {"--data-dir", dir, "--script", script}, moment(random), err);
        if (played.exited) {
            ++finishedBeforeKill;
            if (played.status != 0) {
                std::cerr << "kill " << kill << ": an unkilled journey failed: " << ReadFile(err) << "\n";
                ++failures[kStore];
            }
        }
        const int toldThisRun = RewardsTold(dir);
        told += toldThisRun;
        rewardsTold += toldThisRun;

        // The store as the kill left it.
        std::vector<std::pair<Failure, std::string>> problems;
        int finished = 0, reveals = 0;
        long points = 0;
        if (auto integrity = IntegrityProblem(dir)) {
            problems.emplace_back(kStore, *integrity);
        } else if (auto after = Dump(o, dir, why); !after) {
            problems.emplace_back(kStore, why);
        } else if (auto bad = Inconsistency(*after, lastCase, finished, reveals, points)) {
            problems.emplace_back(kStore, *bad);
        } else {
            // Two points for every reward, one less for every reveal. A kill between a reward's
            // commit and its line may leave one reward not yet told.
            const long earned = points - (kStartPoints - reveals);
            const long rewards = earned / 2;
            if (earned < 0 || earned % 2 != 0)
                problems.emplace_back(kStore, "points " + std::to_string(points) +
                                                  " (pending included) after " + std::to_string(reveals) +
                                                  " reveal(s) from " + std::to_string(kStartPoints));
            else if (rewards < told)
                problems.emplace_back(kLostReward, std::to_string(told) + " rewards told of, " +
                                                       std::to_string(rewards) + " in the store");
            else if (rewards > told + (played.exited ? 0 : 1))
                problems.emplace_back(kDoubleReward, std::to_string(told) + " rewards told of, " +
                                                         std::to_string(rewards) + " in the store");
            told = static_cast<int>(std::max<long>(rewards, told));

            // The game starts again on the case the store names, with every pending change applied.
            const int current = Int(*after, "Current Level", kFirstCase);
            const std::string scene =
                current > lastCase ? "LevelMenu" : "Episode" + std::to_string(current - 200);
            std::ofstream(script) << "wait 1\nframes 1\nexpect-scene " << scene << "\nexpect-key points "
                                  << points << "\nquit\n";
            Outcome restart = Run(o, {"--data-dir", dir, "--script", script}, std::nullopt, err);
            if (restart.status != 0) {
                problems.emplace_back(kStore, "the restart did not reach " + scene + " with " +
                                                  std::to_string(points) + " points: " + ReadFile(err));
            } else if (auto again = Dump(o, dir, why); !again) {
                problems.emplace_back(kStore, why);
            } else {
                for (const auto& [key, value] : *again)
                    if (key.starts_with("Pending points "))
                        problems.emplace_back(kStore, "a pending change survived the restart: " + key);
            }
            // What the start found of the reminders and files the killed run was writing.
            int scheduled = 0;
            if (auto reminders = ReminderProblem(dir, scheduled))
                problems.emplace_back(kOrphanReminder, *reminders);
            withReminders += scheduled > 0;
            if (auto left = LeftoverProblem(dir)) problems.emplace_back(kTemporaryFile, *left);
        }
        ++checked;
        if (!problems.empty()) {
            const std::string kept = o.work + "/failed-" + std::to_string(kill);
            fs::copy(dir, kept, fs::copy_options::recursive);
            for (const auto& [kind, problem] : problems) {
                ++failures[kind];
                std::cerr << "kill " << kill << ": " << kFailureNames[kind] << ": " << problem
                          << " (folder kept in " << kept << ")\n";
            }
            if (!seed()) return 1;
        }
        if (kill % 100 == 0) std::cout << "  " << kill << " kills, " << total() << " failure(s)" << std::endl;
    }
    std::cout << "kill test: " << checked << " kills checked, " << finishedBeforeKill
              << " runs ended before their kill, " << journeys << " journeys completed, " << rewardsTold
              << " rewards told of, " << withReminders << " kills with reminders scheduled; failures:";
    for (int kind = 0; kind < kFailureKinds; ++kind)
        std::cout << (kind ? "," : "") << " " << kFailureNames[kind] << " " << failures[kind];
    std::cout << std::endl;
    if (!o.keep && total() == 0) fs::remove_all(o.work);
    return total() == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument and moves `i` past it, so the loop does not read a value as an
        // option. An option that comes last without its value ends the program with status 2.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << a << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--corvain")
            o.corvain = value();
        else if (a == "--assets")
            o.assets = value();
        else if (a == "--work")
            o.work = value();
        else if (a == "--kills")
            o.kills = std::atoi(value().c_str());
        else if (a == "--seed")
            o.seed = static_cast<unsigned>(std::strtoul(value().c_str(), nullptr, 10));
        else if (a == "--window")
            o.window = true;
        else if (a == "--keep")
            o.keep = true;
        else {
            std::cerr
                << "usage: corvain_kill_test --corvain PATH --assets DIR --work DIR [--kills N] [--seed N] "
                   "[--window] [--keep]\n";
            return 2;
        }
    }
    // An option given an empty value is caught here too, not just one left out.
    if (o.corvain.empty() || o.assets.empty() || o.work.empty()) {
        std::cerr << "corvain_kill_test needs --corvain, --assets and --work\n";
        return 2;
    }
    return Main(o);
}
