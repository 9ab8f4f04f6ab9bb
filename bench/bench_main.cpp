/*
 * Runs the registered benchmarks, then turns the figures they leave in one shared map into a table
 * of targets met or missed. The benchmarks write the map while they run and the table reads it
 * afterwards, so the order in main matters. Single goals come from a list of names, texts and
 * tests. Idle use and screen changes follow in loops of their own, because the same checks repeat
 * under several key prefixes. A goal whose figures are absent is left out, so a run of a few
 * chosen benchmarks still prints a usable table.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "goals.hpp"

namespace bench {

// The map is built on the first call and lives until the program ends, so every caller gets the
// same one. It has no lock: a benchmark that measures in threads joins them before it writes here.
std::map<std::string, double>& Figures() {
    static std::map<std::string, double> figures;
    return figures;
}

int PrintGoals(const std::map<std::string, double>& f) {
    // Throws std::out_of_range for a name that is not in the map, which is why each goal lists its
    // names in needs.
    auto at = [&](const char* name) { return f.at(name); };
    struct Goal {
        const char* name;
        // Must hold every name that figure or holds reads. The quit goal reads an offscreen and an
        // X figure, so without Xvfb its whole row is left out.
        std::vector<const char*> needs;
        std::function<std::string()> figure;
        std::string goal;
        std::function<bool()> holds;
    };
    char buffer[256];
    // The buffer is shared by all calls, but each returns its own string, so two results can be
    // joined in one expression. Text beyond 255 characters is cut off.
    auto fmt = [&](const char* pattern, auto... values) {
        std::snprintf(buffer, sizeof buffer, pattern, values...);
        return std::string(buffer);
    };
    const double frame60 = 1000.0 / 60.0;
    // The lambdas refer to at, fmt and frame60 in this function, so the list must not outlive the
    // call.
    const std::vector<Goal> goals = {
        {"memory over cases",
         {"rss_after_5_mb", "rss_after_200_mb"},
         [&] {
             return fmt("%.1f MB after 200 cases, %.1f MB after 5 (%+.1f %%)", at("rss_after_200_mb"),
                        at("rss_after_5_mb"), 100 * (at("rss_after_200_mb") / at("rss_after_5_mb") - 1));
         },
         "within 10 % of after 5, <= 60 MB",
         [&] {
             // Both limits count: from 50 MB after 5 cases, 55 MB is the most allowed, but from 58
             // MB the fixed 60 MB applies before the 63.8 MB that 10 % would give.
             return at("rss_after_200_mb") <= 1.10 * at("rss_after_5_mb") && at("rss_after_200_mb") <= 60;
         }},
        {"new screen frame",
         {"frame_new_screen_worst_ms"},
         [&] {
             return fmt(
                 "longest %.2f ms (%.0f %% of a 60 Hz frame) from a screen's load to the frame showing it",
                 at("frame_new_screen_worst_ms"), 100 * at("frame_new_screen_worst_ms") / frame60);
         },
         "within one 60 Hz frame (16.7 ms)",
         [&] { return at("frame_new_screen_worst_ms") <= frame60; }},
        {"worst frame",
         {"frame_worst_ms", "frame_p99_ms", "frame_worst_any_run_ms"},
         [&] {
             // The test below uses 0.25 * 16.67 = 4.17 ms, which the target text rounds to 4.2.
             // The worst of any single run is shown but not judged.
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
             // Only the count beyond the labels is judged; the total and the megabytes are there
             // to read.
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
             // A commit of 90 us against a rewrite of 1,500 us is under the first limit but only
             // 16.7x faster, so the goal is missed.
             return at("commit_frame_us") <= 100 && at("commit_xml_rewrite_us") / at("commit_frame_us") >= 20;
         }},
        {"durable commit",
         {"commit_durable_us", "commit_xml_rewrite_us"},
         [&] {
             // The ratio is rewrite time over commit time, so 500 us against 1,000 us shows 2.0x,
             // twice as fast.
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
        {"quit",
         {"start_game_quit_ms", "x_gl_start_game_quit_ms"},
         [&] {
             // This is the median of each run's own exit time less its first-frame time, so it
             // need not equal the difference of the two medians in the other rows.
             return fmt("%.1f ms from the first frame to the end of the process; under X with GL %.1f ms",
                        at("start_game_quit_ms"), at("x_gl_start_game_quit_ms"));
         },
         "<= 10 ms",
         [&] { return at("start_game_quit_ms") <= 10 && at("x_gl_start_game_quit_ms") <= 10; }},
        {"first frame, X GL",
         {"x_gl_start_game_ms", "x_gl_start_bare_ms"},
         [&] {
             return fmt("%.1f ms; bare SDL GL window %.1f ms: %.2fx", at("x_gl_start_game_ms"),
                        at("x_gl_start_bare_ms"), at("x_gl_start_game_ms") / at("x_gl_start_bare_ms"));
         },
         "<= 1.2x the bare program",
         [&] { return at("x_gl_start_game_ms") <= 1.2 * at("x_gl_start_bare_ms"); }},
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
        {"memory over menus",
         {"rss_after_100_visits_mb", "rss_after_1000_visits_mb", "notifications_kept"},
         [&] {
             return fmt(
                 "%.2f MB after 1,000 visits of the menu and the list, %.2f MB after 100; %.0f notifications",
                 at("rss_after_1000_visits_mb"), at("rss_after_100_visits_mb"), at("notifications_kept"));
         },
         "within 2 % of after 100; 4 notifications",
         [&] {
             // The count of notifications must be exactly 4; fewer is a miss as much as more.
             return at("rss_after_1000_visits_mb") <= 1.02 * at("rss_after_100_visits_mb") &&
                    at("notifications_kept") == 4;
         }},
    };
    int failed = 0, shown = 0;
    for (std::size_t i = 0; i < goals.size(); ++i) {
        const Goal& g = goals[i];
        bool complete = true;
        for (const char* n : g.needs) complete = complete && f.contains(n);
        // An incomplete goal is neither printed nor counted as failed. A benchmark that was
        // filtered out or skipped with an error ends here.
        if (!complete) continue;
        // The heading waits for the first complete goal, so a run without any prints none.
        if (shown++ == 0) std::printf("\n%-22s %-88s %-40s %s\n", "goal", "figure", "target", "");
        bool ok = g.holds();
        failed += ok ? 0 : 1;
        std::printf("%-22s %-88s %-40s %s\n", g.name, g.figure().c_str(), g.goal.c_str(),
                    ok ? "ok" : "MISSED");
    }
    // The window a player gets, on an X server, with SDL's default renderer and the software one.
    for (const char* display : {"x_gl", "x_software"}) {
        const std::string d = display;
        // Builds the full name, so "idle_case_cpu" becomes "x_gl_idle_case_cpu".
        auto key = [d](const std::string& name) { return d + "_" + name; };
        auto has = [&](const std::string& name) { return f.contains(key(name)); };
        auto v = [&](const std::string& name) { return f.at(key(name)); };
        // Without Xvfb the idle benchmarks write no figures, and the display is passed over.
        if (!has("idle_present_only_cpu") || !has("idle_case_cpu")) continue;
        std::vector<std::string> screens = {"case", "menu", "list"};
        const double present = v("idle_present_only_cpu");
        bool cpuOk = true, wakeOk = true;
        std::string cpu, wake;
        for (const std::string& screen : screens) {
            // The floor of 0.2 % keeps a nearly idle baseline from asking the impossible: at 0.1 %
            // the limit is 0.3 %, at 1 % it is 1.5 %. With 100 clock ticks a second, one tick in
            // the 5 seconds measured is already 0.2 %.
            cpuOk = cpuOk && v("idle_" + screen + "_cpu") <= 1.5 * std::max(present, 0.2);
            // Only the main thread's wake-ups are judged; those of all threads appear in brackets.
            wakeOk = wakeOk && v("idle_" + screen + "_main_wakeups") <= 2;
            // The trailing comma leads into the baseline figures added when the row is printed.
            cpu += fmt("%s %.1f %%, ", screen.c_str(), v("idle_" + screen + "_cpu"));
            wake += fmt("%s %.1f (%.0f), ", screen.c_str(), v("idle_" + screen + "_main_wakeups"),
                        v("idle_" + screen + "_wakeups"));
        }
        std::printf(
            "%-22s %-88s %-40s %s\n", ("idle CPU, " + d).c_str(),
            (cpu + fmt("present-only %.1f %%, waiting %.1f %%", present, v("idle_waiting_cpu"))).c_str(),
            "<= 1.5x present-only", cpuOk ? "ok" : "MISSED");
        std::printf("%-22s %-88s %-40s %s\n", ("idle wake-ups, " + d).c_str(),
                    (wake + fmt("a second, game thread (all threads); present-only %.0f",
                                v("idle_present_only_wakeups")))
                        .c_str(),
                    "game thread <= 2 a second", wakeOk ? "ok" : "MISSED");
        std::printf("%-22s %-88s %-40s %s\n", ("libraries, " + d).c_str(),
                    fmt("%.0f mapped once the sound is open; bare SDL %.0f", v("idle_case_libraries"),
                        v("idle_present_only_libraries"))
                        .c_str(),
                    "(no goal)", "ok");
        // CPU and wake-ups count as one failure per display, even when both rows say MISSED.
        failed += cpuOk && wakeOk ? 0 : 1;
    }
    // The empty prefix stands for the offscreen run, the other for the window under X.
    for (const char* prefix : {"", "x_gl_"}) {
        const std::string p = prefix;
        if (!f.contains(p + "case_to_list_frames")) continue;
        auto v = [&](const std::string& name) { return f.at(p + name); };
        // Every change must keep its own limit: menu to list may take 5 frames, a page turn only
        // 1.
        const bool ok = v("case_to_list_frames") <= 2 && v("list_to_case_frames") <= 2 &&
                        v("page_turn_frames") <= 1 && v("list_to_menu_frames") <= 2 &&
                        v("menu_to_list_frames") <= 3 + 2;
        std::printf("%-22s %-88s %-40s %s\n",
                    (p.empty() ? std::string("press to screen") : "press to screen, x_gl").c_str(),
                    fmt("case>list %.0f, list>case %.0f, page %.0f, list>menu %.0f, menu>list %.0f frames",
                        v("case_to_list_frames"), v("list_to_case_frames"), v("page_turn_frames"),
                        v("list_to_menu_frames"), v("menu_to_list_frames"))
                        .c_str(),
                    "<= 2; page 1; menu>list 3 + 2", ok ? "ok" : "MISSED");
        // Only opening the main menu is held to a frame; the longest frames of the list and a case
        // are printed for comparison.
        const bool menuOk = v("list_to_menu_longest_frame_ms") <= frame60;
        std::printf("%-22s %-88s %-40s %s\n",
                    (p.empty() ? std::string("main menu frame") : "main menu frame, x_gl").c_str(),
                    fmt("longest %.2f ms opening the main menu; the list %.2f ms, a case %.2f ms",
                        v("list_to_menu_longest_frame_ms"), v("case_to_list_longest_frame_ms"),
                        v("list_to_case_longest_frame_ms"))
                        .c_str(),
                    "within one 60 Hz frame", menuOk ? "ok" : "MISSED");
        // As above, the two rows together add at most one failure for each prefix.
        failed += ok && menuOk ? 0 : 1;
    }
    return failed;
}

}  // namespace bench

int main(int argc, char** argv) {
    // Takes the library's own flags out of argv, so whatever remains after the program name is
    // unknown and ends the run before anything is measured.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The number of failures is not passed on: a missed goal shows in the table, while the exit
    // status stays 0.
    bench::PrintGoals(bench::Figures());
    return 0;
}
