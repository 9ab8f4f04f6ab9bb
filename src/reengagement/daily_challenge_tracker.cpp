/*
 * Converts a reminder record to unindented XML text and back, so that it can be kept as a string
 * in the save file.
 */
#include "reengagement/daily_challenge_tracker.hpp"

#include <pugixml.hpp>
#include <sstream>

namespace corvain {

std::string DailyChallengeTracker::ToXml() const {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("DailyChallengeTracker");
    root.append_child("notificationId").text() = notificationId;
    root.append_child("isSheduled").text() = isSheduled ? "true" : "false";
    root.append_child("dueDate").text() = dueDate.c_str();
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw);
    return out.str();
}

// Text that does not parse or has another root gives nullopt, while a missing child takes its
// default: 0, false or kZeroDate. The flag is true only for the exact text "true".
std::optional<DailyChallengeTracker> DailyChallengeTracker::FromXml(const std::string& xml) {
    pugi::xml_document doc;
    if (!doc.load_string(xml.c_str())) return std::nullopt;
    pugi::xml_node root = doc.child("DailyChallengeTracker");
    if (!root) return std::nullopt;
    DailyChallengeTracker t;
    t.notificationId = root.child("notificationId").text().as_int(0);
    t.isSheduled = std::string(root.child("isSheduled").text().as_string()) == "true";
    t.dueDate = root.child("dueDate").text().as_string(kZeroDate);
    return t;
}

}  // namespace corvain
