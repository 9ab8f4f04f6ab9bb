// Runs one measurement of the game in a fresh process and prints its figures as "name value"
// lines, for the benchmarks that must not share a process with others:
//   corvain_bench_probe frames SCRIPT   times of the case-screen frames of a scripted play, in order
//   corvain_bench_probe memory N        resident memory after 5 and after N distinct cases
//   corvain_bench_probe menus N         resident memory after 100 and after N menu visits
//   corvain_bench_probe screens         frames from a press to its screen, and the longest of them
#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/frontend.hpp"
#include "app/game.hpp"
#include "app/options.hpp"
#include "app/script_runner.hpp"
#include "app/window_frontend.hpp"
#include "engine/resources.hpp"
#include "engine/sdl/backend.hpp"
#include "engine/ui.hpp"
#include "platform/sqlite_store.hpp"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// mkdtemp fills in the XXXXXX in place, so `pattern` ends up as the real path. Returns an empty
// string on failure; the caller removes the folder.
std::string MakeTempFolder(const char* name) {
    std::string pattern = (fs::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    // statm counts pages, total size first and resident second: 12,800 resident pages of 4,096
    // bytes make 50 MB. Both stay 0 if the read fails.
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Sorts its own copy, so the caller's frame order survives.
double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    // Rounds to the nearest rank without interpolating. With 120 values, p = 0.99 gives 118.31,
    // index 118, the second largest; p = 0.5 gives index 60, the upper of the two middle values.
    std::size_t i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

// Times every frame the script asks for; only case-screen frames count.
class TimedFrontend : public corvain::Frontend {
public:
    TimedFrontend(corvain::Game& game, corvain::WindowFrontend& window) : game_(game), window_(window) {}
    void Frame() override {
        const std::string scene = game_.World().ActiveSceneName();
        const auto& drawing = window_.Backend().Renderer().Drawing();
        const std::int64_t drawnBefore = drawing.Drawn();
        auto start = std::chrono::steady_clock::now();
        window_.Frame();
        double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // A new screen is readied and drawn whole within the frame's budget: those frames count
        // apart, from its load to the frame that shows it.
        auto& shown = window_.Backend();
        if (scene != game_.World().ActiveSceneName()) screenComing_ = true;
        const bool screenFrame = screenComing_;
        if (screenComing_ && !shown.Renderer().Holding() && shown.Presented()) screenComing_ = false;
        if (screenFrame) {
            newScreenWorst = std::max(newScreenWorst, ms);
        } else if (game_.World().ActiveSceneName().starts_with("Episode")) {
            times.push_back(ms);
            if (drawing.Drawn() != drawnBefore) drawnTimes.push_back(ms);
            if (std::getenv("CORVAIN_PROBE_TRACE") && ms > 1.5)
                std::fprintf(stderr, "frame %zu %s%s %.2f ms\n", times.size(), scene.c_str(),
                             scene != game_.World().ActiveSceneName() ? " (new screen)" : "", ms);
        }
        // While a new screen is readied behind the old picture, both screens' text is kept.
        auto& renderer = window_.Backend().Renderer();
        if (!renderer.Holding()) {
            auto& text = renderer.Text();
            maxTextTextures = std::max(maxTextTextures, text.CachedTextures());
            maxTextBytes = std::max(maxTextBytes, text.CachedBytes());
            // One texture per label that has text, shown or hidden: more would mean labels keep
            // old ones (as a typewriter making a texture per letter would).
            std::size_t labels = 0;
            const std::vector<engine::Object*> roots = game_.World().Roots();
            std::vector<const engine::Object*> stack(roots.begin(), roots.end());
            while (!stack.empty()) {
                const engine::Object* o = stack.back();
                stack.pop_back();
                if (const auto* label = o->GetComponent<engine::Label>(); label && !label->text.empty())
                    ++labels;
                for (std::size_t i = 0; i < o->ChildCount(); ++i) stack.push_back(o->Child(i));
            }
            maxTexturesOverLabels = std::max(
                maxTexturesOverLabels, static_cast<long>(text.CachedTextures()) - static_cast<long>(labels));
        }
    }
    bool Screenshot(const std::string& path, std::string& error) override {
        return window_.Screenshot(path, error);
    }
    void RunUntilClosed() override { window_.RunUntilClosed(); }
    void Finger(FingerAction action, int id, engine::Vec2 screen) override {
        window_.Finger(action, id, screen);
    }
    void Mouse(MouseAction action, engine::Vec2 screen, int clicks) override {
        window_.Mouse(action, screen, clicks);
    }
    void Wheel(float notches) override { window_.Wheel(notches); }

    std::vector<double> times, drawnTimes;  // every case-screen frame; those that drew
    double newScreenWorst = 0;              // the longest frame of bringing up a new screen
    std::size_t maxTextTextures = 0, maxTextBytes = 0;
    long maxTexturesOverLabels = 0;  // text textures beyond the labels with text, at worst

private:
    corvain::Game& game_;
    corvain::WindowFrontend& window_;
    bool screenComing_ = false;
};

// One game on a SQLite store in its own temporary folder, with its window. `window` stays empty
// when opening fails, so callers test it before use.
struct Session {
    explicit Session(const std::string& assets) : data(MakeTempFolder("corvain-probe")) {
        engine::Resources::SetRoot(assets);
        game = std::make_unique<corvain::Game>(std::make_unique<platform::SqliteStore>(data), data);
        std::string error;
        window = corvain::WindowFrontend::Open(*game, corvain::Options{}, error);
        if (!window) std::cerr << "probe: " << error << "\n";
    }
    // The window was opened on the game, so it goes first; the game goes before its data folder is
    // deleted. The error code keeps a failed removal from throwing out of the destructor.
    ~Session() {
        window.reset();
        game.reset();
        std::error_code ec;
        fs::remove_all(data, ec);
    }
    std::string data;
    std::unique_ptr<corvain::Game> game;
    std::unique_ptr<corvain::WindowFrontend> window;
};

int Frames(const std::string& scriptPath) {
    Session session(CORVAIN_ASSETS_DIR);
    if (!session.window) return 1;
    TimedFrontend timed(*session.game, *session.window);
    session.game->Start();
    corvain::ScriptRunner runner(*session.game, timed);
    int rc = runner.Run(ReadText(scriptPath), scriptPath);
    const auto& t = timed.times;
    for (double ms : t) std::printf("frame_ms %.4f\n", ms);
    std::printf("frames %zu\nmedian_ms %.4f\np99_ms %.4f\nworst_ms %.4f\n", t.size(), Percentile(t, 0.5),
                Percentile(t, 0.99), t.empty() ? 0.0 : *std::max_element(t.begin(), t.end()));
    std::printf(
        "drawn_median_ms %.4f\ndrawn_share %.3f\n", Percentile(timed.drawnTimes, 0.5),
        t.empty() ? 0.0 : static_cast<double>(timed.drawnTimes.size()) / static_cast<double>(t.size()));
    std::printf("new_screen_worst_ms %.4f\n", timed.newScreenWorst);
    std::printf("text_textures_max %zu\ntext_mb_max %.3f\ntext_textures_over_labels_max %ld\n",
                timed.maxTextTextures, static_cast<double>(timed.maxTextBytes) / (1024.0 * 1024.0),
                timed.maxTexturesOverLabels);
    // The same screen drawn in full every frame, as a renderer that keeps no pixels would.
    std::vector<double> full;
    for (int i = 0; i < 120; ++i) {
        session.window->Backend().Renderer().Invalidate();
        auto start = std::chrono::steady_clock::now();
        session.window->Frame();
        full.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::printf("full_redraw_median_ms %.4f\n", Percentile(full, 0.5));
    return rc;
}

// A copy of the assets with `count` distinct cases: the shipped ones over and over, each under its
// own number with its own picture file, so no cache can tell them apart.
std::string ManyCasesAssets(int count) {
    std::string root = MakeTempFolder("corvain-many-cases");
    const fs::path shipped(CORVAIN_ASSETS_DIR);
    std::vector<int> sources;
    for (const auto& entry : fs::directory_iterator(shipped / "cases")) {
        std::string name = entry.path().filename().string();
        // The number is read from the three characters after "case-": case-201.xml gives 201.
        if (name.starts_with("case-") && name.ends_with(".xml"))
            sources.push_back(std::stoi(name.substr(5, 3)));
    }
    // Directory order is unspecified; sorting gives each new number the same source on every run.
    std::sort(sources.begin(), sources.end());
    // Everything but the cases is linked rather than copied. The cases folder must be a real one,
    // or the new files would land in the shipped assets.
    for (const auto& entry : fs::directory_iterator(shipped))
        if (entry.path().filename() != "cases")
            fs::create_directory_symlink(entry.path(), fs::path(root) / entry.path().filename());
    fs::create_directories(fs::path(root) / "cases" / "pictures");
    for (int i = 0; i < count && !sources.empty(); ++i) {
        // Wraps around the shipped cases: with 50 of them numbered from 201, i = 60 takes the
        // eleventh, 211, and makes it case 261.
        int from = sources[static_cast<std::size_t>(i) % sources.size()], to = 201 + i;
        std::string xml = ReadText(shipped / "cases" / ("case-" + std::to_string(from) + ".xml"));
        auto replaceAll = [&](const std::string& a, const std::string& b) {
            // Resumes after the inserted text. When a case keeps its number, as 201 does at i = 0
            // if it is the first source, the text is replaced by itself and a search from `at`
            // would never end.
            for (std::size_t at = xml.find(a); at != std::string::npos; at = xml.find(a, at + b.size()))
                xml.replace(at, a.size(), b);
        };
        replaceAll("case-" + std::to_string(from) + ".png", "case-" + std::to_string(to) + ".png");
        replaceAll("number=\"" + std::to_string(from) + "\"", "number=\"" + std::to_string(to) + "\"");
        // The temporary stream closes at the end of the statement, so the file is written out
        // before the next step.
        std::ofstream(fs::path(root) / "cases" / ("case-" + std::to_string(to) + ".xml")) << xml;
        fs::copy_file(shipped / "cases" / "pictures" / ("case-" + std::to_string(from) + ".png"),
                      fs::path(root) / "cases" / "pictures" / ("case-" + std::to_string(to) + ".png"));
    }
    return root;
}

int Memory(int count) {
    std::string assets = ManyCasesAssets(count);
    double after5 = 0, afterAll = 0;
    {
        Session session(assets);
        if (!session.window) return 1;
        corvain::Game& game = *session.game;
        game.Start();
        for (int i = 0; i < 60; ++i) session.window->Frame();
        corvain::ScriptRunner runner(game, *session.window);
        for (int k = 1; k <= count; ++k) {
            game.Store().SetInt("Current Level", 200 + k);
            game.World().LoadScene("Episode" + std::to_string(k));
            // Every page of the case, each shown until its buttons take presses (next comes up where
            // the last press went down).
            const std::string name = "case " + std::to_string(200 + k);
            for (int page = 0; page < 12; ++page) {
                if (runner.Run("frames 1\nwait 0.4", name) != 0) return 1;
                const engine::Object* next = game.World().Find("btnNext");
                if (!next || !next->Visible()) break;
                if (runner.Run("press btnNext", name) != 0) return 1;
            }
            if (k == 5) after5 = ResidentMegabytes();
            if (std::getenv("CORVAIN_PROBE_TRACE") && k % 20 == 0) {
                auto& r = session.window->Backend().Renderer();
                struct mallinfo2 mi = mallinfo2();
                std::fprintf(
                    stderr, "case %d rss %.1f pictures %zu/%zu text %zu/%zu heap %zu mmap %zu free %zu\n", k,
                    ResidentMegabytes(), r.Pictures().CachedPictures(), r.Pictures().CachedBytes(),
                    r.Text().CachedTextures(), r.Text().CachedBytes(), mi.uordblks, mi.hblkhd, mi.fordblks);
            }
        }
        afterAll = ResidentMegabytes();
    }
    std::error_code ec;
    fs::remove_all(assets, ec);
    std::printf("rss_after_5_mb %.2f\nrss_after_%d_mb %.2f\n", after5, count, afterAll);
    return 0;
}

// From each press to the frame that shows what it opened, in frames of the window, with the
// renderer's own budget; and the longest frame of opening the main menu (which re-plans the
// reminders) and of opening the list, from the frame of the press to the screen shown.
int Screens() {
    Session session(CORVAIN_ASSETS_DIR);
    if (!session.window) return 1;
    corvain::Game& game = *session.game;
    corvain::WindowFrontend& window = *session.window;
    game.Start();
    corvain::ScriptRunner runner(game, window);
    auto run = [&](const std::string& script) { return runner.Run(script, "screens") == 0; };
    if (!run("offline off\nwait 1\nframes 1\nwait 0.4\npress btnClose\nwait 1\n")) return 1;
    auto& backend = window.Backend();
    // Frames after the press's own until the screen is up, and the longest of them in ms.
    auto shown = [&](const std::string& press, const std::string& scene, const char* name) {
        auto start = std::chrono::steady_clock::now();
        if (!run(press + "\n")) return false;
        double longest =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        int frames = 0;
        while (frames < 30 && (game.World().ActiveSceneName() != scene || backend.Renderer().Holding() ||
                               !backend.Presented())) {
            start = std::chrono::steady_clock::now();
            window.Frame();
            longest = std::max(
                longest,
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            ++frames;
        }
        std::printf("%s_frames %d\n%s_longest_frame_ms %.3f\n", name, frames, name, longest);
        return frames < 30 && run("wait 1\n");
    };
    const bool ok = shown("key back", "LevelMenu", "case_to_list") &&
                    shown("press episode-201", "Episode1", "list_to_case") &&
                    run("tap 540 1000\nwait 0.3\n") && shown("press btnNext", "Episode1", "page_turn") &&
                    run("key back\nwait 1\n") && shown("key back", "MainMenu", "list_to_menu") &&
                    shown("press btnEpisodes", "LevelMenu", "menu_to_list");
    return ok ? 0 : 1;
}

// Resident memory after 100 and after `count` visits of the main menu and the case list in turn,
// in the window (each main-menu visit re-plans the reminders).
int MenuMemory(int count) {
    Session session(CORVAIN_ASSETS_DIR);
    if (!session.window) return 1;
    corvain::Game& game = *session.game;
    game.Start();
    for (int i = 0; i < 60; ++i) session.window->Frame();
    double after100 = 0;
    for (int visit = 1; visit <= count; ++visit) {
        for (const char* scene : {"MainMenu", "LevelMenu"}) {
            game.World().LoadScene(scene);
            for (int i = 0; i < 3; ++i) session.window->Frame();
        }
        if (visit == 100) after100 = ResidentMegabytes();
    }
    std::printf("rss_after_100_visits_mb %.2f\nrss_after_%d_visits_mb %.2f\nnotifications_kept %zu\n",
                after100, count, ResidentMegabytes(), game.Notifications().Kept());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // On an X display when one is named (the bench's window goals), else offscreen.
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "frames" && argc > 2) return Frames(argv[2]);
    if (mode == "memory") return Memory(argc > 2 ? std::atoi(argv[2]) : 200);
    if (mode == "menus") return MenuMemory(argc > 2 ? std::atoi(argv[2]) : 1000);
    if (mode == "screens") return Screens();
    std::cerr << "usage: corvain_bench_probe frames SCRIPT | memory [N] | menus [N] | screens\n";
    return 2;
}
