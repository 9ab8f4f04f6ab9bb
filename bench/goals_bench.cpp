// The goals of the game's performance, each measured against a baseline in the same run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "goals.hpp"
#include "platform/sqlite_store.hpp"
#include "xml_rewrite_store.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "corvain-goal-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// Where a measured program shows its window: offscreen (the software renderer), or on an X
// server's display with SDL's default renderer (GL) or the software one.
struct Display {
    std::string x;  // ":N", empty: offscreen
    bool software = true;
    std::string Name() const { return x.empty() ? "offscreen" : software ? "x_software" : "x_gl"; }
};

// The environment of a measured program: the dummy sound driver, its display, and ours without
// any SDL or game setting of our own.
std::vector<std::string> EnvironmentFor(const Display& display, std::vector<std::string> env) {
    env.emplace_back("SDL_AUDIODRIVER=dummy");
    if (display.x.empty()) {
        env.emplace_back("SDL_VIDEODRIVER=offscreen");
    } else {
        env.emplace_back("DISPLAY=" + display.x);
        if (display.software) env.emplace_back("SDL_RENDER_DRIVER=software");
    }
    for (char** e = environ; *e; ++e) {
        const std::string_view v(*e);
        if (!v.starts_with("SDL_") && !v.starts_with("CORVAIN_") && !v.starts_with("DISPLAY=") &&
            !v.starts_with("WAYLAND_DISPLAY="))
            env.emplace_back(*e);
    }
    return env;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// Runs a program to its end with the dummy sound driver on `display`; returns its wall time in
// milliseconds (negative when it failed) and what it printed. With `presented`, also the time
// until it signalled its first presented frame.
double RunProgram(std::vector<std::string> args, std::string* output = nullptr, double* presented = nullptr,
                  const Display& display = {}) {
    std::vector<char*> argv = Pointers(args);
    int outFds[2], presentFds[2];
    if (pipe(outFds) != 0) return -1;
    if (pipe(presentFds) != 0) return -1;
    std::vector<std::string> env =
        EnvironmentFor(display, {"CORVAIN_PRESENT_FD=" + std::to_string(presentFds[1])});
    std::vector<char*> envp = Pointers(env);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, outFds[0]);
    posix_spawn_file_actions_addclose(&actions, presentFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    auto start = Clock::now();
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(outFds[1]);
    close(presentFds[1]);
    char byte = 0;
    if (rc == 0 && read(presentFds[0], &byte, 1) == 1 && presented)
        *presented = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    else if (presented)
        *presented = -1;
    close(presentFds[0]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; rc == 0 && (n = read(outFds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(outFds[0]);
    int status = 0;
    if (rc != 0 || waitpid(pid, &status, 0) != pid) return -1;
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (output) *output = text;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

// "name value" lines of the probe, into the run's figures.
// "frame_ms" lines are a series, in `series`.
void TakeFigures(const std::string& text, const std::string& prefix, std::map<std::string, double>& into,
                 std::vector<double>* series = nullptr) {
    std::istringstream in(text);
    std::string name;
    double value = 0;
    while (in >> name >> value) {
        if (name == "frame_ms") {
            if (series) series->push_back(value);
        } else {
            into[prefix + name] = value;
        }
    }
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5))];
}

// Five writes into a store of 1,000 keys, then the frame's commit, against a store that
// rewrites its whole XML file (synced, then renamed over the old one) for the same writes.
void BM_GoalFrameCommit(benchmark::State& state) {
    ScratchFolder folder;
    platform::SqliteStore sqlite(folder.Path());
    bench::XmlRewriteStore xml(folder.Path() + "/prefs.xml");
    for (int i = 0; i < 1000; ++i) {
        std::string key = "Episode " + std::to_string(i) + " unlock";
        sqlite.SetInt(key, i);
        xml.Values().SetInt(key, i);
        if (i % 4 == 0) {
            sqlite.SetString("Clue " + std::to_string(i), "the torn ticket stub from the harbour");
            xml.Values().SetString("Clue " + std::to_string(i), "the torn ticket stub from the harbour");
        }
    }
    sqlite.Commit();
    xml.Commit();
    int frame = 0;
    auto writes = [&frame](platform::SettingsStore& store) {
        ++frame;
        for (int j = 0; j < 5; ++j)
            store.SetInt("Episode " + std::to_string((frame * 5 + j) % 1000) + " unlock", frame);
    };
    using Commit = std::function<void()>;
    const std::pair<const char*, Commit> kinds[] = {
        {"commit_frame_us",
         [&] {
             writes(sqlite);
             sqlite.Commit();
         }},
        {"commit_durable_us",
         [&] {
             writes(sqlite);
             sqlite.CommitDurably();
         }},
        {"commit_xml_rewrite_us",
         [&] {
             writes(xml.Values());
             xml.Commit();
         }},
    };
    std::map<std::string, std::vector<double>> rounds;
    for (auto _ : state) {
        for (int round = 0; round < 9; ++round) {
            for (const auto& [name, commit] : kinds) {
                constexpr int kCommits = 40;
                auto start = Clock::now();
                for (int i = 0; i < kCommits; ++i) commit();
                rounds[name].push_back(
                    std::chrono::duration<double, std::micro>(Clock::now() - start).count() / kCommits);
            }
        }
    }
    auto& figures = bench::Figures();
    for (auto& [name, values] : rounds) {
        figures[name] = Median(values);
        state.counters[name] = Median(values);
    }
}
BENCHMARK(BM_GoalFrameCommit)->Iterations(1)->Unit(benchmark::kMillisecond);

// An X server of our own (Xvfb, with no window manager), for the measurements of the window a
// player gets; none when Xvfb is not installed.
class XServer {
public:
    XServer() {
        int fds[2];
        if (pipe(fds) != 0) return;
        std::vector<std::string> args{
            "Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x2000x24", "-nolisten", "tcp"};
        std::vector<char*> argv = Pointers(args);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        const int rc = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        std::string number;
        char c = 0;
        while (rc == 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (rc != 0) pid_ = 0;
        if (pid_ && !number.empty()) display_ = ":" + number;
    }
    ~XServer() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    const std::string& Name() const { return display_; }  // empty: none could be started

private:
    pid_t pid_ = 0;
    std::string display_;
};

// From starting the process to its first presented frame, against a bare SDL program that
// opens the same window and presents once; the two alternate, so noise hits both alike. The
// time to the end of each process (with its shutdown) is kept as well.
void StartUp(benchmark::State& state, const Display& display, const std::string& prefix) {
    ScratchFolder data;
    // CORVAIN_BENCH_GAME may name another build of the game, to compare two versions.
    const char* other = std::getenv("CORVAIN_BENCH_GAME");
    // The bare program's window size, which is also the default offscreen.
    const std::vector<std::string> game{other && *other ? other : CORVAIN_EXE,
                                        "--frames",
                                        "1",
                                        "--size",
                                        "540x960",
                                        "--data-dir",
                                        data.Path()};
    const std::vector<std::string> bare{CORVAIN_BARE_WINDOW_EXE};
    RunProgram(game, nullptr, nullptr, display);  // the data folder and store exist from here on
    RunProgram(bare, nullptr, nullptr, display);
    std::vector<double> gameMs, bareMs, gameExitMs, bareExitMs;
    bool failed = false;
    for (auto _ : state) {
        for (int i = 0; i < 15; ++i) {
            double presented = 0;
            bareExitMs.push_back(RunProgram(bare, nullptr, &presented, display));
            bareMs.push_back(presented);
            gameExitMs.push_back(RunProgram(game, nullptr, &presented, display));
            gameMs.push_back(presented);
            failed =
                failed || std::min({bareMs.back(), gameMs.back(), bareExitMs.back(), gameExitMs.back()}) < 0;
        }
    }
    if (failed) return state.SkipWithError("a start failed");
    auto& figures = bench::Figures();
    figures[prefix + "start_game_ms"] = state.counters["game_ms"] = Median(gameMs);
    figures[prefix + "start_bare_ms"] = state.counters["bare_ms"] = Median(bareMs);
    figures[prefix + "start_game_exit_ms"] = state.counters["game_exit_ms"] = Median(gameExitMs);
    figures[prefix + "start_bare_exit_ms"] = state.counters["bare_exit_ms"] = Median(bareExitMs);
    std::vector<double> quit;
    for (std::size_t i = 0; i < gameMs.size(); ++i) quit.push_back(gameExitMs[i] - gameMs[i]);
    figures[prefix + "start_game_quit_ms"] = state.counters["game_quit_ms"] = Median(quit);
}

void BM_GoalStartUp(benchmark::State& state) { StartUp(state, {}, ""); }
void BM_GoalStartUpUnderX(benchmark::State& state) {
    XServer x;
    if (x.Name().empty()) return state.SkipWithError("no Xvfb to start");
    StartUp(state, {x.Name(), false}, "x_gl_");
}
BENCHMARK(BM_GoalStartUp)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GoalStartUpUnderX)->Iterations(1)->Unit(benchmark::kMillisecond);

// CPU time in clock ticks and context switches (wake-ups) of a process, and of its main thread.
struct Usage {
    long long ticks = 0, switches = 0, mainSwitches = 0;
};

long long SwitchesIn(const std::string& statusPath) {
    std::ifstream in(statusPath);
    long long sum = 0;
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("voluntary_ctxt_switches:") || line.starts_with("nonvoluntary_ctxt_switches:"))
            sum += std::atoll(line.substr(line.find(':') + 1).c_str());
    return sum;
}

Usage UsageOf(pid_t pid) {
    Usage usage;
    const std::string proc = "/proc/" + std::to_string(pid);
    std::ifstream stat(proc + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // After the name in brackets: the state is field 3, user and system time fields 14 and 15.
    std::istringstream fields(text.substr(text.rfind(')') + 1));
    std::vector<std::string> f{std::istream_iterator<std::string>(fields),
                               std::istream_iterator<std::string>()};
    if (f.size() > 12) usage.ticks = std::atoll(f[11].c_str()) + std::atoll(f[12].c_str());
    std::error_code ec;
    for (const auto& task : fs::directory_iterator(proc + "/task", ec))
        usage.switches += SwitchesIn(task.path().string() + "/status");
    usage.mainSwitches = SwitchesIn(proc + "/task/" + std::to_string(pid) + "/status");
    return usage;
}

struct Idle {
    double cpuPercent = -1, wakeups = 0, mainWakeups = 0;
    double libraries = 0;  // shared libraries mapped
};

int LibrariesOf(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::set<std::string> libraries;
    for (std::string line; std::getline(maps, line);)
        if (const std::size_t at = line.find('/');
            at != std::string::npos && line.find(".so", at) != std::string::npos)
            libraries.insert(line.substr(at));
    return static_cast<int>(libraries.size());
}

// Starts a program on `display`, lets `settle` seconds pass, then measures the next `seconds`:
// its CPU (percent of one core) and its wake-ups a second. It is asked to close after that.
Idle MeasureIdle(std::vector<std::string> args, const Display& display, double settle, double seconds) {
    std::vector<char*> argv = Pointers(args);
    std::vector<std::string> env = EnvironmentFor(display, {});
    std::vector<char*> envp = Pointers(env);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    Idle idle;
    if (rc != 0) return idle;
    std::this_thread::sleep_for(std::chrono::duration<double>(settle));
    const Usage before = UsageOf(pid);
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const Usage after = UsageOf(pid);
    idle.libraries = LibrariesOf(pid);
    int status = 0;
    const bool running = waitpid(pid, &status, WNOHANG) == 0;
    if (running) {
        kill(pid, SIGTERM);
        for (int i = 0; i < 100 && waitpid(pid, &status, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (kill(pid, 0) == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
    }
    if (!running) return idle;  // it ended before it was measured: a failure
    idle.cpuPercent = 100.0 * static_cast<double>(after.ticks - before.ticks) /
                      static_cast<double>(sysconf(_SC_CLK_TCK)) / seconds;
    idle.wakeups = static_cast<double>(after.switches - before.switches) / seconds;
    idle.mainWakeups = static_cast<double>(after.mainSwitches - before.mainSwitches) / seconds;
    return idle;
}

// A data folder in which the game opens on the screen named: a case page whose text has long been
// typed, the main menu (a push message asks for it) or the case list (every case finished).
std::string PrepareFolder(const std::string& folder, const std::string& screen) {
    const std::string script = folder + "/prepare.txt";
    std::ofstream(script) << "wait 1.5\nset Initialized int 1\nset \"Language Selected\" int 1\n"
                          << "set \"Current Level\" int " << (screen == "list" ? 401 : 204) << "\n";
    if (RunProgram({CORVAIN_EXE, "--headless", "--data-dir", folder, "--script", script}) < 0) return "";
    if (screen == "menu") {
        fs::create_directories(folder + "/inbox");
        std::ofstream(folder + "/inbox/menu.json") << R"({"data": {"update": "1"}})";
    }
    return folder;
}

// Idle CPU and wake-ups of the game on each screen, in a window on an X server, against a bare
// SDL program of the same window that only presents at the display rate, and one that only waits
// for events, in the same run. Each measurement has an X server of its own; they run side by side.
void IdleInAWindow(benchmark::State& state, bool software) {
    struct Screen {
        std::string name;
        double settle;  // until it is idle: the page typed (21 s), the list's native ads loaded
    };
    const std::vector<Screen> screens = {{"case", 25}, {"menu", 6}, {"list", 16}};
    std::map<std::string, Idle> measured;
    std::mutex lock;
    bool noServer = false;
    for (auto _ : state) {
        std::vector<ScratchFolder> folders(screens.size());
        std::vector<std::thread> runs;
        auto measure = [&](const std::string& name, std::vector<std::string> args, double settle) {
            XServer x;
            if (x.Name().empty()) {
                std::lock_guard hold(lock);
                noServer = true;
                return;
            }
            const Idle idle = MeasureIdle(std::move(args), {x.Name(), software}, settle, 5.0);
            std::lock_guard hold(lock);
            measured[name] = idle;
        };
        for (std::size_t i = 0; i < screens.size(); ++i) {
            const std::string data = PrepareFolder(folders[i].Path(), screens[i].name);
            runs.emplace_back(measure, screens[i].name,
                              std::vector<std::string>{CORVAIN_EXE, "--size", "540x960", "--data-dir", data},
                              screens[i].settle);
        }
        runs.emplace_back(measure, "present_only",
                          std::vector<std::string>{CORVAIN_BARE_WINDOW_EXE, "--present-only", "12"}, 2.0);
        runs.emplace_back(measure, "waiting",
                          std::vector<std::string>{CORVAIN_BARE_WINDOW_EXE, "--wait", "12"}, 2.0);
        for (std::thread& t : runs) t.join();
    }
    if (noServer) return state.SkipWithError("no Xvfb to start");
    const std::string prefix = software ? "x_software_" : "x_gl_";
    auto& figures = bench::Figures();
    for (const auto& [name, idle] : measured) {
        if (idle.cpuPercent < 0) return state.SkipWithError(("the " + name + " run failed").c_str());
        figures[prefix + "idle_" + name + "_cpu"] = state.counters[name + "_cpu"] = idle.cpuPercent;
        figures[prefix + "idle_" + name + "_wakeups"] = state.counters[name + "_wakeups"] = idle.wakeups;
        figures[prefix + "idle_" + name + "_main_wakeups"] = idle.mainWakeups;
        figures[prefix + "idle_" + name + "_libraries"] = idle.libraries;
    }
}
void BM_GoalIdleInAWindowGl(benchmark::State& state) { IdleInAWindow(state, false); }
void BM_GoalIdleInAWindowSoftware(benchmark::State& state) { IdleInAWindow(state, true); }
BENCHMARK(BM_GoalIdleInAWindowGl)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GoalIdleInAWindowSoftware)->Iterations(1)->Unit(benchmark::kMillisecond);

// Frame times of the case screen over a scripted play in the window. The play is the same every
// run, frame for frame, so each frame's time is the median over five runs: a spike that a busy
// machine puts into one run does not count, a page turn that is slow every time does. The worst
// frame of any single run is kept beside it.
void BM_GoalCaseScreenFrames(benchmark::State& state) {
    constexpr int kRuns = 5;
    std::map<std::string, std::vector<double>> runs;
    std::vector<std::vector<double>> series;
    for (auto _ : state) {
        for (int i = 0; i < kRuns; ++i) {
            std::string out;
            if (RunProgram({CORVAIN_PROBE_EXE, "frames", CORVAIN_BENCH_DIR "/case_screen_play.txt"}, &out) <
                0)
                return state.SkipWithError("the scripted play failed");
            std::map<std::string, double> one;
            TakeFigures(out, "", one, &series.emplace_back());
            for (auto& [name, value] : one) runs[name].push_back(value);
        }
    }
    std::size_t frames = series.front().size();
    for (const auto& s : series) frames = std::min(frames, s.size());
    std::vector<double> perFrame(frames);
    for (std::size_t f = 0; f < frames; ++f) {
        std::vector<double> at;
        for (const auto& s : series) at.push_back(s[f]);
        perFrame[f] = Median(at);
    }
    auto& figures = bench::Figures();
    for (auto& [name, values] : runs) figures["frame_" + name] = Median(values);
    figures["frame_worst_any_run_ms"] = *std::max_element(runs["worst_ms"].begin(), runs["worst_ms"].end());
    figures["frame_median_ms"] = Percentile(perFrame, 0.5);
    figures["frame_p99_ms"] = Percentile(perFrame, 0.99);
    figures["frame_worst_ms"] = perFrame.empty() ? 0 : *std::max_element(perFrame.begin(), perFrame.end());
    for (const char* name : {"frame_median_ms", "frame_p99_ms", "frame_worst_ms", "frame_worst_any_run_ms"})
        state.counters[name] = figures[name];
}
BENCHMARK(BM_GoalCaseScreenFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

// From a press to the frame that shows its screen, counted in frames, and the longest frame of
// each change (the main menu re-plans the reminders): offscreen, and in a window under X with
// SDL's default renderer. The median of three runs.
void Screens(benchmark::State& state, bool underX) {
    std::map<std::string, std::vector<double>> runs;
    for (auto _ : state) {
        XServer x;  // started only to be used under X
        if (underX && x.Name().empty()) return state.SkipWithError("no Xvfb to start");
        const Display display = underX ? Display{x.Name(), false} : Display{};
        for (int i = 0; i < 3; ++i) {
            std::string out;
            if (RunProgram({CORVAIN_PROBE_EXE, "screens"}, &out, nullptr, display) < 0)
                return state.SkipWithError("the presses failed");
            std::map<std::string, double> one;
            TakeFigures(out, "", one);
            for (auto& [name, value] : one) runs[name].push_back(value);
        }
    }
    auto& figures = bench::Figures();
    for (auto& [name, values] : runs)
        figures[(underX ? "x_gl_" : "") + name] = state.counters[name] = Median(values);
}
void BM_GoalScreens(benchmark::State& state) { Screens(state, false); }
void BM_GoalScreensUnderX(benchmark::State& state) { Screens(state, true); }
BENCHMARK(BM_GoalScreens)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GoalScreensUnderX)->Iterations(1)->Unit(benchmark::kMillisecond);

// Resident memory after 100 and after 1,000 visits of the main menu and the list in turn.
void BM_GoalMemoryOverMenus(benchmark::State& state) {
    std::string out;
    for (auto _ : state)
        if (RunProgram({CORVAIN_PROBE_EXE, "menus", "1000"}, &out) < 0)
            return state.SkipWithError("the visits failed");
    std::map<std::string, double> one;
    TakeFigures(out, "", one);
    auto& figures = bench::Figures();
    for (auto& [name, value] : one) figures[name] = state.counters[name] = value;
}
BENCHMARK(BM_GoalMemoryOverMenus)->Iterations(1)->Unit(benchmark::kMillisecond);

// Resident memory of the game in the window after 5 and after 200 distinct cases.
void BM_GoalMemoryOverCases(benchmark::State& state) {
    std::string out;
    for (auto _ : state)
        if (RunProgram({CORVAIN_PROBE_EXE, "memory", "200"}, &out) < 0)
            return state.SkipWithError("the play failed");
    std::map<std::string, double> one;
    TakeFigures(out, "", one);
    auto& figures = bench::Figures();
    for (auto& [name, value] : one) figures[name] = state.counters[name] = value;
}
BENCHMARK(BM_GoalMemoryOverCases)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
