#pragma once
#include <functional>
#include <string>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/sequence.hpp"
#include "engine/slot.hpp"
#include "engine/ui.hpp"

namespace corvain {

// The points header on every case screen: shows the balance (the ledger owns it), asks the
// ledger for every earn and spend, and offers the episode-list and shop buttons.
class HeaderScript : public engine::Component {
public:
    static engine::Slot<HeaderScript> instance;

    engine::Label* pointsText = nullptr;
    engine::Label* pointChangeText = nullptr;
    engine::Label* levelNumberText = nullptr;  // optional
    // The case the header counts from, read when it starts; the case screen's builder sets it.
    std::function<int()> caseNumber;
    // How the change reads: a gain and a loss (scene data).
    engine::Color gainColor{224, 165, 38, 255};
    engine::Color lossColor{255, 140, 128, 255};
    // A change nobody asked this header for (a balance written straight into the store) stays
    // this long; an asked-for one shows from the request until it is applied.
    static constexpr double kChangeShownFor = 1.5;

    void AddPoints(int newPoints);
    void RemovePoints(int newPoints);
    // The balance the gates read: the ledger's.
    static int GetPoints();
    // Applied one second later in real time; the ledger owns the wait. "add" adds, any other
    // operation takes away.
    void UpdatePoints(int pointsChange, const std::string& operation);
    void OnPointsAnimationComplete();
    // The ledger applied a change: the change text goes, as the delayed update ends.
    void ChangeApplied(int balance);
    void OpenLevelScreen();
    void OpenShopMenu();
    void OpenShopPanel();
    void CloseShopPanel();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    void ShowChange(int delta);
    engine::Sequence HideChangeLater(int shown);

    int shownBalance_ = 0;
    int changesShown_ = 0;
};

}  // namespace corvain
