#pragma once
#include <string>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/sequence.hpp"
#include "engine/ui.hpp"

namespace corvain {

// The rating prompt, as the scene "Rate" and as the pop-up over a case screen: one to five
// stars (controls named "1" to "5"), filled up to the one chosen; four and five offer the store
// page, fewer go back to play.
class RateController : public engine::Component {
public:
    engine::Image* rate1 = nullptr;
    engine::Image* rate2 = nullptr;
    engine::Image* rate3 = nullptr;
    engine::Image* rate4 = nullptr;
    engine::Image* rate5 = nullptr;
    // The filled and the empty star's pictures.
    std::string rate = "ui/star-filled.png";
    std::string noRate = "ui/star-empty.png";
    engine::Object* tryAgain = nullptr;
    engine::Object* rateButton = nullptr;

    // Setting: the store's app-details prefix; the app's package id follows.
    std::string storePagePrefix = "https://play.google.com/store/apps/details?id=";

    void Rate();
    void RateUs();
    void CloseRate();
    void TryAgain();
    void OnBackBuuttonPressed();
    engine::Sequence OpenRatePanel();

private:
    engine::Sequence CloseLater();
    void ContinuePlay();
};

}  // namespace corvain
