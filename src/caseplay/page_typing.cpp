#include "caseplay/page_typing.hpp"

namespace corvain {

void PageTyping::OnShow() {
    if (!typeLines) return;
    if (!typedOnce_) {
        typedOnce_ = true;
        typeLines->StartTyping(story);
        return;
    }
    // Coming back to a page shows its whole story; only the first visit types it.
    typeLines->story = story;
    typeLines->StopTyping();
}

void PageTyping::SetStory(const std::string& text) {
    story = text;
    if (!typeLines || !typedOnce_ || !Visible()) return;
    const bool typing = typeLines->txt && typeLines->txt->text != typeLines->story;
    if (typing) {
        typeLines->TypeAgain(story);
        return;
    }
    typeLines->story = story;
    typeLines->StopTyping();
}

void PageTyping::OnHide() {
    if (typeLines) typeLines->StopTyping();
}

}  // namespace corvain
