/*
 * Keeps the scheduled notifications as a list in memory and mirrors it in an XML file among the
 * data files. The constructor reads the file once; after that the list in memory leads, and
 * scheduling, cancelling and opening each end by saving it whole. Nothing here acts when a due
 * moment comes, so an entry stays until it is cancelled or opened. The opened notification is not
 * saved and belongs to this run alone.
 */
#include "platform/file_notification_helper.hpp"

#include <algorithm>
#include <cmath>
#include <pugixml.hpp>
#include <sstream>

#include "engine/log.hpp"
#include "engine/next_id.hpp"
#include "platform/xml_file.hpp"

namespace platform {

FileNotificationHelper::FileNotificationHelper(const LocalClock& clock, DataFiles& files)
    : clock_(clock), files_(files) {
    Load();
}

// Stores the new id in lastId_ but does not save; both callers do so afterwards.
int FileNotificationHelper::NewId() {
    return lastId_ = engine::NextId(lastId_, [this](int id) {
               return std::any_of(entries_.begin(), entries_.end(),
                                  [id](const Entry& e) { return e.id == id; });
           });
}

// lastId_ is kept, so numbering carries on from it after the list is emptied.
void FileNotificationHelper::CancelAllNotifications() {
    entries_.clear();
    Save();
}

int FileNotificationHelper::ScheduleNotification(const std::string& title, const std::string& message,
                                                 double delaySeconds, const IconColor& color,
                                                 const std::string& callbackData, int smallIcon,
                                                 bool silent) {
    Entry e;
    e.id = NewId();
    e.title = title;
    e.message = message;
    e.delaySeconds = delaySeconds;
    // Rounded to the nearest tick: a delay of 1.5 s adds 15,000,000. The moment is fixed here, so
    // setting the clock later does not move it.
    e.due = clock_.NowUtc() + static_cast<Ticks>(std::llround(delaySeconds * kTicksPerSecond));
    e.color = color;
    e.callbackData = callbackData;
    e.smallIcon = smallIcon;
    e.silent = silent;
    entries_.push_back(e);
    Save();
    return e.id;
}

void FileNotificationHelper::OpenFrom(const std::string& callbackData) {
    const Entry* tapped = nullptr;
    // The strict comparison lets the entry scheduled first win a tie: with dues 300, 200, 200 the
    // second is taken.
    for (const Entry& e : entries_)
        if (e.callbackData == callbackData && (!tapped || e.due < tapped->due)) tapped = &e;
    if (tapped) {
        opened_ = Opened{tapped->id, callbackData};
        // The id is captured by value because tapped points into entries_, whose elements shift
        // during the erase.
        std::erase_if(entries_, [id = tapped->id](const Entry& e) { return e.id == id; });
    } else {
        // No entry is added, yet the id is used up, so the save below is needed here too.
        opened_ = Opened{NewId(), callbackData};
    }
    Save();
}

std::string FileNotificationHelper::Listing() const {
    std::ostringstream out;
    for (const Entry& e : entries_) {
        out << e.id << "\thelper\t" << e.title << "\t" << e.message << "\t"
            << LocalClock::Format(LocalClock::ToLocal(e.due)) << "\tdelay " << e.delaySeconds << " s\tcolour "
            << e.color.r << "," << e.color.g << "," << e.color.b << "," << e.color.a << "\tdata "
            << e.callbackData << "\ticon " << e.smallIcon << "\t" << (e.silent ? "silent" : "sound") << "\n";
    }
    return out.str();
}

void FileNotificationHelper::Load() {
    pugi::xml_document doc;
    // The nodes belong to doc, which must outlive the loop. Without a root the list stays empty
    // and lastId_ 0.
    pugi::xml_node root = ReadXmlFile(files_, kFileName, "helperNotifications", doc);
    if (!root) return;
    lastId_ = root.attribute("lastId").as_int(0);
    for (pugi::xml_node n : root.children("notification")) {
        Entry e;
        e.id = n.attribute("id").as_int();
        e.title = n.attribute("title").value();
        e.message = n.attribute("message").value();
        e.delaySeconds = n.attribute("delaySeconds").as_double();
        e.due = n.attribute("due").as_llong();
        // A missing alpha reads as 1, the default of IconColor; the other parts fall back to 0.
        e.color = {n.attribute("r").as_float(), n.attribute("g").as_float(), n.attribute("b").as_float(),
                   n.attribute("a").as_float(1)};
        e.callbackData = n.attribute("callbackData").value();
        e.smallIcon = n.attribute("smallIcon").as_int();
        e.silent = n.attribute("silent").as_bool();
        // Keeps lastId_ at or above each loaded id: a stored 3 with an entry 7 gives 7.
        if (e.id > lastId_) lastId_ = e.id;
        entries_.push_back(e);
    }
}

// Attribute names must match those in Load; list order is kept, which the tie in OpenFrom relies
// on.
void FileNotificationHelper::Save() const {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("helperNotifications");
    root.append_attribute("lastId") = lastId_;
    for (const Entry& e : entries_) {
        pugi::xml_node n = root.append_child("notification");
        n.append_attribute("id") = e.id;
        n.append_attribute("title") = e.title.c_str();
        n.append_attribute("message") = e.message.c_str();
        n.append_attribute("delaySeconds") = e.delaySeconds;
        n.append_attribute("due") = static_cast<long long>(e.due);
        n.append_attribute("r") = e.color.r;
        n.append_attribute("g") = e.color.g;
        n.append_attribute("b") = e.color.b;
        n.append_attribute("a") = e.color.a;
        n.append_attribute("callbackData") = e.callbackData.c_str();
        n.append_attribute("smallIcon") = e.smallIcon;
        n.append_attribute("silent") = e.silent;
    }
    StageXmlFile(files_, kFileName, doc);
}

}  // namespace platform
