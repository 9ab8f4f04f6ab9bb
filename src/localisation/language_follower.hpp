#pragma once
#include <string>

#include "engine/component.hpp"
#include "engine/sequence.hpp"

namespace corvain {

// What a localised label and a localised picture share: while visible they follow the
// manager's language event, and each showing refreshes them 0.01 s later. They follow the
// localisation package's change too, which a pick makes right after the tables': a label keeps
// no face of the language before (Hindi's has no Bengali letters) for the new one's text.
class LanguageFollower : public engine::Component {
public:
    // Refreshes whatever the code (the tables have already changed).
    void OnLanguageChangedEvent(const std::string& langCode);
    // Shown blank, with its refresh still to come.
    bool Readying() const override { return refreshDue_ && Blank(); }

protected:
    virtual void Refresh() = 0;
    // Shows nothing yet (no text, no picture).
    virtual bool Blank() const { return false; }
    void OnShow() override;
    // An empty or white-space tag: the component does nothing.
    static bool BlankTag(const std::string& tag);

private:
    engine::Sequence RefreshSoon();
    bool refreshDue_ = false;
};

}  // namespace corvain
