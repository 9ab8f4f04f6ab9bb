#pragma once
#include <string>

#include "engine/component.hpp"

namespace corvain {

// The line under the options after a wrong answer. It says what try again and show answer do,
// or, while the balance is empty and both would only bring up the out-of-points warning, how to
// earn the point they need; it follows the balance while it shows.
class WrongAnswerHint : public engine::Component {
public:
    std::string withPointsTag = "txtWrongAnswerHint";
    std::string noPointsTag = "txtWrongAnswerHintNoPoints";

protected:
    void OnShow() override { Follow(); }
    void OnFrame() override { Follow(); }

private:
    void Follow();
};

}  // namespace corvain
