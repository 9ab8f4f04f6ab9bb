/*
 * Times whole frames of a crowded UI screen on SDL's offscreen video driver, so no visible window
 * is needed. OffscreenScreen opens the backend and then fills its world, and the benchmarks drive
 * the result through Backend::Frame. The first two build the screen outside the timed loop and
 * measure a still screen and a changing text, while the last builds it inside the loop to measure
 * a cold start. Each benchmark checks the backend before drawing and skips with an error when it
 * is null.
 */
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/resources.hpp"
#include "engine/sdl/backend.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace {

using engine::RectTransform;

// A busy case screen: a header, a story card, four options, a movement bar and a few badges,
// about thirty labels and images, several rounded and best fit as the scene kit makes them.
void BuildBusyScreen(engine::World& world) {
    engine::Object* canvas = world.CreateObject("Canvas");
    canvas->layout = RectTransform::Stretch();
    canvas->AddComponent<engine::Canvas>();
    auto panel = [&](engine::Object* parent, RectTransform layout, engine::Color color, float radius) {
        engine::Object* o = world.CreateObject("panel", parent);
        o->layout = layout;
        auto* image = o->AddComponent<engine::Image>();
        image->color = color;
        image->cornerRadius = radius;
        return o;
    };
    // Hands back the Label, not its object, so a caller can still reach GetObject().layout and
    // replace the default inset, as the two card texts do.
    auto label = [&](engine::Object* parent, const std::string& text, int size, engine::Color color) {
        engine::Object* o = world.CreateObject("label", parent);
        o->layout = RectTransform::Stretch(24, 8, 24, 8);
        auto* l = o->AddComponent<engine::Label>();
        l->text = text;
        l->fontSize = l->maxSize = size;
        l->bestFit = true;
        l->color = color;
        return l;
    };
    panel(canvas, RectTransform::Stretch(), {30, 36, 48, 255}, 0);
    engine::Object* header =
        panel(canvas, RectTransform::Box({0.5f, 1}, {0, -85}, {1080, 170}), {44, 52, 68, 255}, 0);
    label(panel(header, RectTransform::Box({0, 0.5f}, {140, 0}, {240, 110}), {62, 74, 96, 255}, 28), "Cases",
          46, {250, 247, 240, 255});
    label(panel(header, RectTransform::Box({1, 0.5f}, {-300, 0}, {200, 100}), {20, 24, 32, 255}, 50), "3", 60,
          {250, 247, 240, 255});
    label(header, "201 / 400", 46, {160, 168, 182, 255});
    engine::Object* card =
        panel(canvas, RectTransform::Box({0.5f, 0.5f}, {0, 100}, {920, 900}), {246, 240, 228, 255}, 28);
    // The card is 900 high and its two texts split it: the title keeps 900 - 700 - 20 = 180 and
    // the story 900 - 20 - 220 = 660, so they do not overlap.
    label(card, "The Judges' Tent", 84, {34, 30, 28, 255})->GetObject().layout =
        RectTransform::Stretch(24, 700, 24, 20);
    // This text must stay longer than 100 characters and the others shorter:
    // BM_FrameWithTypewriterStory finds the story by that length.
    label(card,
          "The Thornbury village fair was in full swing when the prize envelope for the best pie vanished "
          "from the "
          "judges' tent. The head judge saw it on the table at ten past two. At three it was gone.",
          50, {34, 30, 28, 255})
        ->GetObject()
        .layout = RectTransform::Stretch(24, 20, 24, 220);
    // The offsets run 620, 510, 400, 290: a step of 110 for options 96 high leaves a gap of 14.
    for (int i = 0; i < 4; ++i) {
        engine::Object* option =
            panel(canvas, RectTransform::Box({0.5f, 0}, {0, 620.0f - 110 * i}, {900, 96}),
                  {255, 255, 255, 255}, 28);
        label(option, "Option " + std::to_string(i + 1) + ": the warden", 40, {34, 30, 28, 255});
    }
    engine::Object* bar =
        panel(canvas, RectTransform::Box({0.5f, 0}, {0, 90}, {1080, 180}), {44, 52, 68, 255}, 0);
    for (int i = 0; i < 3; ++i) {
        engine::Object* button =
            panel(bar, RectTransform::Box({0.5f, 0.5f}, {-340.0f + 340 * i, 0}, {300, 150}),
                  {224, 165, 38, 255}, 28);
        button->AddComponent<engine::Button>();
        label(button, i == 0 ? "Back" : i == 1 ? "Answer" : "Next", 46, {34, 30, 28, 255});
    }
    for (int i = 0; i < 6; ++i)
        label(panel(canvas, RectTransform::Box({0, 1}, {90.0f + 150 * i, -230}, {120, 80}),
                    {224, 165, 38, 255}, 40),
              std::to_string(201 + i), 40, {34, 30, 28, 255});
}

