/*
 * Turns each request into a stored record, a timed wait and a write of the new balance. Request
 * saves the record and starts Apply, which calls ApplyNow after the wait and then deletes the
 * record; ApplyLeftovers runs the same last two steps at start for records still in the store. The
 * store holds the balance and the records, while balance_ is the fallback for reads. A new balance
 * and the deletion of its record must go into one commit, or a stop between them could apply the
 * change twice.
 */
#include "points/points_ledger.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <map>
#include <optional>

#include "engine/log.hpp"
#include "engine/next_id.hpp"
#include "engine/object.hpp"
#include "engine/registration.hpp"
#include "platform/services.hpp"
#include "points/header_script.hpp"
#include "state/game_state.hpp"
#include "state/stored_numbers.hpp"

namespace corvain {

using state::GameState;
using state::StoredNumbers;

engine::Slot<PointsLedger> PointsLedger::Instance;

namespace {

struct Change {
    int amount;
    PointsLedger::Operation operation;
};

// Writes forms such as "add 5" or "remove 12", which Decode must keep accepting, since records can
// outlive the run that wrote them.
std::string Encode(const Change& c) {
    return (c.operation == PointsLedger::Operation::Add ? "add " : "remove ") + std::to_string(c.amount);
}

std::optional<Change> Decode(const std::string& text) {
    Change c{0, PointsLedger::Operation::Add};
    std::string_view rest = text;
    if (rest.starts_with("add ")) {
        rest.remove_prefix(4);
    } else if (rest.starts_with("remove ")) {
        rest.remove_prefix(7);
        c.operation = PointsLedger::Operation::Remove;
    } else {
        return std::nullopt;
    }
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), c.amount);
    // The number must fit an int and run to the end of the text, so "add ", "add 5x" and an
    // overflowing amount all give nullopt.
    if (ec != std::errc() || end != rest.data() + rest.size()) return std::nullopt;
    return c;
}

// The number after the prefix of a pending record's key, if it is one.
std::optional<int> PendingId(const std::string& key) {
    std::string_view prefix = GameState::kPendingPointsPrefix;
    if (!key.starts_with(prefix)) return std::nullopt;
    int id = 0;
    auto [end, ec] = std::from_chars(key.data() + prefix.size(), key.data() + key.size(), id);
    if (ec != std::errc() || end != key.data() + key.size() || id < 1) return std::nullopt;
    return id;
}

}  // namespace

void PointsLedger::OnCreate() {
    // A ledger that is not registered stops here, so it does not apply the leftovers as well.
    if (!engine::RegisterService(this, Instance)) return;
    balance_ =
        StoredNumbers::Read(platform::Services::Store(), GameState::kPoints, GameState::kPointsDefault);
    ApplyLeftovers();
}

void PointsLedger::ApplyLeftovers() {
    platform::SettingsStore& store = platform::Services::Store();
    // Order matters because each step is clamped: from 3, remove 5 then add 4 ends at 4, while the
    // reverse ends at 2. Numeric ids also put 10 after 2, which sorting the keys as text would
    // not.
    std::map<int, std::string> left;  // by id: request order
    for (const platform::SettingsStore::Entry& entry : store.Entries())
        if (std::optional<int> id = PendingId(entry.key)) left.emplace(*id, entry.key);
    if (left.empty()) return;
    engine::Log::Info("points: applying " + std::to_string(left.size()) +
                      " change(s) the last run stopped before applying");
    for (const auto& [id, key] : left) {
        if (std::optional<Change> c = Decode(store.GetString(key))) {
            ApplyNow(c->amount, c->operation);
        } else {
            engine::Log::Error("points: dropping the unreadable pending change \"" + key + "\"");
        }
        // An unreadable record is deleted too, or it would be reported again at the next start.
        store.DeleteKey(key);
        lastId_ = std::max(lastId_, id);
    }
}

int PointsLedger::Balance() {
    platform::SettingsStore& store = platform::Services::Store();
    PointsLedger* ledger = Instance.Get();
    if (!ledger) return StoredNumbers::Read(store, GameState::kPoints, GameState::kPointsDefault);
    ledger->balance_ = StoredNumbers::Read(store, GameState::kPoints, ledger->balance_);
    return ledger->balance_;
}

void PointsLedger::Request(int pointsChange, Operation operation) {
    PointsLedger* ledger = Instance.Get();
    if (!ledger) {
        ApplyNow(pointsChange, operation);
        return;
    }
    platform::SettingsStore& store = platform::Services::Store();
    ++ledger->waiting_;
    // The lambda reports ids whose record is still stored; reusing one would overwrite a change
    // that is waiting.
    const int id = ledger->lastId_ = engine::NextId(
        ledger->lastId_, [&store](int taken) { return store.HasKey(GameState::PendingPoints(taken)); });
    store.SetString(GameState::PendingPoints(id), Encode({pointsChange, operation}));
    // The player is told of an earned reward at once: it is on the disk before anyone says so.
    // A spend waits for the frame's commit, which holds what it paid for too.
    if (operation == Operation::Add) {
        store.CommitDurably();
        engine::Log::Info("points: " + std::to_string(pointsChange) + " earned, kept as \"" +
                          GameState::PendingPoints(id) + "\" until applied");
    }
    ledger->StartSequence(ledger->Apply(id, pointsChange, operation));
}

// The arguments are copies because they are read after the wait, when Request has returned.
engine::Sequence PointsLedger::Apply(int id, int pointsChange, Operation operation) {
    co_await engine::WaitRealSeconds{kDelay};
    // Both writes land in the same frame's commit: the change is applied or still pending.
    ApplyNow(pointsChange, operation);
    platform::Services::Store().DeleteKey(GameState::PendingPoints(id));
    --waiting_;
}

bool PointsLedger::ChangesPending() {
    PointsLedger* ledger = Instance.Get();
    return ledger && ledger->waiting_ > 0;
}

void PointsLedger::ApplyNow(int pointsChange, Operation operation) {
    // Sixty-four bits let the sum pass the int range before Clamp: 2147483647 plus 5 is held as
    // 2147483652 rather than overflowing.
    std::int64_t points = Balance();
    if (operation == Operation::Add) {
        engine::Log::Info("add points " + std::to_string(pointsChange));
        points += pointsChange;
    } else {
        points -= pointsChange;
    }
    // Never below 0, and no reward can carry it past the top of a 32-bit balance.
    const std::int32_t stored = StoredNumbers::Clamp(GameState::kPoints, points);
    if (PointsLedger* ledger = Instance.Get()) ledger->balance_ = stored;
    platform::Services::Store().SetInt(GameState::kPoints, stored);
    if (HeaderScript* header = HeaderScript::instance.Get()) header->ChangeApplied(stored);
}

}  // namespace corvain
