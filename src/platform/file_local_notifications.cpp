/*
 * Keeps notification channels and sent notifications in memory and stages the whole set as one XML
 * document after each change. The constructor loads the previous set, so identifiers and entries
 * carry over between runs. Whether an entry is scheduled or delivered is not stored: it follows
 * from its fire time and the clock whenever it is asked for. No timer runs here, and an entry
 * turns delivered simply because time passes.
 */
#include "platform/file_local_notifications.hpp"

#include <algorithm>
#include <pugixml.hpp>
#include <sstream>

#include "engine/log.hpp"
#include "engine/next_id.hpp"
#include "platform/xml_file.hpp"

namespace platform {

const char* StatusName(NotificationStatus status) {
    switch (status) {
        case NotificationStatus::Unavailable:
            return "unavailable";
        case NotificationStatus::Unknown:
            return "unknown";
        case NotificationStatus::Scheduled:
            return "scheduled";
        case NotificationStatus::Delivered:
            return "delivered";
    }
    // Reached only by a value outside the enumeration. With no default case, the compiler can warn
    // when a new status has no name.
    return "unknown";
}

FileLocalNotifications::FileLocalNotifications(const LocalClock& clock, DataFiles& files)
    : clock_(clock), files_(files) {
    Load();
}

void FileLocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    // Registering an id again replaces the earlier channel and does not add a second one.
    channels_[channel.id] = channel;
    Save();
}

int FileLocalNotifications::Send(const LocalNotification& notification, const std::string& channelId) {
    Entry entry;
    // The predicate tells NextId which identifiers the kept entries hold. lastId_ is saved with
    // the entries, so counting goes on from it even after the entry that had it was cancelled.
    entry.id = lastId_ = engine::NextId(lastId_, [this](int id) {
        return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    });
    entry.channel = channelId;
    entry.notification = notification;
    entries_.push_back(entry);
    Save();
    return entry.id;
}

NotificationStatus FileLocalNotifications::LiveStatus(const Entry& entry) const {
    // The comparison is strict: with a fire time of 100, an entry is scheduled at 99 and delivered
    // at 100.
    return entry.notification.fireTime > clock_.NowUtc() ? NotificationStatus::Scheduled
                                                         : NotificationStatus::Delivered;
}

NotificationStatus FileLocalNotifications::Status(int id) const {
    // The flag hides the entries without dropping them; once it is cleared, they report their own
    // status again.
    if (unavailable) return NotificationStatus::Unavailable;
    for (const Entry& e : entries_)
        if (e.id == id) return LiveStatus(e);
    return NotificationStatus::Unknown;
}

// A cleared notification is gone for good, in memory as in the file: its status reads unknown, as
// for an id never sent, and only the identifier counter remembers it.
void FileLocalNotifications::Cancel(int id) {
    // Only an entry that has not fired is removed; a delivered one stays until CancelAllDisplayed.
    // An unknown id removes nothing.
    std::erase_if(entries_, [&](const Entry& e) {
        return e.id == id && LiveStatus(e) == NotificationStatus::Scheduled;
    });
    Save();
}

void FileLocalNotifications::CancelAllDisplayed() {
    // LiveStatus gives either delivered or scheduled, so this and CancelAllScheduled split the
    // entries between them with none left over.
    std::erase_if(entries_, [&](const Entry& e) { return LiveStatus(e) == NotificationStatus::Delivered; });
    Save();
}

void FileLocalNotifications::CancelAllScheduled() {
    std::erase_if(entries_, [&](const Entry& e) { return LiveStatus(e) == NotificationStatus::Scheduled; });
    Save();
}

// A copy of all kept entries, delivered ones included, in the order they were sent.
std::vector<FileLocalNotifications::Entry> FileLocalNotifications::Pending() const { return entries_; }

std::string FileLocalNotifications::Listing() const {
    std::ostringstream out;
    for (const Entry& e : Pending()) {
        NotificationStatus status = unavailable ? NotificationStatus::Unavailable : LiveStatus(e);
        // One line per entry with tabs between the fields. The fire time is converted to local
        // time here, while the entry itself holds UTC.
        out << e.id << "\t" << e.channel << "\t" << e.notification.title << "\t" << e.notification.text
            << "\t" << LocalClock::Format(LocalClock::ToLocal(e.notification.fireTime)) << "\t"
            << e.notification.largeIcon << "\t" << StatusName(status) << "\n";
    }
    return out.str();
}

void FileLocalNotifications::Load() {
    pugi::xml_document doc;
    pugi::xml_node root = ReadXmlFile(files_, kFileName, "notifications", doc);
    // With no root to read, the object starts without channels or entries.
    if (!root) return;
    lastId_ = root.attribute("lastId").as_int(0);
    for (pugi::xml_node c : root.children("channel")) {
        NotificationChannel ch;
        ch.id = c.attribute("id").value();
        ch.name = c.attribute("name").value();
        ch.description = c.attribute("description").value();
        ch.importance = c.attribute("importance").as_int();
        ch.lockScreenVisibility = c.attribute("lockScreenVisibility").as_int();
        channels_[ch.id] = ch;
    }
    for (pugi::xml_node n : root.children("notification")) {
        Entry e;
        e.id = n.attribute("id").as_int();
        e.channel = n.attribute("channel").value();
        e.notification.title = n.attribute("title").value();
        e.notification.text = n.attribute("text").value();
        e.notification.smallIcon = n.attribute("smallIcon").value();
        e.notification.largeIcon = n.attribute("largeIcon").value();
        // Tick counts are far beyond 32 bits, so as_int would not do here.
        e.notification.fireTime = n.attribute("fireTime").as_llong();
        // Guards against a counter that is absent or too low: with lastId 3 and entries 2 and 7 it
        // becomes 7, so new identifiers are counted on from there.
        if (e.id > lastId_) lastId_ = e.id;
        entries_.push_back(e);
    }
}

// Writes the complete state each time, not just the change. The element and attribute names must
// match those in Load, where a missing attribute silently becomes an empty string or zero.
void FileLocalNotifications::Save() const {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("notifications");
    // Written even when no entry is left, since the counter must outlast the entries it numbered.
    root.append_attribute("lastId") = lastId_;
    for (const auto& [id, ch] : channels_) {
        pugi::xml_node c = root.append_child("channel");
        c.append_attribute("id") = ch.id.c_str();
        c.append_attribute("name") = ch.name.c_str();
        c.append_attribute("description") = ch.description.c_str();
        c.append_attribute("importance") = ch.importance;
        c.append_attribute("lockScreenVisibility") = ch.lockScreenVisibility;
    }
    for (const Entry& e : entries_) {
        pugi::xml_node n = root.append_child("notification");
        n.append_attribute("id") = e.id;
        n.append_attribute("channel") = e.channel.c_str();
        n.append_attribute("title") = e.notification.title.c_str();
        n.append_attribute("text") = e.notification.text.c_str();
        n.append_attribute("smallIcon") = e.notification.smallIcon.c_str();
        n.append_attribute("largeIcon") = e.notification.largeIcon.c_str();
        n.append_attribute("fireTime") = static_cast<long long>(e.notification.fireTime);
    }
    StageXmlFile(files_, kFileName, doc);
}

}  // namespace platform
