/*
 * Keeps settings in a map sorted by key, where a value's type is part of what is stored. Reads go
 * through Find and give the default when the key is missing or holds the other type. Writes take
 * effect at once, so the commits only count calls.
 */
#include "platform/in_memory_store.hpp"

namespace platform {

std::int32_t InMemoryStore::GetInt(const std::string& key, std::int32_t defaultValue) const {
    const Value* value = Find(key);
    const std::int32_t* number = value ? std::get_if<std::int32_t>(value) : nullptr;
    return number ? *number : defaultValue;
}

std::string InMemoryStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const Value* value = Find(key);
    const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : defaultValue;
}

// Replaces the old value even if it was a string, after which GetString gives its default.
void InMemoryStore::SetInt(const std::string& key, std::int32_t value) { values_[key] = value; }

void InMemoryStore::SetString(const std::string& key, const std::string& value) { values_[key] = value; }

bool InMemoryStore::HasKey(const std::string& key) const { return values_.contains(key); }

void InMemoryStore::DeleteKey(const std::string& key) { values_.erase(key); }

std::vector<SettingsStore::Entry> InMemoryStore::Entries() const {
    std::vector<Entry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, value] : values_) entries.push_back({key, value});
    return entries;
}

void InMemoryStore::Commit() { ++commitCount_; }

void InMemoryStore::CommitDurably() {
    ++commitCount_;
    ++durableCount_;
}

// The pointer leads into the map: a later set of the same key changes what it shows, and deleting
// the key invalidates it.
const SettingsStore::Value* InMemoryStore::Find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

}  // namespace platform
