#pragma once
#include "platform/ads_sdk.hpp"
#include "platform/analytics.hpp"
#include "platform/device.hpp"
#include "platform/local_clock.hpp"
#include "platform/local_notifications.hpp"
#include "platform/localisation_package.hpp"
#include "platform/notification_helper.hpp"
#include "platform/push_messaging.hpp"
#include "platform/save_file_package.hpp"
#include "platform/settings_store.hpp"

namespace platform {

// The one registry of outside services. The front end fills it with our stand-ins, tests with
// fakes; game code reaches every service through it and never through a back-end.
// A service asked for while none is registered (before the game starts, after it ends) writes
// one error line and answers with a stand-in that does nothing: reads give their defaults,
// writes and addresses go nowhere. That holds in every build.
class Services {
public:
    static SettingsStore& Store();
    static Device& GetDevice();
    static LocalisationPackage& Localisation();
    static LocalClock& Clock();
    static LocalNotifications& Notifications();
    static SaveFilePackage& SaveFiles();
    static AdsSdk& Ads();
    static Analytics& GetAnalytics();
    static PushMessaging& Push();
    // The notification helper package (the re-engagement notifications), not the local service.
    static NotificationHelper& Helper();

    static void SetStore(SettingsStore* store);
    static void SetDevice(Device* device);
    static void SetLocalisation(LocalisationPackage* package);
    static void SetClock(LocalClock* clock);
    static void SetNotifications(LocalNotifications* notifications);
    static void SetSaveFiles(SaveFilePackage* files);
    static void SetAds(AdsSdk* ads);
    static void SetAnalytics(Analytics* analytics);
    static void SetPush(PushMessaging* push);
    static void SetHelper(NotificationHelper* helper);

    // Empties each slot that still holds one of these (a game ending takes its parts along,
    // and leaves alone what a newer game registered).
    static void Release(const SettingsStore* store, const Device* device, const LocalisationPackage* package);
    static void Release(const LocalClock* clock);
    static void Release(const LocalNotifications* notifications);
    static void Release(const SaveFilePackage* files);
    static void Release(const AdsSdk* ads);
    static void Release(const Analytics* analytics);
    static void Release(const PushMessaging* push);
    static void Release(const NotificationHelper* helper);
};

}  // namespace platform
