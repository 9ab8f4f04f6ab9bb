#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/settings_store.hpp"

namespace platform {

// What the registry hands out while no store is registered: every read gives the reader's
// default and every write is dropped, so a call made too late (after the game ended) is harmless.
// Tests derive from it for a store that only reports troubles.
class NullStore : public SettingsStore {
public:
    std::int32_t GetInt(const std::string&, std::int32_t defaultValue = 0) const override {
        return defaultValue;
    }
    std::string GetString(const std::string&, const std::string& defaultValue = "") const override {
        return defaultValue;
    }
    void SetInt(const std::string&, std::int32_t) override {}
    void SetString(const std::string&, const std::string&) override {}
    bool HasKey(const std::string&) const override { return false; }
    void DeleteKey(const std::string&) override {}
    std::vector<Entry> Entries() const override { return {}; }
    void Commit() override {}
    void CommitDurably() override {}
};

}  // namespace platform
