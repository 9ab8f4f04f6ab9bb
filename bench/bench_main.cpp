/*
 * Runs the registered benchmarks, then sets the figures they left behind against fixed targets and
 * prints the outcome as a table. The benchmarks write into one shared map by name while they run,
 * and main passes that map on once they are done, so the table has to come last. A row appears
 * when every figure it needs is in the map, so a filtered run prints just the goals it measured. A
 * missed goal shows in the table and leaves the exit status at 0.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "goals.hpp"

namespace bench {

// The map is built on the first call, so it does not depend on the order in which source files set
// up their globals. Callers get a reference to the same map; nothing here locks it.
std::map<std::string, double>& Figures() {
    static std::map<std::string, double> figures;
    return figures;
}

int PrintGoals(const std::map<std::string, double>& f) {
    // Throws std::out_of_range for an absent name. That is why `needs` must list each figure that
    // a row's `figure` and `holds` read.
    auto at = [&](const char* name) { return f.at(name); };
    struct Goal {
        const char* name;
        std::vector<const char*> needs;
        std::function<std::string()> figure;
        std::string goal;
        std::function<bool()> holds;
    };
    // One buffer serves every row. fmt returns a copy, so the next call may overwrite it; text
    // beyond 255 characters is cut.
    char buffer[256];
    auto fmt = [&](const char* pattern, auto... values) {
        std::snprintf(buffer, sizeof buffer, pattern, values...);
        return std::string(buffer);
    };
    // About 16.67 ms, so the quarter allowed to the worst frame is 4.167 ms; the target text
    // rounds it to 4.2.
    const double frame60 = 1000.0 / 60.0;
    const std::vector<Goal> goals = {
        {"memory over cases",
         {"rss_after_5_mb", "rss_after_200_mb"},
         [&] {
             return fmt("%.1f MB after 200 cases, %.1f MB after 5 (%+.1f %%)", at("rss_after_200_mb"),
                        at("rss_after_5_mb"), 100 * (at("rss_after_200_mb") / at("rss_after_5_mb") - 1));
         },
         "within 10 % of after 5, <= 60 MB",
         [&] {
             // Both limits count: 43 MB against 40 holds (+7.5 %), while 66 against 62 is within
             // 10 % yet misses the 60 MB cap.
             return at("rss_after_200_mb") <= 1.10 * at("rss_after_5_mb") && at("rss_after_200_mb") <= 60;
         }},
        {"worst frame",
         {"frame_worst_ms", "frame_p99_ms", "frame_worst_any_run_ms"},
         [&] {
             return fmt("worst %.2f ms (%.0f %% of a 60 Hz frame), p99 %.2f ms; any run's worst %.2f ms",
                        at("frame_worst_ms"), 100 * at("frame_worst_ms") / frame60, at("frame_p99_ms"),
                        at("frame_worst_any_run_ms"));
         },
         "worst <= 4.2 ms (25 %), p99 <= 2 ms",
         [&] { return at("frame_worst_ms") <= 0.25 * frame60 && at("frame_p99_ms") <= 2.0; }},
        {"median frame",
         {"frame_median_ms"},
         [&] { return fmt("median %.3f ms", at("frame_median_ms")); },
         "<= 1.0 ms",
         [&] { return at("frame_median_ms") <= 1.0; }},
        // A typewriter that made a texture per letter would leave dozens beyond the labels; a few
        // are textures of labels just changed or gone, freed once unused for three seconds.
        {"typewriter text",
         {"frame_text_textures_max", "frame_text_mb_max", "frame_text_textures_over_labels_max"},
         [&] {
             return fmt("at most %.0f beyond the labels with text; %.0f text textures, %.2f MB",
                        at("frame_text_textures_over_labels_max"), at("frame_text_textures_max"),
                        at("frame_text_mb_max"));
         },
         "one texture per label (<= 4 beyond them)",
         [&] { return at("frame_text_textures_over_labels_max") <= 4; }},
        {"frame commit",
         {"commit_frame_us", "commit_xml_rewrite_us"},
         [&] {
             return fmt("%.1f us; XML rewrite %.1f us: %.1fx", at("commit_frame_us"),
                        at("commit_xml_rewrite_us"), at("commit_xml_rewrite_us") / at("commit_frame_us"));
         },
         "<= 100 us and >= 20x",
         [&] {
             // Speed alone is not enough: 50 us against a rewrite of 900 us is 18x and misses.
             return at("commit_frame_us") <= 100 && at("commit_xml_rewrite_us") / at("commit_frame_us") >= 20;
         }},
        {"durable commit",
         {"commit_durable_us", "commit_xml_rewrite_us"},
         [&] {
             return fmt("durable %.1f us: %.1fx the XML rewrite", at("commit_durable_us"),
                        at("commit_xml_rewrite_us") / at("commit_durable_us"));
         },
         "(background and quit; no goal)",
         [] { return true; }},
        {"start to first frame",
         {"start_game_ms", "start_bare_ms"},
         [&] {
             return fmt("%.1f ms; bare SDL %.1f ms: %.2fx", at("start_game_ms"), at("start_bare_ms"),
                        at("start_game_ms") / at("start_bare_ms"));
         },
         "<= 3x the bare program",
         [&] { return at("start_game_ms") <= 3 * at("start_bare_ms"); }},
        {"start to exit",
         {"start_game_exit_ms", "start_bare_exit_ms"},
         [&] {
             return fmt("%.1f ms with the shutdown; bare SDL %.1f ms", at("start_game_exit_ms"),
                        at("start_bare_exit_ms"));
         },
         "(no goal)",
         [] { return true; }},
        {"full redraw",
         {"frame_full_redraw_median_ms"},
         [&] {
             return fmt("median %.3f ms with the whole case screen drawn every frame",
                        at("frame_full_redraw_median_ms"));
         },
         "(no goal)",
         [] { return true; }},
        {"frames that drew",
         {"frame_drawn_median_ms", "frame_drawn_share"},
         [&] {
             return fmt("median %.3f ms over the %.0f %% of frames that drew", at("frame_drawn_median_ms"),
                        100 * at("frame_drawn_share"));
         },
         "(no goal)",
         [] { return true; }},
    };
    int failed = 0, shown = 0;
    for (std::size_t i = 0; i < goals.size(); ++i) {
        const Goal& g = goals[i];
        bool complete = true;
        // Checked before either callback runs, since both would throw on a missing figure.
        for (const char* n : g.needs) complete = complete && f.contains(n);
        if (!complete) continue;
        // The heading waits for the first complete row, so a run without goal figures prints
        // nothing.
        if (shown++ == 0) std::printf("\n%-22s %-88s %-40s %s\n", "goal", "figure", "target", "");
        bool ok = g.holds();
        failed += ok ? 0 : 1;
        std::printf("%-22s %-88s %-40s %s\n", g.name, g.figure().c_str(), g.goal.c_str(),
                    ok ? "ok" : "MISSED");
    }
    return failed;
}

}  // namespace bench

int main(int argc, char** argv) {
    // Takes the library's own flags out of argv, so the check after it sees only what is left
    // over.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::PrintGoals(bench::Figures());
    return 0;
}
