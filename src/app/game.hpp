#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/fixed_step.hpp"
#include "engine/world.hpp"
#include "platform/data_files.hpp"
#include "platform/device.hpp"
#include "platform/file_analytics.hpp"
#include "platform/file_local_notifications.hpp"
#include "platform/file_notification_helper.hpp"
#include "platform/file_save_package.hpp"
#include "platform/http_post.hpp"
#include "platform/local_clock.hpp"
#include "platform/localisation_package.hpp"
#include "platform/settings_store.hpp"
#include "platform/simulated_ad_network.hpp"
#include "platform/simulated_push.hpp"

namespace corvain {

// The whole game without a back-end: the world with every scene, the services in the
// registry, and the store and the data files committed at the end of each frame, on background
// and on quit.
class Game {
public:
    static constexpr double kFrame = engine::FixedStep::kStep;

    // Takes the store to use (the SQLite file, or an in-memory one in tests) and the data
    // folder the other stand-ins keep their files in (empty: in memory).
    explicit Game(std::unique_ptr<platform::SettingsStore> store, const std::string& dataDir = "");
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    void Start();  // opens the boot screen
    engine::World& World() { return world_; }
    platform::SettingsStore& Store() { return *store_; }
    platform::LocalDevice& Device() { return device_; }
    platform::LocalisationPackage& Localisation() { return localisation_; }
    platform::LocalClock& Clock() { return clock_; }
    platform::DataFiles& Files() { return dataFiles_; }
    platform::FileLocalNotifications& Notifications() { return notifications_; }
    platform::FileSavePackage& SaveFiles() { return saveFiles_; }
    platform::SimulatedAdNetwork& Ads() { return ads_; }
    platform::FileAnalytics& Analytics() { return analytics_; }
    platform::SimulatedPush& Push() { return push_; }
    platform::FileNotificationHelper& Helper() { return helper_; }

    // Sends the analytics outbox to `url` over HTTP POST from now on.
    void DeliverAnalyticsTo(const std::string& url);
    // Waits until the services' own threads have run what they were given, so a headless frame
    // sees their results at a fixed point.
    void Settle();

    // The app leaves for the background for `seconds` of real time, then returns; with
    // `openedFrom`, through a notification carrying that callback data.
    void Background(double seconds, const std::optional<std::string>& openedFrom = std::nullopt);
    void Quit();

private:
    // Holds the game's parts in the services registry from before the world is built until
    // after it is torn down, then empties those slots.
    class Registration {
    public:
        explicit Registration(Game& game);
        ~Registration();
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;

    private:
        Game& game_;
    };

    std::unique_ptr<platform::SettingsStore> store_;
    platform::LocalDevice device_;
    platform::LocalisationPackage localisation_;
    // Follows the world's real time, which starts at 0; asked only once the world exists.
    platform::LocalClock clock_;
    // Made before the stand-ins that keep their files in it, so it has completed what a stopped
    // run left before they read them.
    platform::DataFiles dataFiles_;
    platform::FileLocalNotifications notifications_;
    platform::FileSavePackage saveFiles_;
    // Holds the world by reference only; ticked at the end of every frame.
    platform::SimulatedAdNetwork ads_;
    platform::FileAnalytics analytics_;
    platform::SimulatedPush push_;
    platform::FileNotificationHelper helper_;
    std::unique_ptr<platform::HttpPost> http_;
    Registration registration_{*this};
    engine::World world_;
    std::vector<engine::Subscription> hooks_;
};

}  // namespace corvain
