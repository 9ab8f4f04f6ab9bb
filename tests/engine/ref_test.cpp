/*
 * Checks that a Ref turns empty when the object or component it points to is destroyed, either at
 * the end of the frame or at once, and that destruction reaches everything below an object. Some
 * tests keep their refs in static slots that outlive the world, as a long-lived service would; the
 * others use local refs next to ones that must survive.
 */
#include "engine/ref.hpp"

#include <gtest/gtest.h>

#include "engine/world.hpp"

namespace {

using engine::Object;
using engine::Ref;
using engine::World;

constexpr double kFrame = 1.0 / 60.0;

// Adds nothing to Component; it just gives the refs and lookups a distinct type to work with.
class Panel : public engine::Component {};

// A registration slot as a service keeps it: static, outliving the screen it points into.
struct Slots {
    static inline Ref<Panel> current;
    static inline Ref<Object> currentObject;
};

class RefSlot : public ::testing::Test {
protected:
    // Runs before the fixture's world member is destroyed, so the slots are emptied while the
    // world still exists and nothing carries over into the next test.
    void TearDown() override {
        Slots::current.Reset();
        Slots::currentObject.Reset();
    }
    World world;
};

TEST_F(RefSlot, DeferredDestroyEmptiesTheSlotOnlyOnceTheFrameEnds) {
    Object* object = world.CreateObject("panel");
    Slots::current = object->AddComponent<Panel>();
    Slots::currentObject = object;

    // Only queues the destruction. Until the step below, the component can still be found on its
    // object and both slots still point at live things.
    world.Destroy(object);
    EXPECT_EQ(Slots::current.Get(), object->GetComponent<Panel>());
    EXPECT_TRUE(Slots::currentObject);
    world.StepFrame(kFrame);
    EXPECT_FALSE(Slots::current);
    EXPECT_EQ(Slots::currentObject.Get(), nullptr);
}

TEST_F(RefSlot, DestroyNowEmptiesTheSlotAtOnce) {
    Object* object = world.CreateObject("panel");
    Slots::current = object->AddComponent<Panel>();
    Slots::currentObject = object;

    world.DestroyNow(object);
    EXPECT_FALSE(Slots::current);
    EXPECT_FALSE(Slots::currentObject);
    // A later frame must not bring the slot back or trip over the object already removed.
    world.StepFrame(kFrame);
    EXPECT_FALSE(Slots::current);
}

TEST_F(RefSlot, DestroyingAParentEmptiesRefsToEverythingBelowIt) {
    Object* parent = world.CreateObject("parent");
    Object* child = world.CreateObject("child", parent);
    Object* grandchild = world.CreateObject("grandchild", child);
    // A second root outside the destroyed tree. Its refs must stay set, and it is the one root
    // left at the end.
    Object* bystander = world.CreateObject("bystander");
    Ref<Object> childRef(child), grandchildRef(grandchild), bystanderRef(bystander);
    Ref<Panel> childPanel(child->AddComponent<Panel>());
    Ref<Panel> grandchildPanel(grandchild->AddComponent<Panel>());
    Ref<Panel> bystanderPanel(bystander->AddComponent<Panel>());

    // Names only the top object, yet the refs to objects and components one and two levels down
    // must empty too.
    world.DestroyNow(parent);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(grandchildRef);
    EXPECT_FALSE(childPanel);
    EXPECT_FALSE(grandchildPanel);
    EXPECT_EQ(bystanderRef.Get(), bystander);
    EXPECT_TRUE(bystanderPanel);
    // The parent is gone from the tree as well, not only unreachable through refs.
    EXPECT_EQ(world.Roots().size(), 1u);
}

TEST_F(RefSlot, DestroyedComponentIsNoLongerFoundOnItsObject) {
    Object* parent = world.CreateObject("parent");
    Object* child = world.CreateObject("child", parent);
    child->AddComponent<Panel>();
    // Tells the two outcomes apart: the child goes, while its parent must live on.
    Ref<Object> parentRef(parent);

    world.Destroy(child);
    world.StepFrame(kFrame);
    EXPECT_TRUE(parentRef);
    EXPECT_EQ(parent->ChildCount(), 0u);
    // The child held the only Panel in this world, so a search of the whole world must now come
    // back empty.
    EXPECT_EQ(world.FindAnyComponent<Panel>(), nullptr);
}

}  // namespace
