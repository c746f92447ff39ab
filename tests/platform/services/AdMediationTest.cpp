/*
 * Drives an ad service by hand: the tests pass the time to `update`, ask for ads or show them, and
 * check readiness, the ad on screen and the notices received. A load becomes ready only once
 * `update` has moved the clock half a second past the ask, and notices wait for an `update` after
 * the event that caused them. Requests are also written to an event log that the test supplies and
 * compares with expected records. Notices reach a handler only while its subscription token is
 * held, so the tests keep tokens in named variables.
 */
#include "platform/services/AdMediation.h"
#include "platform/core/EventLog.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace platform {
namespace {

using json = nlohmann::ordered_json;

// The log is compared as ordered JSON, where the sequence of the keys counts, so the keys here
// must stand in the same order as in the records the service writes.
json adEvent(const char* op) {
    return {{"kind", "ad"}, {"op", op}};
}
// For the requests that name a placement. A load, or the hiding of a banner, is expected without
// that key, and a record with an extra key would not compare equal.
json adEvent(const char* op, int placement) {
    return {{"kind", "ad"}, {"op", op}, {"placement", placement}};
}

// GoogleTest builds a new fixture for each test, so `events` starts fresh. The services are made
// in the test bodies and are gone before this log is destroyed.
class AdMediationTest : public ::testing::Test {
  protected:
    // Loads both kinds of ad and lets the half second pass.
    static void loadBoth(AdMediation& ads, double now = 0.0) {
        // The clock must be set before the asks, because readiness is counted from the time of the
        // last `update`. With `now` at 0 the loads are due at 0.5, which the second `update`
        // reaches exactly.
        ads.update(now);
        ads.loadInterstitial();
        ads.loadRewarded();
        ads.update(now + 0.5);
    }

