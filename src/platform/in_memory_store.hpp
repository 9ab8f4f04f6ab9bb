#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/settings_store.hpp"

namespace platform {

// A store that lives only as long as the process: for tests, and the cache behind SqliteStore.
class InMemoryStore final : public SettingsStore {
public:
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    void SetInt(const std::string& key, std::int32_t value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    std::vector<Entry> Entries() const override;
    void Commit() override;
    void CommitDurably() override;

    // The value a key holds, or null; lets callers tell "unchanged" writes from real ones.
    const Value* Find(const std::string& key) const;

    // How often either commit was called, so tests can see the front end commit each frame,
    // and how many of those were durable.
    int CommitCount() const { return commitCount_; }
    int DurableCommitCount() const { return durableCount_; }

private:
    std::map<std::string, Value> values_;
    int commitCount_ = 0;
    int durableCount_ = 0;
};

}  // namespace platform
