/*
 * Runs the program from the command line to its exit status. The options are parsed first, and the
 * requests that only print something (help, version, store dump, notification listing) answer and
 * return before a data folder, a log or a Game is made. The rest is a chain in a fixed order: find
 * the resources, check the display, make the data folder and open the log, read the script, build
 * the Game, pass it the options, then put a headless or window frontend over it. After
 * game.Start() the frames are driven by a ScriptRunner, by a count, or by the frontend's own loop.
 */
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/build_info.hpp"
#include "app/frontend.hpp"
#include "app/game.hpp"
#include "app/install_layout.hpp"
#include "app/options.hpp"
#include "app/script_runner.hpp"
#include "app/window_frontend.hpp"
#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "platform/data_files.hpp"
#include "platform/file_local_notifications.hpp"
#include "platform/file_notification_helper.hpp"
#include "platform/local_clock.hpp"
#include "platform/sqlite_store.hpp"
#include "platform/store_dump.hpp"

int main(int argc, char** argv) {
    std::string error;
    auto options = corvain::ParseOptions(argc, argv, error);
    if (!options) {
        std::cerr << "corvain: " << error << "\n";
        return 2;
    }
    // argc can be 0, and then argv[0] is the null pointer that ends the list. The layout is worked
    // out before --help is answered because the help text names the README's path.
    const corvain::InstallLayout layout = corvain::InstallLayout::OfThisBuild(argc > 0 ? argv[0] : nullptr);
    if (options->help) {
        std::cout << corvain::Usage(layout.Readme().string());
        return 0;
    }
    if (options->version) {
        std::cout << "corvain " << corvain::build::kVersion << "\n";
        return 0;
    }

    // Before anything is made in the data folder: a dump only looks.
    if (options->dumpStore) {
        std::string dump;
        if (!platform::DumpStoreFile(options->dataDir, dump, error)) {
            std::cerr << "corvain: cannot dump the store: " << error << "\n";
            return 1;
        }
        std::cout << dump;
        return 0;
    }

    // Only looks too: a file that does not read is named on stderr and left as it is.
    if (options->listNotifications) {
        int unreadable = 0;
        // The sink is added before the data files are opened, so error lines logged while opening
        // them count as well as those from the two listings. That count alone decides the exit
        // status.
        engine::Subscription errors = engine::Log::AddSink([&](const engine::Log::Line& line) {
            if (line.level != engine::Log::Level::Error) return;
            std::cerr << "corvain: " << line.text << "\n";
            ++unreadable;
        });
        platform::LocalClock clock([] { return 0.0; });
        // Parse is dereferenced without a test because ParseOptions already refused a --now text
        // that Parse does not read. The same holds for the game's clock further down.
        if (!options->now.empty()) clock.SetLocal(*platform::LocalClock::Parse(options->now));
        platform::DataFiles files(options->dataDir, platform::DataFiles::Access::ReadOnly);
        platform::FileLocalNotifications notifications(clock, files);
        notifications.unavailable = options->notificationsUnavailable;
        std::cout << notifications.Listing();
        std::cout << platform::FileNotificationHelper(clock, files).Listing();
        return unreadable == 0 ? 0 : 1;
    }

    std::string given = options->assets;
    // --assets wins over the variable, and a variable that is set but empty counts as unset.
    // `given` then stays empty, which lets the layout pick its own folders.
    if (const char* env = std::getenv("CORVAIN_ASSETS"); given.empty() && env && *env) given = env;
    auto resources = layout.FindResources(given);
    if (!resources) {
        std::string tried;
        for (const auto& folder : layout.ResourceFolders(given))
            tried += (tried.empty() ? "" : ", ") + folder.string();
        std::cerr << "corvain: no game resources in " << tried << " (no " << corvain::InstallLayout::kMarker
                  << "); give their folder with --assets DIR\n";
        // Status 2 is for a wrong command line, so it is used only when --assets named the folder.
        // A bad CORVAIN_ASSETS or an incomplete installation gives 1.
        return options->assets.empty() ? 1 : 2;
    }

    // A window nobody can see would still take up the first start: refuse before the data folder.
    if (!options->headless && !options->listNotifications && corvain::WindowFrontend::NoDisplay()) {
        std::cerr << "corvain: no display to open a window on; start the game from a desktop session (or "
                     "with DISPLAY set, as ssh -X does), or play a script with --headless --script FILE\n";
        return 1;
    }

    std::error_code ec;
    // With an error_code the call does not throw, and a folder that is already there is no error.
    std::filesystem::create_directories(options->dataDir, ec);
    engine::Log::SetEcho(options->verbose);
    if (!engine::Log::SetFile(options->dataDir + "/corvain.log"))
        std::cerr << "corvain: cannot write the log in " << options->dataDir << "\n";
    engine::Resources::SetRoot(resources->string());
    engine::Log::Info("corvain " + std::string(corvain::build::kVersion) + ", resources from " +
                      resources->string());

    std::optional<std::string> script;
    if (!options->script.empty()) {
        // The script is read before the Game exists, so a wrong file name ends with status 2 and
        // no game is started.
        script = corvain::ScriptRunner::ReadScript(options->script, error);
        if (!script) {
            std::cerr << "corvain: " << error << "\n";
            return 2;
        }
    }
    // Without a script or a frame count nothing would end a headless run, as there is no window to
    // close. --frames 0 is a given count and passes.
    if (options->headless && !script && !options->frames) {
        std::cerr << "corvain: --headless needs --script FILE or --frames N\n";
        return 2;
    }

    corvain::Game game(std::make_unique<platform::SqliteStore>(options->dataDir), options->dataDir);
    // From here to game.Start() the options are handed to the game's clock, device, ads, push and
    // notifications, so that they are in place when the game starts.
    if (!options->now.empty()) game.Clock().SetLocal(*platform::LocalClock::Parse(options->now));
    game.Notifications().openedFromNotification = options->openedFromReminder;
    game.Notifications().unavailable = options->notificationsUnavailable;
    game.Device().reachable = !options->offline;
    game.Ads().Config().fill = options->adFill;
    game.Ads().Config().delay = options->adDelay;
    game.Ads().Config().failingUnits.insert(options->adFailUnits.begin(), options->adFailUnits.end());
    if (options->pushUnavailable)
        game.Push().SetDependencyStatus(platform::DependencyStatus::UnavailableMissing);
    if (options->openedFrom) game.Helper().OpenFrom(*options->openedFrom);
    if (!options->analyticsEndpoint.empty()) game.DeliverAnalyticsTo(options->analyticsEndpoint);
    if (!options->deviceLanguage.empty()) game.Device().language = options->deviceLanguage;
    // Declared after `game`, so on the early returns the frontend is destroyed first, while the
    // Game it was built on still exists.
    std::unique_ptr<corvain::Frontend> frontend;
    if (options->headless) {
        frontend = std::make_unique<corvain::HeadlessFrontend>(game);
    } else {
        auto window = corvain::WindowFrontend::Open(game, *options, error);
        if (!window) {
            std::cerr << "corvain: " << error << "\n";
            return 1;
        }
        frontend = std::move(window);
        // In the window a message arrives as a JSON file dropped into the data folder.
        game.Push().WatchInbox(options->dataDir + "/inbox");
    }

    game.Start();
    // A script takes precedence over --frames. Run quits the game itself on success and on
    // failure, so this path returns its status without reaching the Quit below.
    if (script) {
        corvain::ScriptRunner runner(game, *frontend);
        return runner.Run(*script, options->script);
    }
    if (options->frames) {
        // A quit asked for by the game ends the loop before the count is reached.
        for (long i = 0; i < *options->frames && !game.World().QuitRequested(); ++i) frontend->Frame();
    } else {
        frontend->RunUntilClosed();
    }
    game.Quit();
    frontend->EndingProcess();
    // The window too is left to the exit: taking it down would only wait (for the GL driver's
    // threads, the X server), and the process ends right after.
    [[maybe_unused]] static corvain::Frontend* leftToExit = nullptr;
    leftToExit = frontend.release();
    return 0;
}
