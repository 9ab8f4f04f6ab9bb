#pragma once
#include <string>
#include <vector>

#include "engine/ui.hpp"
#include "localisation/language_follower.hpp"
#include "localisation/tag_replacer.hpp"
#include "platform/settings_store.hpp"

namespace corvain {

// Tells the player, on the first screen, that progress is not being kept as it should: the
// store works in memory only, or a damaged file was set aside (a case whose file cannot open is
// told the same way). It sits above every screen until the player closes it, in the player's
// language, following a change of it.
class SaveNotice : public LanguageFollower {
public:
    // One sentence of the notice: a tag of the string tables and what fills its placeholders.
    struct Sentence {
        std::string tag;
        std::vector<SpecialTagReplacer> placeholders;
    };

    engine::Label* message = nullptr;

    // What to tell the player about this store, a line a sentence; none when all is well.
    static std::vector<Sentence> SentencesFor(const platform::SettingsStore& store);
    void Say(std::vector<Sentence> sentences);
    const std::vector<Sentence>& Sentences() const { return sentences_; }
    void Dismiss();

protected:
    void Refresh() override;

private:
    std::vector<Sentence> sentences_;
};

}  // namespace corvain
