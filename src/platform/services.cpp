/*
 * Keeps one process-wide slot per outside service and hands out references that need no null
 * check. A getter reads its slot and, when that is empty, logs the absence and returns the
 * built-in fallback held in the same registry. Slots hold plain pointers and own nothing, so an
 * owner must release its object before destroying it. Release empties a slot that still points at
 * that object, which lets an old owner leave after a new one has registered.
 */
#include "platform/services.hpp"

#include <atomic>

#include "engine/log.hpp"
#include "platform/file_local_notifications.hpp"
#include "platform/file_save_package.hpp"
#include "platform/null_ads_sdk.hpp"
#include "platform/null_analytics.hpp"
#include "platform/null_device.hpp"
#include "platform/null_notification_helper.hpp"
#include "platform/null_push.hpp"
#include "platform/null_store.hpp"

namespace platform {
namespace {

// One slot of the registry: what is registered, and whether its absence was already reported,
// so a screen asking every frame writes one line rather than one a frame.
template <class T>
struct Entry {
    // Atomic, so registering and asking may happen on different threads. This covers the pointer
    // alone, not the lifetime of the object behind it.
    std::atomic<T*> service{nullptr};
    std::atomic<bool> reported{false};

    T& Get(T& fallback, const char* what) {
        // Loaded once, and the same copy is tested and returned, so a Release in between can't
        // turn the result into a null reference.
        if (T* s = service.load()) return *s;
        // exchange gives the old flag to one caller, so two threads that find the slot empty
        // together still log one line.
        if (!reported.exchange(true))
            engine::Log::Error(std::string("services: no ") + what +
                               " is registered; asked for it, got one that does nothing");
        return fallback;
    }
    // Null is accepted and empties the slot. Clearing the flag lets the next absence be reported
    // again.
    void Set(T* s) {
        service.store(s);
        reported.store(false);
    }
    void Release(const T* s) {
        T* expected = const_cast<T*>(s);
        // With B registered over A, releasing A fails the comparison and B stays. A null argument
        // is skipped, as it would match an empty slot and rearm the error line.
        if (s && service.compare_exchange_strong(expected, nullptr)) reported.store(false);
    }
};

// Members are built from top to bottom, so nullStore must stand before nullLocalisation, and
// nullClock and nullFiles before the fallbacks that take them.
struct Registry {
    Entry<SettingsStore> store;
    Entry<Device> device;
    Entry<LocalisationPackage> localisation;
    NullStore nullStore;
    NullDevice nullDevice;
    LocalisationPackage nullLocalisation{nullStore};
    Entry<LocalClock> clock;
    Entry<LocalNotifications> notifications;
    Entry<SaveFilePackage> saveFiles;
    // The machine's time, and notifications and save files kept in memory only.
    LocalClock nullClock{nullptr};
    DataFiles nullFiles{""};
    FileLocalNotifications nullNotifications{nullClock, nullFiles};
    FileSavePackage nullSaveFiles{nullFiles};
    Entry<AdsSdk> ads;
    NullAdsSdk nullAds;
    Entry<Analytics> analytics;
    Entry<PushMessaging> push;
    Entry<NotificationHelper> helper;
    NullAnalytics nullAnalytics;
    NullPush nullPush;
    NullNotificationHelper nullHelper;
};
// Built on the first call, which the language makes thread-safe, so it is ready however early a
// service is asked for.
Registry& Get() {
    static Registry registry;
    return registry;
}
}  // namespace

SettingsStore& Services::Store() { return Get().store.Get(Get().nullStore, "settings store"); }
Device& Services::GetDevice() { return Get().device.Get(Get().nullDevice, "device"); }
LocalisationPackage& Services::Localisation() {
    return Get().localisation.Get(Get().nullLocalisation, "localisation package");
}
LocalClock& Services::Clock() { return Get().clock.Get(Get().nullClock, "local clock"); }
LocalNotifications& Services::Notifications() {
    return Get().notifications.Get(Get().nullNotifications, "local notification service");
}
SaveFilePackage& Services::SaveFiles() {
    return Get().saveFiles.Get(Get().nullSaveFiles, "save-file package");
}
AdsSdk& Services::Ads() { return Get().ads.Get(Get().nullAds, "ads SDK"); }
void Services::SetAds(AdsSdk* ads) { Get().ads.Set(ads); }
void Services::Release(const AdsSdk* ads) { Get().ads.Release(ads); }
Analytics& Services::GetAnalytics() { return Get().analytics.Get(Get().nullAnalytics, "analytics service"); }
PushMessaging& Services::Push() { return Get().push.Get(Get().nullPush, "push messaging service"); }
NotificationHelper& Services::Helper() { return Get().helper.Get(Get().nullHelper, "notification helper"); }
void Services::SetAnalytics(Analytics* analytics) { Get().analytics.Set(analytics); }
void Services::SetPush(PushMessaging* push) { Get().push.Set(push); }
void Services::SetHelper(NotificationHelper* helper) { Get().helper.Set(helper); }
void Services::SetClock(LocalClock* clock) { Get().clock.Set(clock); }
void Services::SetNotifications(LocalNotifications* notifications) { Get().notifications.Set(notifications); }
void Services::SetSaveFiles(SaveFilePackage* files) { Get().saveFiles.Set(files); }
void Services::SetStore(SettingsStore* store) { Get().store.Set(store); }
void Services::SetDevice(Device* device) { Get().device.Set(device); }
void Services::SetLocalisation(LocalisationPackage* package) { Get().localisation.Set(package); }

// Each slot is compared on its own: one that was replaced stays while the others are emptied.
void Services::Release(const SettingsStore* store, const Device* device, const LocalisationPackage* package) {
    Get().store.Release(store);
    Get().device.Release(device);
    Get().localisation.Release(package);
}
void Services::Release(const LocalClock* clock) { Get().clock.Release(clock); }
void Services::Release(const LocalNotifications* notifications) {
    Get().notifications.Release(notifications);
}
void Services::Release(const SaveFilePackage* files) { Get().saveFiles.Release(files); }
void Services::Release(const Analytics* analytics) { Get().analytics.Release(analytics); }
void Services::Release(const PushMessaging* push) { Get().push.Release(push); }
void Services::Release(const NotificationHelper* helper) { Get().helper.Release(helper); }

}  // namespace platform
