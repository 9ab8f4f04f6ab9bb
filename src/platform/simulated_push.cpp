/*
 * Plays push messaging inside the process: each request becomes a task on one worker thread that
 * answers with an outcome set beforehand, and messages are raised as events from that thread. An
 * optional watcher thread polls a folder, parses each JSON file and passes the result to Deliver.
 * The outcomes and the topic are shared between callers and the worker under mutex_, while
 * started_ holds the inbox back until a check reports Available. Stop ends the watcher before the
 * worker, because the watcher posts to it.
 */
#include "platform/simulated_push.hpp"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/log.hpp"
#include "engine/read_file.hpp"

namespace platform {

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired:
            return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only by a value outside the listed enumerators, such as a cast integer.
    return "UnavailableOther";
}

void SimulatedPush::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    worker_.Post([this, done = std::move(done)] {
        DependencyStatus status;
        {
            // The lock covers just the copy: done runs without it, so a continuation may call
            // SetDependencyStatus or SubscribedTopic without deadlocking on this non-recursive
            // mutex.
            std::lock_guard lock(mutex_);
            status = status_;
        }
        done(status);
        // Set after done returns, so the inbox stays closed until the continuation has run. A
        // later check with another status does not close it again.
        if (status == DependencyStatus::Available) started_.store(true);
        // The token comes after the continuation, so the handler it attached hears it.
        if (status == DependencyStatus::Available && tokenOnInit_.load())
            worker_.Post([this] { tokenReceived.Raise(kToken); });
    });
}

void SimulatedPush::SubscribeAsync(const std::string& topic, TaskCallback done) {
    worker_.Post([this, topic, done = std::move(done)] {
        TaskOutcome outcome;
        {
            std::lock_guard lock(mutex_);
            outcome = subscribeOutcome_;
            // With any other outcome the topic of the last completed subscription, if there was
            // one, stays in place.
            if (outcome.state == TaskOutcome::State::Completed) topic_ = topic;
        }
        done(outcome);
    });
}

void SimulatedPush::RequestPermissionAsync(TaskCallback done) {
    worker_.Post([this, done = std::move(done)] {
        TaskOutcome outcome;
        {
            std::lock_guard lock(mutex_);
            outcome = permissionOutcome_;
        }
        done(outcome);
    });
}

void SimulatedPush::SetDependencyStatus(DependencyStatus status) {
    // The check reads status_ when its task runs, so a change made here can still reach a check
    // that was requested earlier.
    std::lock_guard lock(mutex_);
    status_ = status;
}
void SimulatedPush::SetSubscribeOutcome(TaskOutcome outcome) {
    std::lock_guard lock(mutex_);
    subscribeOutcome_ = std::move(outcome);
}
void SimulatedPush::SetPermissionOutcome(TaskOutcome outcome) {
    std::lock_guard lock(mutex_);
    permissionOutcome_ = std::move(outcome);
}
std::optional<std::string> SimulatedPush::SubscribedTopic() const {
    std::lock_guard lock(mutex_);
    return topic_;
}

void SimulatedPush::Deliver(PushMessage message) {
    worker_.Post([this, message = std::move(message)] { messageReceived.Raise(message); });
}

std::optional<PushMessage> SimulatedPush::ParseMessage(const std::string& json, std::string& error) {
    // Ordered, so the data entries keep the order the file gives them.
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(json, nullptr, false);
    // With exceptions turned off, bad syntax comes back as a discarded value; valid JSON such as
    // [1] fails the object test instead.
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    // A missing key succeeds and leaves out empty; only a present value that is not a string
    // fails. A null counts as such, so "title": null refuses the whole message.
    auto text = [&](const nlohmann::ordered_json& node, const char* key,
                    std::optional<std::string>& out) -> bool {
        if (!node.contains(key)) return true;
        if (!node[key].is_string()) {
            error = std::string("\"") + key + "\" is not a string";
            return false;
        }
        out = node[key].get<std::string>();
        return true;
    };
    PushMessage message;
    if (doc.contains("notification")) {
        const auto& n = doc["notification"];
        if (!n.is_object()) {
            error = "\"notification\" is not an object";
            return std::nullopt;
        }
        std::optional<std::string> title, body;
        if (!text(n, "title", title) || !text(n, "body", body)) return std::nullopt;
        // {"notification": {}} still yields a notification, with empty title and body, unlike a
        // message that has no such member.
        message.notification = PushMessage::Notification{title.value_or(""), body.value_or("")};
    }
    std::optional<std::string> from, link;
    if (!text(doc, "from", from) || !text(doc, "link", link)) return std::nullopt;
    message.from = from.value_or("");
    // Unlike from, an absent link stays distinct from an empty one.
    message.link = link;
    if (doc.contains("data")) {
        if (!doc["data"].is_object()) {
            error = "\"data\" is not an object";
            return std::nullopt;
        }
        for (const auto& [key, value] : doc["data"].items()) {
            if (!value.is_string()) {
                error = "the data entry \"" + key + "\" is not a string";
                return std::nullopt;
            }
            message.data.emplace_back(key, value.get<std::string>());
        }
    }
    return message;
}

void SimulatedPush::ReadInbox(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The paths are gathered first, so that no file is removed while the folder is still being
    // walked.
    std::vector<fs::path> files;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
    // The order is textual: 10.json comes before 9.json, so numbered names need padding, as in
    // 09.json.
    std::sort(files.begin(), files.end());  // by name, so a sender can order them
    for (const fs::path& file : files) {
        const engine::FileRead read = engine::ReadRegularFile(file.string(), kLargestMessage);
        // Removed before it is delivered: a file is read once even if delivering fails.
        if (!fs::remove(file, ec)) {
            // Delivering a file that stays in place would repeat its message on every look.
            engine::Log::Error("push: cannot remove " + file.string() + ", left unread: " + ec.message());
            continue;
        }
        // Checked only after the removal, so a refused file is gone too and is not reported again
        // at the next look.
        if (!read.Ok()) {
            engine::Log::Error("push: " + file.filename().string() + " is refused: " + read.error);
            continue;
        }
        std::string error;
        if (auto message = ParseMessage(read.bytes, error))
            Deliver(std::move(*message));
        else
            engine::Log::Error("push: " + file.filename().string() + " is not a message: " + error);
    }
}

void SimulatedPush::WatchInbox(const std::string& folder, double period) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // A second call leaves the running watcher with its first folder and period.
    if (watcher_.joinable()) return;
    watcher_ = std::thread([this, folder, period] {
        std::unique_lock lock(watchMutex_);
        while (!watchStop_) {
            // Released while files are read, so Stop can set its flag without waiting for them.
            lock.unlock();
            // Files wait until messaging is up, so the first ones are not raised to no one.
            if (started_.load()) ReadInbox(folder);
            lock.lock();
            // The predicate also catches a stop set during ReadInbox, when nobody was waiting for
            // the notification.
            watchWake_.wait_for(lock, std::chrono::duration<double>(period), [this] { return watchStop_; });
        }
    });
}

void SimulatedPush::Stop() {
    {
        std::lock_guard lock(watchMutex_);
        watchStop_ = true;
        watchWake_.notify_all();
    }
    // Joined outside the lock, which the watcher needs to see the flag. A repeated Stop, as from
    // the destructor, finds nothing to join.
    if (watcher_.joinable()) watcher_.join();
    worker_.Stop();
}

}  // namespace platform