// Check backend after construction: it is null when the window could not be opened, and then the
// world has no screen in it.
struct OffscreenScreen {
    OffscreenScreen() {
        // The driver hint must be set before Open starts video. Override priority makes it win
        // over a driver chosen in the environment.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        engine::Resources::SetRoot(CORVAIN_ASSETS_DIR);
        std::string error;
        backend = engine::sdl::Backend::Open(world, {"corvain bench", 540, 960, false}, error);
        if (backend) BuildBusyScreen(world);
    }
    // Declared before backend, which is opened on it, so that the backend is destroyed first and
    // the world outlives it.
    engine::World world;
    std::unique_ptr<engine::sdl::Backend> backend;
};

// The common frame: nothing changed since the last one, so no text is rendered.
void BM_FrameOfBusyScreen(benchmark::State& state) {
    OffscreenScreen screen;
    if (!screen.backend) return state.SkipWithError("no offscreen window");
    // An untimed first frame takes the cost of cold fonts and texts out of the measurement.
    screen.backend->Frame(1.0 / 60.0);
    // The baseline is read after the warm-up frame, so the counter below covers the timed frames
    // alone; kAvgIterations then divides it by their number.
    std::int64_t renders = screen.backend->Renderer().TextRenders();
    for (auto _ : state) screen.backend->Frame(1.0 / 60.0);
    state.counters["textRenders/frame"] =
        benchmark::Counter(static_cast<double>(screen.backend->Renderer().TextRenders() - renders),
                           benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameOfBusyScreen)->Unit(benchmark::kMillisecond);

// The typewriter's frame: the story grows by a letter, so its label is fitted and rendered again.
void BM_FrameWithTypewriterStory(benchmark::State& state) {
    OffscreenScreen screen;
    if (!screen.backend) return state.SkipWithError("no offscreen window");
    engine::Label* story = nullptr;
    // The search starts at the first root, which has to be the canvas made by BuildBusyScreen.
    for (engine::Label* l : screen.world.Roots().front()->ComponentsInChildren<engine::Label>())
        if (l->text.size() > 100) story = l;
    std::string full = story->text;
    std::size_t shown = 0;
    for (auto _ : state) {
        // Cycles through 1 to full.size() and never gives 0: after the full length n, n % n + 1
        // starts again at one letter. The text therefore differs from one frame to the next.
        shown = shown % full.size() + 1;
        story->text = full.substr(0, shown);
        screen.backend->Frame(1.0 / 60.0);
    }
}
BENCHMARK(BM_FrameWithTypewriterStory)->Unit(benchmark::kMillisecond);

// Opening the window and drawing the first frame, every font and text cold.
void BM_OpenAndDrawFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        // Built and destroyed in each iteration, so the time includes closing the backend as well
        // as opening it.
        OffscreenScreen screen;
        if (!screen.backend) return state.SkipWithError("no offscreen window");
        screen.backend->Frame(1.0 / 60.0);
    }
}
BENCHMARK(BM_OpenAndDrawFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
