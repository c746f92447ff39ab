// How the engine holds its services: the application's registrations take their place by order among the
// self-registered ones, a lookup finds what is there now (even after services come and go), and a service
// that every run needs but nobody registered is a clear error rather than a null reference.
#include "EngineFixture.h"

#include "platform/input/InputSystem.h"
#include "platform/services/AdMediation.h"
#include "platform/services/Analytics.h"
#include "platform/services/Device.h"
#include "platform/store/PreferencesStore.h"

#include <string>
#include <vector>

namespace {

// Points at a list only while a test wants to see the order of creation. It is null otherwise, and
// Probe then records nothing.
std::vector<std::string>* createdOrder = nullptr;

struct Probe : platform::EngineService {
    explicit Probe(std::string name) : name(std::move(name)) {
        // The member is meant here, since the parameter of the same name has already been moved
        // from.
        if (createdOrder) createdOrder->push_back(this->name);
    }
    std::string name;
    bool quit = false;
    bool quitAsked() const override { return quit; }
};

// A type that nothing else registers, so a lookup for it begins with no result.
struct OtherProbe : platform::EngineService {};

class ServiceRegistryTest : public testing_support::EngineTest {
  protected:
    // Cleared after each test, because the list it pointed at is a local of the test and a later
    // Probe must not write to it.
    void TearDown() override {
        EngineTest::TearDown();
        createdOrder = nullptr;
    }
    // Sets the two folders and no application services. An engine made from these options has only
    // the self-registered services, unlike one made by start.
    platform::EngineOptions bareOptions() {
        platform::EngineOptions options;
        options.contentDir = content_.path();
        options.dataDir = data_.path();
        return options;
    }
    // The name is captured by value, because the factory runs later, when the engine is built, and
    // the argument is gone by then.
    static platform::ServiceRegistration probe(int order, std::string name) {
        return {order, [name](platform::Engine&) { return std::make_unique<Probe>(name); }};
    }
};

TEST_F(ServiceRegistryTest, ApplicationServicesTakeTheirPlaceByOrder) {
    std::vector<std::string> order;
    createdOrder = &order;
    platform::EngineOptions options = bareOptions();
    // Both flags start at the opposite of what is expected, so a factory that never ran would fail
    // the test.
    bool inputBefore = true, inputAfter = false;
    // The factories run inside the Engine constructor, so capturing the locals by reference holds.
    // Each asks the half-built engine whether input is there at that moment.
    options.services.push_back({4, [&](platform::Engine& e) {
                                    inputBefore = e.service<platform::InputSystem>() != nullptr;
                                    return std::make_unique<Probe>("before input");
                                }});
    // These two share the order 1000, and the result shows that equal orders keep the sequence in
    // which they were pushed.
    options.services.push_back(probe(1000, "last"));
    options.services.push_back(probe(1000, "after last"));
    options.services.push_back({6, [&](platform::Engine& e) {
                                    inputAfter = e.service<platform::InputSystem>() != nullptr;
                                    return std::make_unique<Probe>("after input");
                                }});
    engine_ = std::make_unique<platform::Engine>(std::move(options));
    EXPECT_EQ(order, (std::vector<std::string>{"before input", "after input", "last", "after last"}));
    EXPECT_FALSE(inputBefore) << "input (order 5) comes after 4";
    EXPECT_TRUE(inputAfter) << "and before 6";
    EXPECT_EQ(engine_->service<Probe>()->name, "before input") << "the first of a type is the one found";
}

TEST_F(ServiceRegistryTest, LookupsFollowServicesAddedLater) {
    engine_ = std::make_unique<platform::Engine>(bareOptions());
    EXPECT_EQ(engine_->service<OtherProbe>(), nullptr);
    EXPECT_EQ(engine_->service<OtherProbe>(), nullptr) << "asked twice, still nothing";
    // Added after two lookups that found nothing. Comparing addresses shows that both service and
    // require give this very object.
    auto& added = engine_->addService(std::make_unique<OtherProbe>());
    EXPECT_EQ(engine_->service<OtherProbe>(), &added) << "a remembered 'none' does not hide a new service";
    EXPECT_EQ(&engine_->require<OtherProbe>(), &added);
    // A base type finds the service too, and is remembered apart from the derived one.
    EXPECT_NE(engine_->service<platform::EngineService>(), nullptr);
}

TEST_F(ServiceRegistryTest, AMissingRequiredServiceIsAnErrorNamingItsType) {
    engine_ = std::make_unique<platform::Engine>(bareOptions());
    // The error is caught by hand because its text has to name the missing type; FAIL ends the
    // test if nothing is thrown.
    try {
        engine_->require<platform::PreferencesStore>();
        FAIL() << "no store was registered";
    } catch (const std::logic_error& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("PreferencesStore"));
    }
}

TEST_F(ServiceRegistryTest, TheStandardServicesAreThereAndQuitReachesTheEngine) {
    start();
    EXPECT_NE(engine_->service<platform::PreferencesStore>(), nullptr);
    EXPECT_NE(engine_->service<platform::Analytics>(), nullptr);
    EXPECT_NE(engine_->service<platform::AdMediation>(), nullptr);
    EXPECT_FALSE(engine_->quitRequested());
    // No frame runs between the call and the check, so the engine must report the request straight
    // away.
    engine_->require<platform::Device>().quit();
    EXPECT_TRUE(engine_->quitRequested());
}

TEST_F(ServiceRegistryTest, AdsBecomeReadyAsFramesPass) {
    start();
    engine_->loadSceneNow("Empty");
    auto& ads = engine_->require<platform::AdMediation>();
    ads.loadInterstitial();
    // At 1/60 s a frame, 20 frames are about 0.33 s and 40 about 0.67 s, and the ad has to become
    // ready between the two. Changing the frame length or the loading delay means changing these
    // counts.
    frames(20); // a third of a second
    EXPECT_FALSE(ads.isInterstitialReady(1));
    frames(20);
    EXPECT_TRUE(ads.isInterstitialReady(1)) << "the engine's frames move the ad stand-in's clock on";
}

TEST_F(ServiceRegistryTest, AFailingServiceLeavesNoEngineBehind) {
    platform::EngineOptions options = bareOptions();
    // Order 1 makes it fail early, while the constructor is still creating services. The return
    // type is spelled out because the body only throws and gives nothing to deduce it from.
    options.services.push_back({1, [](platform::Engine&) -> std::unique_ptr<platform::EngineService> {
                                    throw std::runtime_error("no");
                                }});
    EXPECT_THROW(platform::Engine{std::move(options)}, std::runtime_error);
    // The exception leaves the constructor, so no engine object exists and running must not report
    // one. Starting another shows that the failed attempt left nothing in its way.
    EXPECT_FALSE(platform::Engine::running());
    start(); // and the next one starts
    EXPECT_TRUE(platform::Engine::running());
}

} // namespace
