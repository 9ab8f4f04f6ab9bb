#pragma once
#include "engine/static_state.hpp"

namespace engine {

// A static value shared by the components of a type; StaticState::ResetAll puts it back to the
// value it started with.
template <class T>
class StaticValue {
public:
    explicit StaticValue(T initial) : value_(initial), initial_(initial) {
        StaticState::Register([this] { value_ = initial_; });
    }
    StaticValue(const StaticValue&) = delete;
    StaticValue& operator=(const StaticValue&) = delete;

    StaticValue& operator=(T value) {
        value_ = value;
        return *this;
    }
    StaticValue& operator+=(T change) {
        value_ += change;
        return *this;
    }
    StaticValue& operator-=(T change) {
        value_ -= change;
        return *this;
    }
    operator T() const { return value_; }

private:
    T value_;
    T initial_;
};

}  // namespace engine
