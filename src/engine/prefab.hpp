#pragma once
#include <functional>
#include <string>

namespace engine {

class Object;

// A template that World::Instantiate copies under a parent: a name and a builder that fills a
// fresh root object with children and components.
struct Prefab {
    std::string name;
    std::function<void(Object& root)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace engine
