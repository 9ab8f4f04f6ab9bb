/*
 * Turns whatever the settings store holds under a key into a usable 32-bit number. Read goes in
 * steps: an absent key gives the default, a value of another kind is tried as text, and the result
 * is then held to the range from RangeOf. Clamp applies the same table to a value passed in. Both
 * log messages in Read share one set of reported keys, so a key gets one line even when its text
 * is also out of range.
 */
#include "state/stored_numbers.hpp"

#include <algorithm>
#include <charconv>
#include <limits>
#include <mutex>
#include <set>

#include "engine/log.hpp"
#include "engine/static_state.hpp"
#include "state/game_state.hpp"

namespace state {
namespace {

constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();

// Keys already reported this run, so a value read every frame logs one line, not one a frame.
class Reported {
public:
    // The callback captures this, which holds because the one instance is the static in Reports().
    Reported() {
        engine::StaticState::Register([this] {
            std::lock_guard lock(mutex_);
            keys_.clear();
        });
    }
    // Check and insert happen under one lock, so two threads reading the same key cannot both get
    // true.
    bool First(const std::string& key) {
        std::lock_guard lock(mutex_);
        return keys_.insert(key).second;
    }

private:
    std::mutex mutex_;
    std::set<std::string> keys_;
};

Reported& Reports() {
    static Reported reported;
    return reported;
}

}  // namespace

std::optional<StoredNumbers::Range> StoredNumbers::RangeOf(const std::string& key) {
    // Counters keep one below the top, so the +1 that follows a read cannot overflow.
    static const struct {
        const char* key;
        Range range;
    } kRanges[] = {
        {GameState::kNumberOfLevels, {GameState::kFirstCase, GameState::kLastCase}},
        {GameState::kStartLevel, {GameState::kFirstCase, GameState::kLastCase}},
        {GameState::kCurrentLevel, {GameState::kFirstCase, GameState::kLastCase + 1}},
        {GameState::kMaxCompleteLevel, {0, GameState::kLastCase}},
        {GameState::kLastPlayedLevel, {0, GameState::kLastCase}},
        {GameState::kTotalCompletedLevels, {0, kMost - 1}},
        {GameState::kPoints, {0, kMost}},
        {GameState::kSessionCount, {0, kMost - 1}},
    };
    for (const auto& row : kRanges)
        if (key == row.key) return row.range;
    // Matched by prefix, as each day has its own key, such as "sessionOfDay_2025_40".
    if (key.starts_with(GameState::kSessionOfDayPrefix)) return Range{0, kMost - 1};
    return std::nullopt;
}

std::int32_t StoredNumbers::Read(const platform::SettingsStore& store, const std::string& key,
                                 std::int32_t absentDefault) {
    if (!store.HasKey(key)) return absentDefault;
    // Two defaults tell a stored number from a value of another kind under the key.
    std::int32_t stored = store.GetInt(key, 0);
    // A stored 0 reads 0 with either default; a value of another kind gives back the default
    // itself, 0 and then 1.
    if (stored == 0 && store.GetInt(key, 1) == 1) {
        // Neither a number nor text (a blob, say): the store said so when it opened.
        if (store.GetString(key, "a") == "a" && store.GetString(key, "b") == "b") return absentDefault;
        const std::string text = store.GetString(key, "");
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), stored);
        // "12" passes; "12a" stops early, " 12" fails at once and "99999999999" does not fit, so
        // these three give the default.
        const bool plain = !text.empty() && ec == std::errc() && end == text.data() + text.size();
        if (Reports().First(key))
            engine::Log::Error("store: \"" + key + "\" holds no number" +
                               (plain ? "; reading the text \"" + text + "\" as one"
                                      : "; reading " + std::to_string(absentDefault)));
        if (!plain) return absentDefault;
    }
    const std::optional<Range> range = RangeOf(key);
    if (!range || (stored >= range->min && stored <= range->max)) return stored;
    // For "Current Level", 150 reads as 201 and 500 as 401.
    const std::int32_t sound = std::clamp(stored, range->min, range->max);
    if (Reports().First(key))
        engine::Log::Error("store: \"" + key + "\" holds " + std::to_string(stored) + ", outside " +
                           std::to_string(range->min) + " to " + std::to_string(range->max) + "; reading " +
                           std::to_string(sound));
    return sound;
}

// Taking 64 bits lets a sum past the 32-bit top arrive whole: points of 2147483647 + 5 come back
// as 2147483647, and -2 as 0.
std::int32_t StoredNumbers::Clamp(const std::string& key, std::int64_t value) {
    const Range range = RangeOf(key).value_or(Range{std::numeric_limits<std::int32_t>::min(), kMost});
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, range.min, range.max));
}

}  // namespace state
