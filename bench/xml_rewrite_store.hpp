#pragma once
#include <string>

#include "platform/in_memory_store.hpp"

namespace bench {

// The store the frame commit is measured against: every commit writes the whole key set as one
// XML file beside the old one, syncs it and renames it over, as a naive save file would.
class XmlRewriteStore {
public:
    explicit XmlRewriteStore(std::string path) : path_(std::move(path)) {}

    platform::InMemoryStore& Values() { return values_; }
    // Returns false when the file could not be written.
    bool Commit();

private:
    std::string path_;
    platform::InMemoryStore values_;
};

}  // namespace bench
