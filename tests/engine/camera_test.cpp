#include "engine/camera.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/world.hpp"

namespace {

using engine::Camera;
using engine::Object;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec3;
using engine::World;

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
    EXPECT_NEAR(a.z, b.z, 1e-3);
}

// A 1080 x 1920 screen showing the canvas 1:1; a card of 400 x 200 whose centre is 100 right
// of and 300 above the canvas centre carries a camera: its world has the card's centre as origin.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        card = world.CreateObject("card");
        card->layout = RectTransform::Box({0.5f, 0.5f}, {100, 300}, {400, 200});
        camera = card->AddComponent<Camera>();
    }
    World world;
    Object* card = nullptr;
    Camera* camera = nullptr;
};

TEST_F(CameraTest, AnOrthographicCameraFitsItsRectangleAndConvertsBothWays) {
    EXPECT_FLOAT_EQ(camera->orthographicSize, 100);
    EXPECT_FLOAT_EQ(camera->Aspect(), 2);
    // Its part of the screen, y up: x 440..840, y 1160..1360.
    EXPECT_EQ(camera->PixelRect(), (engine::Rect{{440, 1160}, {840, 1360}}));
    struct Case {
        Vec3 screen;
        Vec3 world;
        Vec3 viewport;
    } cases[] = {
        {{640, 1260, 0}, {0, 0, -10}, {0.5f, 0.5f, 0}},
        {{840, 1360, 0}, {200, 100, -10}, {1, 1, 0}},
        {{440, 1160, 5}, {-200, -100, -5}, {0, 0, 5}},
        {{0, 0, 0}, {-640, -1260, -10}, {-1.1f, -5.8f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.screen.x << "," << c.screen.y);
        ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world);
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen);
        ExpectNear(camera->WorldToViewportPoint(c.world), c.viewport);
        ExpectNear(camera->ScreenToViewportPoint(c.screen), c.viewport);
    }
    // Moved and zoomed out twice, the same screen corner is further out, about the new place.
    camera->position = {50, -20, -10};
    camera->orthographicSize = 200;
    ExpectNear(camera->ScreenToWorldPoint({840, 1360, 0}), {450, 180, -10});
}

TEST_F(CameraTest, APerspectiveCameraSeesMoreTheFurtherAPointIs) {
    camera->orthographic = false;
    camera->fieldOfView = 90;  // half the height at distance d is d
    camera->position = {0, 0, 0};
    ExpectNear(camera->ScreenToWorldPoint({840, 1360, 10}), {20, 10, 10});
    ExpectNear(camera->ScreenToWorldPoint({840, 1360, 30}), {60, 30, 30});
    ExpectNear(camera->WorldToViewportPoint({60, 30, 30}), {1, 1, 30});
}

TEST_F(CameraTest, MainIsTheFirstVisibleCameraMarkedSo) {
    EXPECT_EQ(Camera::Main(world), nullptr);
    Object* other = world.CreateObject("other");
    auto* second = other->AddComponent<Camera>();
    second->main = true;
    EXPECT_EQ(Camera::Main(world), second);
    camera->main = true;
    EXPECT_EQ(Camera::Main(world), camera);
    card->SetActive(false);
    EXPECT_EQ(Camera::Main(world), second);
}

// Below a camera positions are in its world; elsewhere in the canvas about its centre. Setting
// one keeps it through a scaled parent, and z adds up the layout z in between.
TEST_F(CameraTest, WorldPositionsAreInTheNearestCameraAboveOrTheCanvas) {
    ExpectNear(card->WorldPosition(), {100, 300, 0});
    Object* pivot = world.CreateObject("pivot", card);
    pivot->layout.scale = {2, 3};
    pivot->layout.z = 4;
    Object* picture = world.CreateObject("picture", pivot);
    picture->layout = RectTransform::Box({0.5f, 0.5f}, {10, 20}, {50, 50});
    picture->layout.z = 1;
    ExpectNear(picture->WorldPosition(), {20, 60, 5});

    picture->SetWorldPosition({-30, 90, 2});
    ExpectNear(picture->WorldPosition(), {-30, 90, 2});
    EXPECT_NEAR(picture->LocalPosition().x, -15, 1e-3);
    EXPECT_NEAR(picture->LocalPosition().y, 30, 1e-3);
    EXPECT_FLOAT_EQ(picture->layout.z, -2);

    // Re-parented keeping its placement it stays at the same world point.
    picture->SetParent(card, true);
    ExpectNear(picture->WorldPosition(), {-30, 90, picture->layout.z});
    EXPECT_EQ(picture->layout.scale, (Vec2{2, 3}));
}

}  // namespace