    EventLog events;
};

TEST(ParseAdAvailability, ReadsTheFourCommandLineValuesOnly) {
    EXPECT_EQ(parseAdAvailability("desktop"), AdAvailability::Desktop);
    EXPECT_EQ(parseAdAvailability("present"), AdAvailability::Present);
    EXPECT_EQ(parseAdAvailability("absent"), AdAvailability::Absent);
    EXPECT_EQ(parseAdAvailability("empty"), AdAvailability::Empty);
    // The match has to be exact: a capital letter, a trailing space or an empty word gives no
    // value instead of a nearby one.
    for (const char* bad : {"", "Present", "yes", "present "})
        EXPECT_EQ(parseAdAvailability(bad), std::nullopt) << bad;
}

TEST_F(AdMediationTest, LoadsAreReadyHalfASecondAfterTheAskAsEachServiceGivesThem) {
    struct Case {
        AdAvailability availability;
        bool interstitials;
        bool rewarded;
    };
    // A desktop window's stand-in has rewarded videos only: nothing covers play uninvited.
    for (const Case c : {Case{AdAvailability::Present, true, true}, Case{AdAvailability::Empty, false, false},
                         Case{AdAvailability::Desktop, false, true}}) {
        // The cases share one test body, so the enum's number is added to a failure message to
        // tell which one broke.
        SCOPED_TRACE(static_cast<int>(c.availability));
        AdMediation ads(events, c.availability);
        // Starting at 1.0 rather than 0 shows that the wait runs from the ask: the ads are due at
        // 1.5, so 1.49 is still too early and 1.5 itself is enough.
        ads.update(1.0);
        ads.loadInterstitial();
        ads.loadRewarded();
        ads.update(1.49);
        EXPECT_FALSE(ads.isInterstitialReady(0));
        EXPECT_FALSE(ads.isRewardedReady(0));
        ads.update(1.5);
        EXPECT_EQ(ads.isInterstitialReady(0), c.interstitials);
        EXPECT_EQ(ads.isRewardedReady(0), c.rewarded);
        // A long wait changes nothing: a loaded ad does not expire, and a service with no ad to
        // give does not find one later.
        ads.update(100.0);
        EXPECT_EQ(ads.isInterstitialReady(0), c.interstitials);
        // Being present is separate from having ads: it holds even for `Empty`, whose loads never
        // become ready.
        EXPECT_TRUE(ads.present());
    }
}

TEST_F(AdMediationTest, DesktopStandInShowsItsBannerAndARewardedVideoButNoInterstitial) {
    AdMediation ads(events, AdAvailability::Desktop);
    loadBoth(ads);
    // No interstitial was loaded for the desktop, so this show fails and leaves the screen free.
    // Otherwise the rewarded video below would be refused, since one ad cannot cover another.
    ads.showInterstitial(6);
    EXPECT_FALSE(ads.showing());
    ads.showBanner(ads.createBannerView(), 1);
    EXPECT_TRUE(ads.bannerShown());
    ads.showRewarded(0);
    ASSERT_TRUE(ads.shownAd());
    EXPECT_EQ(ads.shownAd()->kind, AdKind::Rewarded);
}

TEST_F(AdMediationTest, LoadIsReadyAfterThirtyHeadlessFrames) {
    AdMediation ads(events, AdAvailability::Present);
    double now = 0.0;
    ads.update(now);
    ads.loadRewarded();
    // 29 frames come to about 0.483 s, just short of the half second. The thirtieth brings the
    // total to 0.5, but adding 1/60 repeatedly rounds, so readiness must not depend on the last
    // bits of the sum.
    for (int frame = 0; frame < 29; ++frame)
        ads.update(now += 1.0 / 60.0);
    EXPECT_FALSE(ads.isRewardedReady(0));
    ads.update(now += 1.0 / 60.0);
    EXPECT_TRUE(ads.isRewardedReady(0));
}

TEST_F(AdMediationTest, AbsentServiceDoesNothingAndRecordsNothing) {
    AdMediation ads(events, AdAvailability::Absent);
    int notices = 0;
    // The four tokens are kept to the end of the test. If they were dropped here the handlers
    // would be unregistered, and a count of zero would prove nothing.
    const auto a = ads.onInterstitialShown([&](int) { ++notices; });
    const auto b = ads.onInterstitialFailed([&](int) { ++notices; });
    const auto c = ads.onRewardedCompleted([&] { ++notices; });
    const auto d = ads.onRewardedFailed([&] { ++notices; });

    loadBoth(ads);
    EXPECT_FALSE(ads.isInterstitialReady(0));
    EXPECT_FALSE(ads.isRewardedReady(0));
    ads.showInterstitial(1);
    ads.showRewarded(2);
    const int view = ads.createBannerView();
    ads.showBanner(view, 1);
    ads.hideBanner(view);
    // With the other kinds of service a failed show is announced in the following `update`, so
    // this call gives a wrongly queued notice its chance to arrive before the count is checked.
    ads.update(2.0);

    EXPECT_FALSE(ads.present());
    EXPECT_FALSE(ads.showing());
    EXPECT_FALSE(ads.bannerShown());
    EXPECT_EQ(notices, 0);
    // Even the requests themselves leave no record here, unlike `Empty`, which logs what was asked
    // although it shows nothing.
    EXPECT_TRUE(events.pending().empty()) << json(events.pending()).dump();
}

TEST_F(AdMediationTest, ShowingUsesUpTheLoadedAdForEveryPlacement) {
    AdMediation ads(events, AdAvailability::Present);
    loadBoth(ads);
    // Readiness belongs to the kind of ad and not to the placement: one load answers for 0 and 7
    // alike, and showing it at 5 uses it up.
    EXPECT_TRUE(ads.isInterstitialReady(0));
    EXPECT_TRUE(ads.isInterstitialReady(7));

    ads.showInterstitial(5);
    EXPECT_FALSE(ads.isInterstitialReady(5));
    EXPECT_TRUE(ads.isRewardedReady(5)) << "the other kind stays loaded";
    ASSERT_TRUE(ads.showing());
    EXPECT_EQ(ads.shownAd()->kind, AdKind::Interstitial);
    EXPECT_EQ(ads.shownAd()->placement, 5);
    // The interstitial has to be closed first, because a show made while another ad is up fails.
    EXPECT_TRUE(ads.closeShown());

    ads.showRewarded(2);
    EXPECT_FALSE(ads.isRewardedReady(2));
    EXPECT_EQ(ads.shownAd()->kind, AdKind::Rewarded);
    EXPECT_EQ(ads.shownAd()->placement, 2);

    // The log holds the four requests in the order they were made. Asking about readiness and
    // closing the ad add nothing to it.
    EXPECT_EQ(events.pending(),
              (std::vector<json>{adEvent("loadInterstitial"), adEvent("loadRewarded"),
                                 adEvent("showInterstitial", 5), adEvent("showRewarded", 2)}));
}

TEST_F(AdMediationTest, ShowWithoutALoadedAdFailsInTheNextUpdate) {
    // Two ways to have no ad: with `Present` the interstitial is still loading, with `Empty` it
    // will never come. Both must end in the same failures and the same log.
    for (const AdAvailability availability : {AdAvailability::Present, AdAvailability::Empty}) {
        EventLog log;
        AdMediation ads(log, availability);
        std::vector<int> failedPlacements;
        int rewardedFailures = 0;
        const auto a =
            ads.onInterstitialFailed([&](int placement) { failedPlacements.push_back(placement); });
        const auto b = ads.onRewardedFailed([&] { ++rewardedFailures; });

        ads.update(0.0);
        ads.loadInterstitial();
        ads.showInterstitial(3); // asked, but not ready yet
        ads.showRewarded(4);
        // The failures are already settled, but handlers are not called from inside the show call;
        // they wait for the next `update`.
        EXPECT_TRUE(failedPlacements.empty());
        EXPECT_EQ(rewardedFailures, 0);
        EXPECT_FALSE(ads.showing());

        // At 0.1 the load asked for at 0 is still not due, so the failed show is reported without
        // waiting for the ad to become ready.
        ads.update(0.1);
        // The braces make a list with the single element 3, not a list of three zeros.
        EXPECT_EQ(failedPlacements, std::vector<int>{3});
        EXPECT_EQ(rewardedFailures, 1);
        // A show that fails is still logged, because the record stands for the request and not for
        // its outcome.
        EXPECT_EQ(log.pending(),
                  (std::vector<json>{adEvent("loadInterstitial"), adEvent("showInterstitial", 3),
                                     adEvent("showRewarded", 4)}));
    }
}

TEST_F(AdMediationTest, SecondAdCannotBeShownOverTheFirst) {
    AdMediation ads(events, AdAvailability::Present);
    int rewardedFailures = 0;
    const auto failed = ads.onRewardedFailed([&] { ++rewardedFailures; });
    loadBoth(ads);
    ads.showInterstitial(1);
    // The rewarded video is loaded and ready, so the only reason for this show to fail is the
    // interstitial already on screen.
    ads.showRewarded(2);
    ads.update(1.0);
    EXPECT_EQ(rewardedFailures, 1);
    EXPECT_EQ(ads.shownAd()->kind, AdKind::Interstitial);
    EXPECT_TRUE(ads.isRewardedReady(2)) << "a failed show keeps the loaded ad";
}

TEST_F(AdMediationTest, InterstitialShownArrivesOnceAndOnlyFromUpdate) {
    AdMediation ads(events, AdAvailability::Present);
    std::vector<int> shown;
    const auto subscription = ads.onInterstitialShown([&](int placement) { shown.push_back(placement); });
    loadBoth(ads);
    ads.showInterstitial(5);
    EXPECT_TRUE(shown.empty());
    // Ending the ad does not deliver the notice either; only `update` does. The second `update`
    // below then shows that it is not sent again.
    ads.finishShown();
    EXPECT_TRUE(shown.empty());
    ads.update(1.0);
    ads.update(1.1);
    EXPECT_EQ(shown, std::vector<int>{5});
}

TEST_F(AdMediationTest, OnlyAWatchedRewardedVideoCompletes) {
    struct Case {
        AdKind kind;
        bool watched;
        int completions;
    };
    // Completion needs both a rewarded video and a full watch. The third case finishes an
    // interstitial, which must not count as a reward.
    for (const Case c : {Case{AdKind::Rewarded, true, 1}, Case{AdKind::Rewarded, false, 0},
                         Case{AdKind::Interstitial, true, 0}}) {
        AdMediation ads(events, AdAvailability::Present);
        int completions = 0;
        const auto subscription = ads.onRewardedCompleted([&] { ++completions; });
        loadBoth(ads);
        if (c.kind == AdKind::Rewarded)
            ads.showRewarded(1);
        else
            ads.showInterstitial(1);
        // `finishShown` stands for an ad watched to its end and `closeShown` for one left early.
        // Both return true here because an ad was on screen to be ended.
        EXPECT_TRUE(c.watched ? ads.finishShown() : ads.closeShown());
        EXPECT_FALSE(ads.showing());
        EXPECT_EQ(completions, 0) << "nothing is delivered before update";
        ads.update(1.0);
        EXPECT_EQ(completions, c.completions) << "watched " << c.watched;
    }
}

TEST_F(AdMediationTest, EndingWithNothingShowingIsReported) {
    AdMediation ads(events, AdAvailability::Present);
    // The result tells whether there was an ad to end. After the first successful finish nothing
    // is showing, so a second finish returns false and cannot earn another reward.
    EXPECT_FALSE(ads.finishShown());
    EXPECT_FALSE(ads.closeShown());
    loadBoth(ads);
    ads.showRewarded(1);
    EXPECT_TRUE(ads.finishShown());
    EXPECT_FALSE(ads.finishShown());
}

TEST_F(AdMediationTest, RewardedCompletionReachesEveryHandlerOnce) {
    AdMediation ads(events, AdAvailability::Present);
    int first = 0;
    int second = 0;
    const auto a = ads.onRewardedCompleted([&] { ++first; });
    const auto b = ads.onRewardedCompleted([&] { ++second; });
    loadBoth(ads);
    ads.showRewarded(3);
    ads.finishShown();
    ads.update(1.0);
    // The repeated `update` would raise the counts to 2 if a delivered completion stayed in the
    // queue.
    ads.update(1.1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(AdMediationTest, ReleasedSubscriptionStopsReceiving) {
    AdMediation ads(events, AdAvailability::Present);
    int calls = 0;
    AdSubscription kept;
    {
        // Neither moved-from token may unregister the handler when it dies.
        AdSubscription original = ads.onInterstitialFailed([&](int) { ++calls; });
        AdSubscription middle(std::move(original));
        kept = std::move(middle);
    }
    // Nothing has been loaded, so a show is a quick way to cause one failure notice per `update`.
    // The count of 1 proves that the handler survived two moves and was not registered twice.
    ads.showInterstitial(1);
    ads.update(0.0);
    EXPECT_EQ(calls, 1);

    kept.reset();
    ads.showInterstitial(1);
    ads.update(0.1);
    EXPECT_EQ(calls, 1);

    {
        // This token is dropped at the closing brace, which must unregister the handler just as
        // `reset` does.
        const auto scoped = ads.onInterstitialFailed([&](int) { ++calls; });
    }
    ads.showInterstitial(1);
    ads.update(0.2);
    EXPECT_EQ(calls, 1);
}

TEST_F(AdMediationTest, HandlersMayChangeSubscriptionsWhileBeingNotified) {
    AdMediation ads(events, AdAvailability::Present);
    int first = 0;
    int second = 0;
    int added = 0;
    // The tokens are declared before the handlers because the first handler captures them by
    // reference. They are also destroyed before the counters and the service.
    AdSubscription firstToken;
    AdSubscription secondToken;
    AdSubscription addedToken;
    firstToken = ads.onInterstitialFailed([&](int) {
        // Dropping our own token would free this running lambda unless delivery keeps it alive; the
        // captures are used after it on purpose.
        firstToken.reset();
        // The second handler is registered but its turn has not come, so dropping its token now
        // must keep it from being called in this same delivery.
        secondToken.reset();
        addedToken = ads.onInterstitialFailed([&](int) { ++added; });
        ++first;
    });
    secondToken = ads.onInterstitialFailed([&](int) { ++second; });

    ads.showInterstitial(1);
    ads.update(0.0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0) << "unregistered before its turn";
    EXPECT_EQ(added, 0) << "registered during this delivery";

    // In the second round the first two handlers are gone and only the one added during the first
    // delivery is left, so `added` goes to 1 and the others keep their counts.
    ads.showInterstitial(1);
    ads.update(0.1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(added, 1);
}

TEST_F(AdMediationTest, SubscriptionMayOutliveTheService) {
    // Held by pointer so that the service can be destroyed while tokens still exist; as a local
    // declared first it would outlive them.
    auto ads = std::make_unique<AdMediation>(events, AdAvailability::Present);
    int dropped = 0;
    int kept = 0;
    AdSubscription subscription = ads->onRewardedCompleted([&] { ++dropped; });
    AdSubscription moved = ads->onRewardedCompleted([&] { ++kept; });
    subscription.reset();
    AdSubscription target;
    target = std::move(moved); // the handler follows its subscription
    loadBoth(*ads);
    ads->showRewarded(0);
    ASSERT_TRUE(ads->finishShown());
    ads->update(1.0); // notifications arrive on the main loop
    EXPECT_EQ(dropped, 0) << "a reset subscription hears nothing";
    EXPECT_EQ(kept, 1) << "a moved subscription still hears the completion";

    // The service goes first: ending or moving its subscriptions afterwards does nothing, and harms nothing.
    ads.reset();
    // The token still holds a registration with a service that is gone, so moving it and resetting
    // it must not reach into that service. The second `reset` checks that an emptied token accepts
    // another one.
    AdSubscription last = std::move(target);
    last.reset();
    last.reset();
    EXPECT_EQ(kept, 1);
}

TEST_F(AdMediationTest, BannerShowsAndHidesAndRecordsBoth) {
    AdMediation ads(events, AdAvailability::Present);
    const int view = ads.createBannerView();
    const int other = ads.createBannerView();
    EXPECT_NE(view, other);
    EXPECT_FALSE(ads.bannerShown());

    ads.showBanner(view, 1);
    EXPECT_TRUE(ads.bannerShown());
    EXPECT_EQ(ads.bannerPlacement(), 1);
    // Only the view being shown can take the banner down. The call is logged all the same, which
    // is why two `hideBanner` records are expected below.
    ads.hideBanner(other);
    EXPECT_TRUE(ads.bannerShown()) << "hiding another view leaves this one up";
    ads.hideBanner(view);
    EXPECT_FALSE(ads.bannerShown());
    // -1 stands for no banner on screen, so it must not be used as a placement.
    EXPECT_EQ(ads.bannerPlacement(), -1);

    // Creating the two views leaves no record, and the hide records do not say which view or
    // placement was meant.
    EXPECT_EQ(events.pending(),
              (std::vector<json>{adEvent("showBanner", 1), adEvent("hideBanner"), adEvent("hideBanner")}));
}

TEST_F(AdMediationTest, EmptyServiceRecordsBannerButShowsNone) {
    AdMediation ads(events, AdAvailability::Empty);
    // The request is logged with its placement, but `bannerShown` stays false because this service
    // has nothing to put in the strip.
    ads.showBanner(ads.createBannerView(), 2);
    EXPECT_FALSE(ads.bannerShown());
    EXPECT_EQ(events.pending(), std::vector<json>{adEvent("showBanner", 2)});
}

} // namespace
} // namespace platform
