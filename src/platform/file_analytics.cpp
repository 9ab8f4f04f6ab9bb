/*
 * Records analytics calls in memory, appends them as JSON lines to an outbox, and posts the outbox
 * to a server from a separate thread. Data goes from records_ through Flush into the file, or into
 * a string when there is no folder, and DeliveryLoop takes it off the front batch by batch.
 * Separate mutexes guard the records, the outbox, the instance id and the delivery state.
 * WaitDelivered locks fileMutex_ while holding deliveryMutex_, so no code may take these two in
 * the opposite order.
 */
#include "platform/file_analytics.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/log.hpp"
#include "engine/read_file.hpp"
#include "platform/safe_files.hpp"

namespace platform {
namespace {

// The tick value at which Unix time is zero: UtcText given exactly this prints
// 1970-01-01T00:00:00Z.
constexpr Ticks kUnixEpoch = 621'355'968'000'000'000;

std::string RandomHex(std::size_t digits) {
    std::random_device device;
    std::string text;
    static const char* hex = "0123456789abcdef";
    while (text.size() < digits) {
        unsigned word = device();
        // One random word yields up to eight digits, lowest four bits first, so 16 digits take two
        // words and 32 take four.
        for (int i = 0; i < 8 && text.size() < digits; ++i, word >>= 4) text += hex[word & 15];
    }
    return text;
}

std::string UtcText(Ticks utc) {
    std::time_t seconds = static_cast<std::time_t>((utc - kUnixEpoch) / kTicksPerSecond);
    std::tm parts{};
    // The _r form fills the caller's struct instead of a shared static one, so other threads
    // cannot disturb it.
    gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

// The kind is the first key and the name its value, so an event's line begins with
// {"event":"name". The ordered type keeps the keys as inserted. JSON escapes newlines inside
// strings, so the one raw newline is the one added at the end, and CompleteLines can split on it.
std::string Line(const FileAnalytics::Record& record, const std::string& time, const std::string& session) {
    nlohmann::ordered_json line;
    line[record.kind] = record.name;
    nlohmann::ordered_json parameters = nlohmann::ordered_json::array();
    for (const AnalyticsParameter& p : record.parameters) {
        nlohmann::ordered_json entry;
        entry["name"] = p.name;
        entry["kind"] = p.Kind();
        // Each alternative is stored as its own JSON type, so a number stays a number and is not
        // quoted.
        std::visit([&](const auto& v) { entry["value"] = v; }, p.value);
        parameters.push_back(std::move(entry));
    }
    line["parameters"] = std::move(parameters);
    line["time"] = time;
    line["session"] = session;
    // Text from outside (a language code, a user property) may not be UTF-8; it must not stop the line.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

// Whole lines only: a line without its newline is one a crash cut short.
std::vector<std::string> CompleteLines(const std::string& bytes) {
    // "a\nb\nc" gives "a" and "b"; the unfinished "c" is left out.
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(bytes.substr(start, end - start));
    return lines;
}

}  // namespace

const char* AnalyticsParameter::Kind() const {
    // The index follows the order of the variant's alternatives, so reordering those means
    // changing these cases too.
    switch (value.index()) {
        case 0:
            return "string";
        case 1:
            return "integer";
        default:
            return "double";
    }
}

std::string AnalyticsParameter::ValueText() const {
    if (auto* s = std::get_if<std::string>(&value)) return *s;
    if (auto* i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
    char text[32];
    // Writes the shortest text that reads back as the same double, whatever the locale: 0.1 gives
    // "0.1". No terminator is written, so `end` marks the length.
    auto [end, ec] = std::to_chars(text, text + sizeof text, std::get<double>(value));
    return std::string(text, ec == std::errc() ? end : text);
}

FileAnalytics::FileAnalytics(const LocalClock& clock, std::string folder)
    : clock_(clock), folder_(std::move(folder)), sessionId_(RandomHex(16)) {
    // With no folder path_ stays empty, and that is what switches the outbox to memory everywhere
    // below.
    if (!folder_.empty()) path_ = folder_ + "/" + kFileName;
    // Must come before the first append, or a new line would be glued to the torn one and both
    // would be spoilt.
    RepairTornTail();
}

FileAnalytics::~FileAnalytics() {
    // The delivery loop and the tasks posted to worker_ use this object's members, so both are
    // stopped before the members go.
    StopDelivery();
    worker_.Stop();
}

void FileAnalytics::Add(Record record) {
    std::lock_guard lock(recordsMutex_);
    records_.push_back(std::move(record));
}

void FileAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    Add({"config", "analytics_collection_enabled", {{"enabled", std::int64_t{enabled ? 1 : 0}}}});
}
void FileAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    Add({"config", "user_property", {{"name", name}, {"value", value}}});
}
void FileAnalytics::SetUserId(const std::string& id) { Add({"config", "user_id", {{"id", id}}}); }
void FileAnalytics::SetSessionTimeoutDuration(std::int64_t seconds) {
    Add({"config", "session_timeout", {{"seconds", seconds}}});
}
void FileAnalytics::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
    Add({"event", name, parameters});
}

void FileAnalytics::Flush(bool durably) {
    std::string lines;
    {
        std::lock_guard lock(recordsMutex_);
        // flushed_ is the index of the first record not yet taken for writing. records_ itself is
        // not trimmed, because Records and LastEvent answer for the whole run.
        if (flushed_ == records_.size()) return;
        // Read once, so all records of one flush carry the same time.
        const std::string time = UtcText(clock_.NowUtc());
        for (; flushed_ < records_.size(); ++flushed_) lines += Line(records_[flushed_], time, sessionId_);
    }
    {
        // The records lock is already released, so a thread adding a record does not wait for the
        // disk.
        std::lock_guard lock(fileMutex_);
        std::string error;
        if (path_.empty()) {
            memoryOutbox_ += lines;
        } else if (!AppendToFile(path_, lines, durably, error)) {
            engine::Log::Error("analytics: cannot write " + path_ + ": " + error);
        }
    }
    std::lock_guard lock(deliveryMutex_);
    // Set under the lock, so the delivery thread cannot miss it between testing the flag and
    // falling asleep.
    deliveryKick_ = true;
    deliveryWake_.notify_one();
}

std::vector<FileAnalytics::Record> FileAnalytics::Records() const {
    std::lock_guard lock(recordsMutex_);
    return records_;
}

std::optional<FileAnalytics::Record> FileAnalytics::LastEvent(const std::string& name) const {
    std::lock_guard lock(recordsMutex_);
    // Searches from the back to find the newest; a configuration record of the same name is passed
    // over.
    for (auto it = records_.rbegin(); it != records_.rend(); ++it)
        if (it->kind == "event" && it->name == name) return *it;
    return std::nullopt;
}

std::string FileAnalytics::ReadOutbox() const {
    if (path_.empty()) return memoryOutbox_;
    engine::FileRead read = engine::ReadRegularFile(path_, kLargestOutbox);
    // Delivery reads the outbox again for every batch, so the flag keeps the log to one such line
    // per object.
    if (read.status == engine::FileRead::Status::Refused && !outboxRefused_) {
        outboxRefused_ = true;
        engine::Log::Error("analytics: the outbox " + path_ + " is refused (" + read.error +
                           "); nothing is sent from it");
    }
    return std::move(read.bytes);
}

// The caller holds fileMutex_ from reading the old bytes until this returns; otherwise lines that
// Flush appended in between would be overwritten.
bool FileAnalytics::ReplaceOutbox(const std::string& bytes) {
    if (path_.empty()) {
        memoryOutbox_ = bytes;
        return true;
    }
    std::string error;
    if (WriteFileAtomically(path_, bytes, error)) return true;
    engine::Log::Error("analytics: cannot rewrite " + path_ + ": " + error);
    return false;
}

std::vector<std::string> FileAnalytics::OutboxLines() const {
    std::lock_guard lock(fileMutex_);
    return CompleteLines(ReadOutbox());
}

void FileAnalytics::RepairTornTail() {
    std::lock_guard lock(fileMutex_);
    std::string bytes = ReadOutbox();
    if (bytes.empty() || bytes.back() == '\n') return;
    std::size_t keep = bytes.rfind('\n');
    // For "{a}\n{b" the newline is at 3, so 4 bytes are kept and 2 cut. Without any newline
    // nothing is kept.
    keep = keep == std::string::npos ? 0 : keep + 1;
    engine::Log::Error("analytics: " + path_ + " ended in a torn line (" +
                       std::to_string(bytes.size() - keep) + " bytes), cut off");
    ReplaceOutbox(bytes.substr(0, keep));
}

std::string FileAnalytics::InstanceId() {
    // Held through reading and creating, so two callers at once cannot end up with two different
    // ids.
    std::lock_guard lock(idMutex_);
    if (!instanceId_.empty()) return instanceId_;
    const std::string path = folder_.empty() ? "" : folder_ + "/" + kInstanceIdFile;
    if (!path.empty()) {
        const engine::FileRead read = engine::ReadRegularFile(path, 4096);
        const std::string stored = read.bytes.substr(0, read.bytes.find('\n'));
        // Anything but 32 lowercase hex digits, a missing or damaged file included, leads to a new
        // id.
        if (stored.size() == 32 && stored.find_first_not_of("0123456789abcdef") == std::string::npos)
            return instanceId_ = stored;
    }
    instanceId_ = RandomHex(32);
    std::string error;
    // If storing fails, the new id still serves for the rest of this run.
    if (!path.empty() && !WriteFileAtomically(path, instanceId_ + "\n", error))
        engine::Log::Error("analytics: cannot store the instance id in " + path + ": " + error);
    return instanceId_;
}

void FileAnalytics::SetInstanceIdOutcome(std::optional<TaskOutcome> outcome) {
    std::lock_guard lock(idMutex_);
    instanceIdOutcome_ = std::move(outcome);
}

void FileAnalytics::GetAnalyticsInstanceIdAsync(TaskCallback done) {
    worker_.Post([this, done = std::move(done)] {
        std::optional<TaskOutcome> outcome;
        {
            // Released before InstanceId is called, which locks the same non-recursive mutex and
            // would deadlock.
            std::lock_guard lock(idMutex_);
            outcome = instanceIdOutcome_;
        }
        done(outcome ? *outcome : TaskOutcome::Completed(InstanceId()));
    });
}

void FileAnalytics::StartDelivery(const std::string& url, HttpPost& http) {
    // The old thread must be joined first: assigning to a std::thread that is still joinable
    // terminates the program.
    StopDelivery();
    std::lock_guard lock(deliveryMutex_);
    url_ = url;
    http_ = &http;
    deliveryStop_ = false;
    // Lines left from an earlier run are sent at once, without waiting for a flush.
    deliveryKick_ = true;
    delivery_ = std::thread([this] { DeliveryLoop(); });
}

void FileAnalytics::StopDelivery() {
    {
        std::lock_guard lock(deliveryMutex_);
        deliveryStop_ = true;
        deliveryWake_.notify_all();
    }
    // Joined without the lock, because the loop needs it to see the stop and finish. A post under
    // way is waited for.
    if (delivery_.joinable()) delivery_.join();
    std::lock_guard lock(deliveryMutex_);
    deliveryDone_.notify_all();
}

bool FileAnalytics::WaitDelivered(double timeoutSeconds) {
    std::unique_lock lock(deliveryMutex_);
    if (!delivery_.joinable()) return false;
    // Only an attempt that ends after this point counts, not the result of an older one.
    const std::uint64_t before = attempts_;
    deliveryKick_ = true;
    deliveryWake_.notify_one();
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    return deliveryDone_.wait_until(lock, until, [&] {
        if (deliveryStop_) return true;
        if (attempts_ == before) return false;
        std::lock_guard file(fileMutex_);
        return lastAttemptFailed_ || CompleteLines(ReadOutbox()).empty();
    }) && !lastAttemptFailed_;
}

void FileAnalytics::DeliveryLoop() {
    double backoff = 0;  // seconds to wait after a failed attempt, doubling up to a minute
    bool reported = false;
    std::unique_lock lock(deliveryMutex_);
    for (;;) {
        // After a failure only a stop ends the pause early. A kick stays set but does not shorten
        // it, so frequent flushes do not flood a server that is down.
        if (backoff > 0)
            deliveryWake_.wait_for(lock, std::chrono::duration<double>(backoff),
                                   [this] { return deliveryStop_; });
        else
            deliveryWake_.wait(lock, [this] { return deliveryStop_ || deliveryKick_; });
        if (deliveryStop_) return;
        // Cleared before the work starts, so a kick that arrives during a post causes another
        // round.
        deliveryKick_ = false;
        const std::string url = url_;
        HttpPost* http = http_;
        // Network and file work run without this lock, so Flush is not held up by a slow server.
        lock.unlock();

        // Batches until the outbox is empty or the server does not take one.
        bool failed = false;
        for (;;) {
            std::vector<std::string> batch;
            {
                std::lock_guard file(fileMutex_);
                batch = CompleteLines(ReadOutbox());
            }
            if (batch.empty()) break;
            // 250 waiting lines go out as 100, 100 and 50.
            if (batch.size() > kBatchLines) batch.resize(kBatchLines);
            std::string body;
            for (const std::string& line : batch) body += line + "\n";
            HttpPostResult result = http->Post(url, "application/x-ndjson", body, kPostTimeout);
            if (!result.Succeeded()) {
                // Cleared again only by an accepted post, so a long outage is logged once and not
                // at every retry.
                if (!reported)
                    engine::Log::Error(
                        "analytics: delivery to " + url + " failed (" +
                        (result.status ? "HTTP " + std::to_string(result.status) : result.error) +
                        "); the events stay in the outbox");
                reported = true;
                failed = true;
                break;
            }
            reported = false;
            {
                // Only this thread takes lines off the front, so they are still the batch just sent.
                std::lock_guard file(fileMutex_);
                // Read anew because Flush may have appended during the post; only the sent bytes
                // are cut from the front. If they no longer match, or the rewrite fails, the lines
                // stay and are sent again later.
                std::string bytes = ReadOutbox();
                if (bytes.compare(0, body.size(), body) != 0 || !ReplaceOutbox(bytes.substr(body.size()))) {
                    failed = true;
                    break;
                }
            }
            // Checked between batches, so a stop does not wait for a long outbox to drain.
            std::lock_guard stop(deliveryMutex_);
            if (deliveryStop_) break;
        }
        // Successive failures wait 1, 2, 4, 8, 16, 32 and then 60 seconds; a success resets the
        // pause to none.
        backoff = failed ? (backoff == 0 ? 1 : std::min(backoff * 2, 60.0)) : 0;
        lock.lock();
        lastAttemptFailed_ = failed;
        // Counted under the lock together with the result, so WaitDelivered sees the two change as
        // one.
        ++attempts_;
        deliveryDone_.notify_all();
    }
}

}  // namespace platform
