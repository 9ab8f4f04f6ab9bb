/*
 * Describes the pop-up panels as prefabs, each a name with a builder that fills the root object it
 * is given. Apart from the link notice, a builder puts its controller component on the root and
 * wires the controls on the card to it. ShowNotice puts the notice prefab into the world's
 * overlay, or reuses the one already there. CaseCannotOpen words such a notice for a case that
 * fails to load and moves the player on from the boot scene.
 */
#include "scenes/panels.hpp"

#include "engine/world.hpp"
#include "flow/save_notice.hpp"
#include "menus/rate_controller.hpp"
#include "net/no_internet_box.hpp"
#include "points/shop_menu_controller.hpp"
#include "points/warning_panel.hpp"
#include "scenes/menu_panels.hpp"
#include "scenes/scenes.hpp"
#include "scenes/ui_kit.hpp"
#include "state/scene_catalogue.hpp"

namespace corvain::scenes {

using engine::RectTransform;
using ui::Theme;

namespace {
// A full-screen shade that keeps taps from the screen below, with a centred card.
engine::Object* ModalCard(engine::Object& root, float height) {
    // The caller's root becomes the shade itself: its layout is replaced and it gains an Image. A
    // builder that uses this should put its widgets on the returned card, not on the root.
    root.layout = RectTransform::Stretch();
    auto* shade = root.AddComponent<engine::Image>();
    shade->color = Theme::kShade;
    // The width is fixed at 900, and the caller's height must hold whatever it places from the
    // card's top and bottom edges.
    return ui::MakePanel(&root, "card", RectTransform::Box({0.5f, 0.5f}, {0, 0}, {900, height}),
                         Theme::kPaper, Theme::kRadius);
}
}  // namespace

engine::Prefab WarningPanelPrefab() {
    return {
        "warningPanel", [](engine::Object& root) {
            // Added before the buttons, because their press handlers capture this pointer by
            // value.
            auto* panel = root.AddComponent<WarningPanel>();
            engine::Object* card = ModalCard(root, 900);
            ui::Localized(
                ui::MakeLabel(card, "title", "", RectTransform::Box({0.5f, 1}, {0, -110}, {800, 120}),
                              Theme::kHeading, Theme::kInk),
                "txtOutOfPoints");
            // The box runs from 190 to 490 below the card's top. The video button's top edge is
            // 330 + 65 = 395 above the bottom, which is 505 below the top of a 900 card, so only
            // 15 units are free between them. A taller message needs a taller card.
            ui::Localized(
                ui::MakeLabel(card, "message", "", RectTransform::Box({0.5f, 1}, {0, -340}, {800, 300}),
                              Theme::kBody, Theme::kInk),
                "txtOutOfPointsMessage");
            ui::Localized(ui::MakeButton(
                              card, "btnWatchVideo", "", RectTransform::Box({0.5f, 0}, {0, 330}, {720, 130}),
                              Theme::kAccent, [panel] { panel->ShowAd(); }, Theme::kInk),
                          "txtWatchVideo");
            // Shares a row with btnClose: centres at -190 and 190 with a width of 340 give -360 to
            // -20 and 20 to 360, a gap of 40 in the middle.
            ui::Localized(
                ui::MakeButton(card, "btnShop", "", RectTransform::Box({0.5f, 0}, {-190, 150}, {340, 120}),
                               Theme::kButton, [panel] { panel->OpenShopPanel(); }),
                "txtShop");
            ui::Localized(
                ui::MakeButton(card, "btnClose", "", RectTransform::Box({0.5f, 0}, {190, 150}, {340, 120}),
                               Theme::kButton, [panel] { panel->Close(); }),
                "txtClose");
        }};
}

engine::Prefab ShopPanelPrefab() {
    return {"shopPanel", [](engine::Object& root) {
                auto* shop = root.AddComponent<ShopMenuController>();
                // The controller is given the root, so what it treats as the panel includes the
                // shade as well as the card.
                shop->shopMenuPanel = &root;
                engine::Object* card = ModalCard(root, 1000);
                // The English text is the label's starting text; Localized attaches the tag beside
                // it and leaves the text as it is.
                ui::Localized(ui::MakeLabel(card, "title", "Detective points",
                                            RectTransform::Box({0.5f, 1}, {0, -110}, {800, 120}),
                                            Theme::kHeading, Theme::kInk),
                              "txtShopTitle");
                ui::Localized(
                    ui::MakeLabel(card, "message", "Earn points to open new cases and see the answers.",
                                  RectTransform::Box({0.5f, 1}, {0, -250}, {780, 120}), Theme::kBody,
                                  Theme::kInk),
                    "txtShopMessage");
                ui::Localized(ui::MakeButton(
                                  card, "btnWatchVideo", "Watch a video (+2)",
                                  RectTransform::Box({0.5f, 0}, {0, 560}, {720, 130}), Theme::kAccent,
                                  [shop] { shop->WatchAD(); }, Theme::kInk),
                              "txtWatchVideo");
                // Localized returns the button it was given, so the whole chain yields the
                // button's object. The controller therefore holds the background and label
                // together, not just the Button component.
                shop->instaFollowButton =
                    &ui::Localized(ui::MakeButton(card, "btnFollow", "Follow us (+2)",
                                                  RectTransform::Box({0.5f, 0}, {0, 380}, {720, 130}),
                                                  Theme::kButton, [shop] { shop->FollowInsta(); }),
                                   "txtFollow")
                         ->GetObject();
                // Takes exactly the box of btnFollow, so the two are meant to take turns in one
                // place. If one is moved or resized, the other has to follow.
                engine::Object* badge =
                    ui::MakePanel(card, "followedBadge", RectTransform::Box({0.5f, 0}, {0, 380}, {720, 130}),
                                  Theme::kRight, Theme::kRadius);
                ui::Localized(ui::MakeLabel(badge, "Text", "", RectTransform::Stretch(24, 8, 24, 8),
                                            Theme::kButtonText, Theme::kLight),
                              "txtFollowed");
                // Hidden at first, which leaves the follow button as the one showing until the
                // controller changes that.
                badge->SetActive(false);
                shop->followedinsta = badge;
                ui::Localized(
                    ui::MakeButton(card, "btnClose", "", RectTransform::Box({0.5f, 0}, {0, 170}, {500, 120}),
                                   Theme::kButton, [shop] { shop->CloseShopMenu(); }),
                    "txtClose");
            }};
}

engine::Prefab NoInternetBoxPrefab() {
    return {"noInternetBox", [](engine::Object& root) {
                auto* box = root.AddComponent<NoInternetBox>();
                root.AddComponent<engine::Modal>();  // until the connection is back, only Retry takes a press
                engine::Object* card = ModalCard(root, 700);
                ui::Localized(
                    ui::MakeLabel(card, "title", "", RectTransform::Box({0.5f, 1}, {0, -120}, {800, 120}),
                                  Theme::kHeading, Theme::kInk),
                    "txtNoInternet");
                ui::Localized(
                    ui::MakeLabel(card, "message", "", RectTransform::Box({0.5f, 1}, {0, -300}, {780, 200}),
                                  Theme::kBody, Theme::kInk),
                    "txtNoInternetMessage");
                // The card has no close button, so OnRetry is the one action this box offers the
                // player.
                ui::Localized(ui::MakeButton(
                                  card, "btnRetry", "", RectTransform::Box({0.5f, 0}, {0, 150}, {500, 130}),
                                  Theme::kAccent, [box] { box->OnRetry(); }, Theme::kInk),
                              "txtRetry");
            }};
}

engine::Prefab LinkNoticePrefab() {
    return {"linkNotice", [](engine::Object& root) {
                // A card under the header; it goes by itself, so it keeps no tap from what is below.
                root.layout = RectTransform::Box({0.5f, 1}, {0, -300}, {960, 160});
                // Dark with an amber edge, so it stands apart from the paper cards it may lie over.
                auto* card = root.AddComponent<engine::Image>();
                // The root is the card here, with no shade and no controller component, so nothing
                // in this builder closes it.
                card->color = Theme::kInk;
                card->cornerRadius = Theme::kRadius;
                card->blocksTaps = false;
                // The left inset is 18, and moving the right anchor to the left side with an
                // offset of 30 makes a strip 12 wide. The message starts at 56, clear of it.
                RectTransform edge = RectTransform::Stretch(18, 28, 0, 28);
                edge.anchorMax.x = 0;
                edge.offsetMax.x = 30;
                // The strip is an image of its own above the card, so it has to give up taps
                // separately; otherwise it would still catch them within its area.
                ui::MakePanel(&root, "edge", edge, Theme::kAccent, 8)->GetComponent<engine::Image>()->blocksTaps =
                    false;
                ui::Localized(ui::MakeLabel(&root, "message", "", RectTransform::Stretch(56, 20, 40, 20),
                                            Theme::kSmall, Theme::kLight),
                              "txtLinkNotOpened");
            }};
}

engine::Prefab RatePanelPrefab() {
    return {"ratePanel", [](engine::Object& root) {
                // The controller sits on the root while its controls go on the card, so
                // BuildRateCard gets both.
                auto* rate = root.AddComponent<RateController>();
                BuildRateCard(ModalCard(root, 900), *rate);
            }};
}

engine::Prefab NoticePrefab() {
    // The name is also the key ShowNotice searches for, so the two strings must stay the same.
    return {"notice", [](engine::Object& root) {
                // A card under the header, leaving the rest of the screen to play.
                root.layout = RectTransform::Box({0.5f, 1}, {0, -460}, {1000, 500});
                auto* card = root.AddComponent<engine::Image>();
                card->color = Theme::kPaper;
                card->cornerRadius = Theme::kRadius;
                auto* notice = root.AddComponent<SaveNotice>();
                // The bottom inset of 150 keeps the text off the button, which is centred at 80
                // with a height of 110 and so reaches up to 135.
                notice->message = ui::MakeLabel(&root, "message", "", RectTransform::Stretch(40, 150, 40, 30),
                                                Theme::kSmall, Theme::kInk);
                ui::Localized(ui::MakeButton(
                                  &root, "btnClose", "", RectTransform::Box({0.5f, 0}, {0, 80}, {300, 110}),
                                  Theme::kAccent, [notice] { notice->Dismiss(); }, Theme::kInk),
                              "txtOK");
            }};
}

void ShowNotice(engine::World& world, std::vector<SaveNotice::Sentence> sentences) {
    // Looking for an existing notice first keeps repeated calls from stacking notices on top of
    // each other; a second call replaces the first one's words.
    engine::Object* shown = world.Overlay()->FindDescendant("notice", false);
    if (!shown) shown = world.Instantiate(NoticePrefab(), world.Overlay(), false);
    // Told what to say before it is activated, so a reused notice does not come back with its old
    // sentences. If the object found has no SaveNotice, the sentences are dropped and it is shown
    // as it is.
    if (SaveNotice* notice = shown->GetComponent<SaveNotice>()) notice->Say(std::move(sentences));
    shown->SetActive(true);
}

void CaseCannotOpen(engine::World& world, int caseNumber) {
    // Read before anything else happens, since it decides both the wording and whether a scene is
    // loaded.
    bool stuck = world.ActiveSceneName() == state::SceneCatalogue::kBoot;
    // The placeholder travels with its value: case 12 gives the pair "{case}" and "12", to be put
    // into the translated sentence.
    std::vector<SaveNotice::Sentence> sentences = {
        {"txtCaseCannotOpen", {{"{case}", std::to_string(caseNumber)}}}};
    // From the boot scene the notice has two sentences, from any other scene just the first.
    if (stuck) sentences.push_back({"txtCaseListInstead", {}});
    ShowNotice(world, std::move(sentences));
    // The notice hangs under the overlay and not under the boot scene's canvas, so it does not
    // depend on the screen being replaced here.
    if (stuck) world.LoadScene(state::SceneCatalogue::kLevelMenu);
}

}  // namespace corvain::scenes
