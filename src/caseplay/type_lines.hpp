#pragma once
#include <string>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/sequence.hpp"
#include "engine/slot.hpp"
#include "engine/ui.hpp"

namespace corvain {

// Types a story into the label on its own object, one UTF-16 code unit every 0.07 s of game
// time: a story of k code units ends 0.001 + 0.07 * k s after it starts.
class TypeLines : public engine::Component {
public:
    static engine::Slot<TypeLines> instance;
    static constexpr double kFirstWait = 0.001;
    static constexpr double kPerCharacter = 0.07;

    bool routineRunning = false;
    // Typing has begun and not yet shown its first letter.
    bool Readying() const override { return routineRunning && !typing_; }
    engine::Label* txt = nullptr;
    std::string story;

    void StartTyping(const std::string& text);
    // Shows the whole story at once and ends a run in progress, so the remaining characters
    // do not follow the full story.
    void StopTyping();
    // Types `text` from its first character, ending a run in progress.
    void TypeAgain(const std::string& text);
    engine::Sequence TypeTextMeshPro();

protected:
    void OnCreate() override;

private:
    bool typing_ = false;
};

}  // namespace corvain
