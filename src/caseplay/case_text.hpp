#pragma once
#include <string>
#include <vector>

#include "caseplay/case_file.hpp"
#include "caseplay/page_typing.hpp"
#include "engine/ui.hpp"
#include "localisation/language_follower.hpp"

namespace corvain {

// The case's own words on its screen, in the player's language: the English case with the
// translation of the tables' language laid over it, each label in the face of the package's
// language as the screens' labels are. It follows a change of language while the screen is
// open (the first case's language screen, say), as the labels do.
class CaseText : public LanguageFollower {
public:
    CaseFile english;
    std::vector<engine::Label*> titles;
    std::vector<PageTyping*> pages;  // the story pages, in order; each types into its label
    engine::Label* question = nullptr;
    std::vector<engine::Label*> options;
    engine::Label* solution = nullptr;

    // Shows the case in the current language, unless it already does.
    void ShowInCurrentLanguage();

protected:
    // Before the pages it fills start typing (it is created before them).
    void OnCreate() override { ShowInCurrentLanguage(); }
    void Refresh() override { ShowInCurrentLanguage(); }

private:
    void Show(const CaseFile& c);

    CaseFile shown_;
    std::string shownCode_, shownFace_;
    bool showing_ = false;
};

}  // namespace corvain
