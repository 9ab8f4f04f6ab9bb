// The goals of the game's performance, each measured against a baseline in the same run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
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

// Runs a program to its end with the offscreen video and dummy sound drivers; returns its
// wall time in milliseconds (negative when it failed) and what it printed. With `presented`,
// also the time until it signalled its first presented frame.
double RunProgram(const std::vector<std::string>& args, std::string* output = nullptr,
                  double* presented = nullptr) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int outFds[2], presentFds[2];
    if (pipe(outFds) != 0) return -1;
    if (pipe(presentFds) != 0) return -1;
    std::vector<std::string> env{"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                 "CORVAIN_PRESENT_FD=" + std::to_string(presentFds[1])};
    for (char** e = environ; *e; ++e)
        if (!std::string_view(*e).starts_with("SDL_") && !std::string_view(*e).starts_with("CORVAIN_"))
            env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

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

// From starting the process to its first presented frame, against a bare SDL program that
// opens the same window and presents once; the two alternate, so noise hits both alike. The
// time to the end of each process (with its shutdown) is kept as well.
void BM_GoalStartUp(benchmark::State& state) {
    ScratchFolder data;
    // CORVAIN_BENCH_GAME may name another build of the game, to compare two versions.
    const char* other = std::getenv("CORVAIN_BENCH_GAME");
    const std::vector<std::string> game{other && *other ? other : CORVAIN_EXE, "--frames", "1", "--data-dir",
                                        data.Path()};
    const std::vector<std::string> bare{CORVAIN_BARE_WINDOW_EXE};
    RunProgram(game);  // the data folder and store exist from here on, as for a returning player
    RunProgram(bare);
    std::vector<double> gameMs, bareMs, gameExitMs, bareExitMs;
    bool failed = false;
    for (auto _ : state) {
        for (int i = 0; i < 15; ++i) {
            double presented = 0;
            bareExitMs.push_back(RunProgram(bare, nullptr, &presented));
            bareMs.push_back(presented);
            gameExitMs.push_back(RunProgram(game, nullptr, &presented));
            gameMs.push_back(presented);
            failed =
                failed || std::min({bareMs.back(), gameMs.back(), bareExitMs.back(), gameExitMs.back()}) < 0;
        }
    }
    if (failed) return state.SkipWithError("a start failed");
    auto& figures = bench::Figures();
    figures["start_game_ms"] = state.counters["game_ms"] = Median(gameMs);
    figures["start_bare_ms"] = state.counters["bare_ms"] = Median(bareMs);
    figures["start_game_exit_ms"] = state.counters["game_exit_ms"] = Median(gameExitMs);
    figures["start_bare_exit_ms"] = state.counters["bare_exit_ms"] = Median(bareExitMs);
}
BENCHMARK(BM_GoalStartUp)->Iterations(1)->Unit(benchmark::kMillisecond);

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
