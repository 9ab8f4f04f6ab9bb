#include "caseplay/type_lines.hpp"

#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/registration.hpp"

namespace corvain {

engine::Slot<TypeLines> TypeLines::instance;

namespace {
// Splits UTF-8 text into pieces of one UTF-16 code unit each: a character outside the basic
// plane takes two steps, the first appending nothing visible yet.
std::vector<std::string> CodeUnitSteps(const std::string& text) {
    std::vector<std::string> steps;
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        if (i + len > text.size()) len = text.size() - i;
        if (len == 4) steps.emplace_back();
        steps.push_back(text.substr(i, len));
        i += len;
    }
    return steps;
}
}  // namespace

void TypeLines::OnCreate() {
    engine::TakeSlotIfEmpty(this, instance);
    txt = GetObject().GetComponent<engine::Label>();
}

void TypeLines::StartTyping(const std::string& text) {
    txt = GetObject().GetComponent<engine::Label>();
    story = text;
    if (!routineRunning) StartSequence(TypeTextMeshPro());
}

void TypeLines::StopTyping() {
    if (txt) txt->text = story;
    typing_ = true;  // the whole story shows
    StopSequences();
}

void TypeLines::TypeAgain(const std::string& text) {
    StopSequences();
    routineRunning = false;
    StartTyping(text);
}

engine::Sequence TypeLines::TypeTextMeshPro() {
    routineRunning = true;
    typing_ = false;
    engine::Log::Info("story" + story);
    co_await engine::WaitSeconds{kFirstWait};
    typing_ = true;
    if (!txt) co_return;
    txt->text.clear();
    // The run types the story as it stands after the first wait; later starts only replace it.
    const std::string typed = story;
    // A size the page was given for all its case's pages stays; else the whole story's.
    if (txt->fitText.empty()) txt->fitText = typed;
    for (const std::string& step : CodeUnitSteps(typed)) {
        txt->text += step;
        co_await engine::WaitSeconds{kPerCharacter};
    }
    routineRunning = false;
}

}  // namespace corvain
