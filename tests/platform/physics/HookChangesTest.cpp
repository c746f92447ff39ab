#include "PhysicsFixture.h"

#include "platform/core/Reflection.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

#include <algorithm>
#include <functional>
#include <tuple>

using testing_support::ContactLog;
using testing_support::PhysicsTest;

namespace testing_support {

// Runs a change the test gives it inside the one contact hook it is told to.
class ContactMeddler : public platform::Component {
  public:
    std::string hook;
    std::function<void()> change;
    int calls = 0;

    void onTriggerEntry(const platform::Contact&) override { act("triggerEntry"); }
    void onTriggerStay(const platform::Contact&) override { act("triggerStay"); }
    void onTriggerExit(const platform::Contact&) override { act("triggerExit"); }
    void onCollisionEntry(const platform::Contact&) override { act("collisionEntry"); }
    void onCollisionExit(const platform::Contact&) override { act("collisionExit"); }

  private:
    void act(const char* called) {
        if (hook != called || calls++ > 0 || !change) return;
        change();
    }
};
DECLARE_COMPONENT(ContactMeddler, platform::Component) {}

} // namespace testing_support

namespace {

using testing_support::ContactMeddler;

// What the first receiver of a call does to its partner while the call is going round.
enum class Change {
    DisableLog,
    DestroyLog,
    EnableLog,
    DisableCollider,
    DestroyCollider,
    DestroyObject,
    Hide
};
const char* nameOf(Change c) {
    switch (c) {
    case Change::DisableLog:
        return "DisableLog";
    case Change::DestroyLog:
        return "DestroyLog";
    case Change::EnableLog:
        return "EnableLog";
    case Change::DisableCollider:
        return "DisableCollider";
    case Change::DestroyCollider:
        return "DestroyCollider";
    case Change::DestroyObject:
        return "DestroyObject";
    case Change::Hide:
        return "Hide";
    }
    return "";
}

using HookCase = std::tuple<const char*, Change>;

// The partner (Ball) carries three logs: First (the one changed), Second (left alone) and Late (disabled
// until a change enables it). The meddler sits on the other party, whose collider joined first and so hears
// each call first.
class ChangesInsideContactHooks : public PhysicsTest, public ::testing::WithParamInterface<HookCase> {
  protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        const std::string hook = std::get<0>(GetParam());
        const bool trigger = hook.rfind("trigger", 0) == 0;
        const std::string logs =
            R"({"type": "ContactLog"}, {"type": "ContactLog"}, {"type": "ContactLog", "enabled": false})";
        if (trigger)
            // A ball carried through a fixed zone at 5 m/s.
            load(R"({"name": "Other", "components": [{"type": "BoxCollider", "fields": {"size": [2, 2, 2],
                "isTrigger": true}}, {"type": "ContactMeddler"}]},
              {"name": "Ball", "position": [-3, 0, 0], "components": [{"type": "SphereCollider",
                "fields": {"radius": 0.25}}, {"type": "RigidBody", "fields": {"useGravity": false,
                "velocity": [5, 0, 0]}}, )" +
                 logs + "]}");
        else
            // A ball dropped on the ground; thrown up again after resting.
            load(R"({"name": "Other", "components": [{"type": "BoxCollider", "fields": {"size": [10, 1, 10]}},
                {"type": "ContactMeddler"}]},
              {"name": "Ball", "position": [0, 2, 0], "components": [{"type": "SphereCollider"},
                {"type": "RigidBody"}, )" +
                 logs + "]}");
        ball_ = &object("/Ball");
        logs_ = ball_->getComponents<ContactLog>();
        meddler_ = &component<ContactMeddler>("/Other");
        meddler_->hook = hook;
        meddler_->change = [this] {
            meddleStep_ = logs_[1]->steps;
            switch (std::get<1>(GetParam())) {
            case Change::DisableLog:
                logs_[0]->setEnabled(false);
                break;
            case Change::DestroyLog:
                engine().destroy(*logs_[0]);
                break;
            case Change::EnableLog:
                logs_[2]->setEnabled(true);
                break;
            case Change::DisableCollider:
                ball_->getComponent<platform::Collider>()->setEnabled(false);
                break;
            case Change::DestroyCollider:
                engine().destroy(*ball_->getComponent<platform::Collider>());
                break;
            case Change::DestroyObject:
                engine().destroy(*ball_);
                break;
            case Change::Hide:
                ball_->setActive(false);
                break;
            }
        };
    }

    // Steps until the meddler has acted, then a few more, throwing the resting ball up when an exit is
    // wanted.
    void play() {
        const std::string hook = std::get<0>(GetParam());
        for (int i = 0; i < 200 && meddler_->calls == 0; ++i) {
            if (hook == "collisionExit" && i == 100)
                ball_->getComponent<platform::RigidBody>()->addImpulse({0, 8, 0});
            steps(1);
        }
        ASSERT_GT(meddler_->calls, 0) << "the hook was never called";
        steps(10);
    }

    platform::SceneObject* ball_ = nullptr;
    std::vector<ContactLog*> logs_;
    ContactMeddler* meddler_ = nullptr;
    int meddleStep_ = -1;
};

TEST_P(ChangesInsideContactHooks, ReachEveryoneElseAndNothingDestroyed) {
    const std::string hook = std::get<0>(GetParam());
    const Change change = std::get<1>(GetParam());
    play();
    if (HasFatalFailure()) return;

    if (change == Change::DestroyObject) {
        EXPECT_EQ(engine().findPath("/Ball"), nullptr);
        return; // every log went with it; the sanitizers watch for calls on them
    }
    auto heardThen = [&](const ContactLog& log) {
        const auto steps = log.stepsOf(hook);
        return std::count(steps.begin(), steps.end(), meddleStep_);
    };
    // A hidden object's components hear nothing more; otherwise the untouched log heard the call going round.
    EXPECT_EQ(heardThen(*logs_[1]), change == Change::Hide ? 0 : 1);
    if (change == Change::DestroyLog) {
        EXPECT_EQ(ball_->getComponents<ContactLog>().size(), 2u); // gone at the end of its frame
        return;
    }
    switch (change) {
    case Change::DisableLog: // disabled before its turn
    case Change::Hide:
        EXPECT_EQ(heardThen(*logs_[0]), 0);
        break;
    case Change::EnableLog:
        EXPECT_GE(logs_[2]->count(hook), 1);
        [[fallthrough]];
    default:
        EXPECT_EQ(heardThen(*logs_[0]), 1);
    }
}

std::string caseName(const ::testing::TestParamInfo<HookCase>& info) {
    return std::string(std::get<0>(info.param)) + "_" + nameOf(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(All, ChangesInsideContactHooks,
                         ::testing::Combine(::testing::Values("triggerEntry", "triggerStay", "triggerExit",
                                                              "collisionEntry", "collisionExit"),
                                            ::testing::Values(Change::DisableLog, Change::DestroyLog,
                                                              Change::EnableLog, Change::DisableCollider,
                                                              Change::DestroyCollider, Change::DestroyObject,
                                                              Change::Hide)),
                         caseName);

} // namespace
