#pragma once
#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/component.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"

namespace engine {
// Readable failures for points and rectangles.
inline void PrintTo(const Vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "[";
    PrintTo(r.min, os);
    *os << " - ";
    PrintTo(r.max, os);
    *os << "]";
}
}  // namespace engine

namespace engine_test {

// What happened, in order, across every probe of a test. Declare it before the World: the
// world's teardown still reports hides and destroys.
class Journal {
public:
    void Add(std::string line) { lines_.push_back(std::move(line)); }
    // Everything since the last Take, so a test can check one step at a time.
    std::vector<std::string> Take() { return std::exchange(lines_, {}); }

private:
    std::vector<std::string> lines_;
};

// Writes each lifecycle and app hook it hears as "<tag>.<hook>"; the optional callbacks let a
// test act from inside a hook (start a sequence in OnStart, look up a sibling in OnCreate).
class Probe : public engine::Component {
public:
    Probe(Journal& journal, std::string tag) : journal_(&journal), tag_(std::move(tag)) {}

    std::function<void(Probe&)> onCreate, onStart, onFrame;
    int frames = 0;

protected:
    void OnCreate() override {
        Note("create");
        if (onCreate) onCreate(*this);
    }
    void OnShow() override { Note("show"); }
    void OnStart() override {
        Note("start");
        if (onStart) onStart(*this);
    }
    void OnFrame() override {
        ++frames;
        Note("frame");
        if (onFrame) onFrame(*this);
    }
    void OnHide() override { Note("hide"); }
    void OnDestroy() override { Note("destroy"); }
    void OnFocus(bool hasFocus) override { Note(hasFocus ? "focus(true)" : "focus(false)"); }
    void OnBackground() override { Note("background"); }
    void OnForeground() override { Note("foreground"); }
    void OnQuit() override { Note("quit"); }

private:
    void Note(const char* hook) { journal_->Add(tag_ + "." + hook); }

    Journal* journal_;
    std::string tag_;
};

// Error lines written since `from` (a Log::LineCount taken before the action).
inline std::vector<std::string> ErrorsSince(std::size_t from) {
    std::vector<std::string> out;
    for (auto& line : engine::Log::LinesSince(from))
        if (line.level == engine::Log::Level::Error) out.push_back(line.text);
    return out;
}

}  // namespace engine_test
