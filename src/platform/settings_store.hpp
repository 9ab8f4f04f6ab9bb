#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// The key-value store all progress lives in. A key is absent or holds one value: a 32-bit
// integer or a string. Reading a key of the other type reads as absent.
class SettingsStore {
public:
    using Value = std::variant<std::int32_t, std::string>;
    struct Entry {
        std::string key;
        Value value;
    };

    virtual ~SettingsStore() = default;

    virtual std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
    virtual void SetInt(const std::string& key, std::int32_t value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;

    // Every entry, sorted by key (for --dump-store and tests).
    virtual std::vector<Entry> Entries() const = 0;

    // Stores this frame's writes as one unit. Called by the front end at the end of every
    // frame; the game itself never calls it. A killed process keeps every committed frame, a
    // power cut may lose the last few, never half of one.
    virtual void Commit() = 0;
    // Commit(), and everything committed so far is on the disk when it returns: for going to
    // the background and quitting, after which the process may be gone without a word, and for
    // the points ledger the moment a reward is earned, before the player is told.
    virtual void CommitDurably() = 0;
    // Writes (or the opening of the file) wait for a later commit to get through: the front end
    // then commits every frame, however idle the game is.
    virtual bool Retrying() const { return false; }

    // Why nothing written will outlive the process (empty: it will), and where a damaged file
    // was moved when the store opened (empty: none was). The game tells the player both.
    virtual std::string NotSavedReason() const { return {}; }
    virtual std::string SetAsideAs() const { return {}; }
};

}  // namespace platform
