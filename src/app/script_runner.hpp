#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/frontend.hpp"
#include "app/game.hpp"

namespace corvain {

// Runs a script of commands against the game, one a line; see the README for the language.
class ScriptRunner {
public:
    ScriptRunner(Game& game, Frontend& frontend) : game_(game), frontend_(frontend) {}

    // Returns the exit status: 0 when every command passed, 1 at the first failure, which is
    // reported on stderr with the line number, the command and what was found instead.
    int Run(const std::string& text, const std::string& scriptName);

    // "a/b" names the first visible b below the first visible a; a plain name, the first visible one.
    static engine::Object* FindPath(const engine::World& world, const std::string& path);

    // Splits a line into words; double quotes group words with spaces. Empty for comments.
    static std::optional<std::vector<std::string>> Tokenize(const std::string& line, std::string& error);

private:
    // Empty result: passed; otherwise what was found instead.
    std::optional<std::string> Execute(const std::vector<std::string>& words, bool& quit);
    engine::Object* Resolve(const std::string& path) const { return FindPath(game_.World(), path); }
    void Frames(long count);

    Game& game_;
    Frontend& frontend_;
    std::size_t logCursor_ = 0;
};

}  // namespace corvain
