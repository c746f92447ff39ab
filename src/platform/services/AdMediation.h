#pragma once
// Stand-in for the ad-mediation service. It never shows anything itself: it tracks what a real
// service would have loaded and on screen, records every request in the event log, and lets the
// console end a shown ad. Notifications are queued and handed out from update(), so game code never
// runs inside its own show call.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

class EventLog;

// Present: loads become ready 0.5 s after they are asked. Absent: there is no service.
// Empty: the service is there but never has an ad to give.
// Desktop: what a desktop window plays with: only rewarded videos become ready (0.5 s after a load),
// interstitials never do, so nothing covers play uninvited; the banner shows as a thin strip.
enum class AdAvailability { Present, Absent, Empty, Desktop };

// Reads the value of --ads: "present", "absent", "empty" or "desktop".
std::optional<AdAvailability> parseAdAvailability(std::string_view text);

enum class AdKind { Interstitial, Rewarded };

struct ShownAd {
    AdKind kind;
    int placement;
};

struct AdHandlerRegistry;

// Keeps one notification handler registered for as long as it lives. It only refers to the
// handlers weakly, so it may outlive the AdMediation that made it.
class AdSubscription {
  public:
    AdSubscription() = default;
    AdSubscription(AdSubscription&& other) noexcept;
    AdSubscription& operator=(AdSubscription&& other) noexcept;
    AdSubscription(const AdSubscription&) = delete;
    AdSubscription& operator=(const AdSubscription&) = delete;
    ~AdSubscription();

    // Unregisters the handler now; safe to call more than once.
    void reset();

  private:
    friend class AdMediation;
    AdSubscription(std::weak_ptr<AdHandlerRegistry> registry, std::uint64_t id);

    std::weak_ptr<AdHandlerRegistry> registry_;
    std::uint64_t id_ = 0;
};

class AdMediation {
  public:
    AdMediation(EventLog& events, AdAvailability availability);
    ~AdMediation();
    AdMediation(const AdMediation&) = delete;
    AdMediation& operator=(const AdMediation&) = delete;

    bool present() const;

    // A loaded ad serves every placement; showing it uses it up.
    void loadInterstitial();
    bool isInterstitialReady(int placement) const;
    void showInterstitial(int placement);

    void loadRewarded();
    bool isRewardedReady(int placement) const;
    void showRewarded(int placement);

    // View ids start at 1; without a service the answer is 0 and nothing is ever shown for it.
    int createBannerView();
    void showBanner(int view, int placement);
    void hideBanner(int view);
    bool bannerShown() const;
    // Placement of the banner on screen, -1 when none is.
    int bannerPlacement() const;

    // The interstitial or rewarded video on screen, if any.
    bool showing() const;
    std::optional<ShownAd> shownAd() const;
    // Watched to the end: a rewarded video completes. False when nothing is showing.
    bool finishShown();
    // Closed early: no reward. False when nothing is showing.
    bool closeShown();

    [[nodiscard]] AdSubscription onInterstitialShown(std::function<void(int placement)> handler);
    [[nodiscard]] AdSubscription onInterstitialFailed(std::function<void(int placement)> handler);
    [[nodiscard]] AdSubscription onRewardedCompleted(std::function<void()> handler);
    [[nodiscard]] AdSubscription onRewardedFailed(std::function<void()> handler);
    // A rewarded video left the screen, watched to the end (after its completion notice) or closed early.
    [[nodiscard]] AdSubscription onRewardedClosed(std::function<void()> handler);

    // Once per frame with real seconds since start: finishes loads, then delivers notifications.
    void update(double realTime);

  private:
    enum Notice {
        InterstitialShown,
        InterstitialFailed,
        RewardedCompleted,
        RewardedFailed,
        RewardedClosed,
        NoticeCount
    };

    struct Load {
        std::optional<double> askedAt; // set while loading
        bool ready = false;
    };

    struct Queued {
        Notice notice;
        int placement;
    };

    void load(Load& slot, const char* op);
    void show(Load& slot, AdKind kind, int placement);
    AdSubscription subscribe(Notice notice, std::function<void(int)> handler);

    EventLog& events_;
    const AdAvailability availability_;
    // One list per notice; subscriptions hold weak references to these.
    std::vector<std::shared_ptr<AdHandlerRegistry>> handlers_;
    Load interstitial_;
    Load rewarded_;
    std::optional<ShownAd> shown_;
    std::vector<Queued> queued_;
    double now_ = 0.0;
    int nextBannerView_ = 1;
    std::optional<int> bannerView_;
    int bannerPlacement_ = -1;
};

} // namespace platform
