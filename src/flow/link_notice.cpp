/*
 * Collects failed address openings from the device on each frame, logs them and shows one notice
 * object, which HideLater takes away after kShownFor seconds.
 */
#include "flow/link_notice.hpp"

#include "engine/log.hpp"
#include "engine/registration.hpp"
#include "engine/world.hpp"
#include "platform/services.hpp"

namespace corvain {

engine::Slot<LinkNotice> LinkNotice::Instance;

void LinkNotice::OnCreate() { engine::RegisterService(this, Instance); }

void LinkNotice::OnFrame() {
    const std::vector<std::string> failed = platform::Services::GetDevice().TakeFailedOpens();
    // Without a notice prefab the failures are not even logged.
    if (failed.empty() || !notice) return;
    for (const std::string& address : failed) engine::Log::Info("could not open address " + address);
    engine::World& world = GetWorld();
    // Made at the first failure and reused for later ones.
    if (!shown_) shown_ = world.Instantiate(notice, world.Overlay(), false);
    shown_->SetActive(true);
    StopSequences();  // a later failure keeps it up for the whole time again
    StartSequence(HideLater());
}

engine::Sequence LinkNotice::HideLater() {
    co_await engine::WaitRealSeconds{kShownFor};
    // Looked up again because the object may have gone during the wait.
    if (engine::Object* o = shown_.Get()) o->SetActive(false);
}

}  // namespace corvain
