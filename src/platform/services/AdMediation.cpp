/*
 * Simulates an ad service as a small state machine driven by the frame clock. A load request
 * stamps its slot with the time, update() turns the slot ready once the delay has passed, and a
 * show uses it up and occupies the single full-screen place until finishShown() or closeShown()
 * frees it. Outcomes go into one queue, which update() delivers in order to the handlers
 * registered for each notice. Nothing advances or is delivered unless update() keeps being called.
 */
#include "platform/services/AdMediation.h"
#include "platform/core/EventLog.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {

constexpr double loadSeconds = 0.5;
// Headless real time is summed in 1/60 s steps, so 30 frames can land a hair under 0.5.
constexpr double timeSlack = 1e-9;

// Each inner pair starts with a string, so the JSON library builds an object from the list and not
// an array.
nlohmann::json adEvent(const char* op) {
    return {{"kind", "ad"}, {"op", op}};
}

nlohmann::json adEvent(const char* op, int placement) {
    return {{"kind", "ad"}, {"op", op}, {"placement", placement}};
}

} // namespace

// The handlers of one notice, in the order they subscribed, which is also the order they are
// called in. Ids start at 1 and are not reused, so the 0 held by an empty AdSubscription matches
// no entry.
struct AdHandlerRegistry {
    struct Entry {
        std::uint64_t id;
        // Shared so a handler that unregisters itself is not destroyed while it runs.
        std::shared_ptr<const std::function<void(int)>> call;
    };

    // Lets update() find out whether a handler in its copied list is still registered.
    bool contains(std::uint64_t id) const {
        return std::any_of(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
    }
    // An id that is not there is ignored.
    void remove(std::uint64_t id) {
        std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
    }

    std::vector<Entry> entries;
    std::uint64_t nextId = 1;
};

// Matching is exact, including case; other text gives nullopt and leaves the caller to decide.
std::optional<AdAvailability> parseAdAvailability(std::string_view text) {
    if (text == "present") return AdAvailability::Present;
    if (text == "absent") return AdAvailability::Absent;
    if (text == "empty") return AdAvailability::Empty;
    if (text == "desktop") return AdAvailability::Desktop;
    return std::nullopt;
}

// --- AdSubscription ---

AdSubscription::AdSubscription(std::weak_ptr<AdHandlerRegistry> registry, std::uint64_t id)
    : registry_(std::move(registry)), id_(id) {}

// The source is left with id 0 and no registry, so its destructor does not unregister the handler
// that has just moved here.
AdSubscription::AdSubscription(AdSubscription&& other) noexcept
    : registry_(std::move(other.registry_)), id_(std::exchange(other.id_, 0)) {}

AdSubscription& AdSubscription::operator=(AdSubscription&& other) noexcept {
    // Without this check, assigning a subscription to itself would unregister its own handler in
    // reset().
    if (this != &other) {
        // The handler held until now is unregistered before the new one is taken over; otherwise
        // it would stay registered with nothing left to remove it.
        reset();
        registry_ = std::move(other.registry_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

AdSubscription::~AdSubscription() {
    reset();
}

void AdSubscription::reset() {
    // lock() gives null once the AdMediation is gone or when this subscription is empty, and then
    // there is nothing to remove.
    if (const auto registry = registry_.lock()) registry->remove(id_);
    registry_.reset();
    id_ = 0;
}

// --- AdMediation ---

AdMediation::AdMediation(EventLog& events, AdAvailability availability)
    : events_(events), availability_(availability) {
    // Notice values index this vector directly, so NoticeCount must stay last in the enum.
    for (int i = 0; i < NoticeCount; ++i)
        handlers_.push_back(std::make_shared<AdHandlerRegistry>());
}

AdMediation::~AdMediation() = default;

bool AdMediation::present() const {
    return availability_ != AdAvailability::Absent;
}

// The request is logged even when the slot is already ready or loading. Its start time is that of
// the latest update(), not of the call: asked while now_ is 10.0, the ad is ready in the first
// update at about 10.5 or later. With Empty the slot stays in its loading state, since update()
// does not advance it.
void AdMediation::load(Load& slot, const char* op) {
    if (!present()) return;
    events_.record(adEvent(op));
    // Asking again while a load is on its way does not push it back.
    if (!slot.ready && !slot.askedAt) slot.askedAt = now_;
}

// Without a service the call does nothing at all, so no failure notice follows either. Otherwise
// the request is logged first, whether or not it succeeds.
void AdMediation::show(Load& slot, AdKind kind, int placement) {
    if (!present()) return;
    const bool interstitial = kind == AdKind::Interstitial;
    events_.record(adEvent(interstitial ? "showInterstitial" : "showRewarded", placement));
    // Only one full-screen ad fits on screen; a second one fails like an unloaded one.
    if (!slot.ready || shown_) {
        queued_.push_back({interstitial ? InterstitialFailed : RewardedFailed, placement});
        return;
    }
    // Reached only on success: a show refused because another ad is on screen keeps its loaded ad
    // for a later try.
    slot.ready = false;
    shown_ = ShownAd{kind, placement};
    // Rewarded videos have no notice for appearing; their handlers hear only of failure,
    // completion and closing.
    if (interstitial) queued_.push_back({InterstitialShown, placement});
}

void AdMediation::loadInterstitial() {
    load(interstitial_, "loadInterstitial");
}
bool AdMediation::isInterstitialReady(int /*placement*/) const {
    return interstitial_.ready;
}
void AdMediation::showInterstitial(int placement) {
    show(interstitial_, AdKind::Interstitial, placement);
}

void AdMediation::loadRewarded() {
    load(rewarded_, "loadRewarded");
}
bool AdMediation::isRewardedReady(int /*placement*/) const {
    return rewarded_.ready;
}
void AdMediation::showRewarded(int placement) {
    show(rewarded_, AdKind::Rewarded, placement);
}

int AdMediation::createBannerView() {
    return present() ? nextBannerView_++ : 0;
}

void AdMediation::showBanner(int view, int placement) {
    if (!present()) return;
    events_.record(adEvent("showBanner", placement));
    // Ids handed out so far run from 1 to nextBannerView_ - 1. The request is already in the event
    // log by now, even if the view turns out to be unknown.
    if (view <= 0 || view >= nextBannerView_) {
        log::warning("ads: showBanner on unknown banner view ", view);
        return;
    }
    // An empty service has nothing to fill the banner with.
    if (availability_ == AdAvailability::Empty) return;
    // There is one banner place, so showing a second view replaces the first.
    bannerView_ = view;
    bannerPlacement_ = placement;
}

void AdMediation::hideBanner(int view) {
    if (!present()) return;
    events_.record(adEvent("hideBanner"));
    // Only the view on screen can clear the banner: after view 2 has replaced view 1, hiding view
    // 1 changes nothing.
    if (bannerView_ == view) {
        bannerView_.reset();
        bannerPlacement_ = -1;
    }
}

bool AdMediation::bannerShown() const {
    return bannerView_.has_value();
}
int AdMediation::bannerPlacement() const {
    return bannerPlacement_;
}

bool AdMediation::showing() const {
    return shown_.has_value();
}
std::optional<ShownAd> AdMediation::shownAd() const {
    return shown_;
}

// Queues completion before closing, so a reward handler runs before the one told that the video
// has left. An interstitial ends without a notice.
bool AdMediation::finishShown() {
    if (!shown_) return false;
    if (shown_->kind == AdKind::Rewarded) {
        queued_.push_back({RewardedCompleted, shown_->placement});
        queued_.push_back({RewardedClosed, shown_->placement});
    }
    shown_.reset();
    return true;
}

bool AdMediation::closeShown() {
    if (!shown_) return false;
    if (shown_->kind == AdKind::Rewarded) queued_.push_back({RewardedClosed, shown_->placement});
    shown_.reset();
    return true;
}

// An empty handler gets an empty subscription, since calling an empty std::function throws. The
// caller must keep the result: dropping it unregisters the handler at once.
AdSubscription AdMediation::subscribe(Notice notice, std::function<void(int)> handler) {
    if (!handler) return {};
    AdHandlerRegistry& registry = *handlers_[notice];
    const std::uint64_t id = registry.nextId++;
    registry.entries.push_back({id, std::make_shared<const std::function<void(int)>>(std::move(handler))});
    return AdSubscription(handlers_[notice], id);
}

AdSubscription AdMediation::onInterstitialShown(std::function<void(int)> handler) {
    return subscribe(InterstitialShown, std::move(handler));
}

AdSubscription AdMediation::onInterstitialFailed(std::function<void(int)> handler) {
    return subscribe(InterstitialFailed, std::move(handler));
}

AdSubscription AdMediation::onRewardedCompleted(std::function<void()> handler) {
    // Tested here because the lambda below is never empty: it would pass the check in subscribe()
    // and throw only on delivery. The same holds for the two methods that follow.
    if (!handler) return {};
    return subscribe(RewardedCompleted, [handler = std::move(handler)](int) { handler(); });
}

AdSubscription AdMediation::onRewardedFailed(std::function<void()> handler) {
    if (!handler) return {};
    return subscribe(RewardedFailed, [handler = std::move(handler)](int) { handler(); });
}

AdSubscription AdMediation::onRewardedClosed(std::function<void()> handler) {
    if (!handler) return {};
    return subscribe(RewardedClosed, [handler = std::move(handler)](int) { handler(); });
}

void AdMediation::update(double realTime) {
    // Stored before delivery, so a load asked for by a handler below counts from this frame.
    now_ = realTime;
    // A desktop window keeps its interstitial loading for good: asked for, never ready.
    std::vector<Load*> loading;
    // Absent and Empty match neither line, leaving the list empty, so no slot becomes ready.
    if (availability_ == AdAvailability::Present) loading = {&interstitial_, &rewarded_};
    if (availability_ == AdAvailability::Desktop) loading = {&rewarded_};
    for (Load* slot : loading) {
        if (slot->askedAt && realTime - *slot->askedAt >= loadSeconds - timeSlack) {
            slot->askedAt.reset();
            slot->ready = true;
        }
    }

    // Notices raised by the handlers themselves wait for the next frame, so a handler that retries a
    // failed show cannot spin this loop forever.
    const std::vector<Queued> due = std::exchange(queued_, {});
    // The queue has already been emptied, so if a handler throws, the notices after it are lost.
    for (const Queued& queued : due) {
        const std::shared_ptr<AdHandlerRegistry> registry = handlers_[queued.notice];
        // Walk a copy: handlers may register or unregister others while we deliver. Ones added now
        // miss this notice; ones removed now are skipped.
        const std::vector<AdHandlerRegistry::Entry> targets = registry->entries;
        for (const AdHandlerRegistry::Entry& target : targets) {
            if (registry->contains(target.id)) (*target.call)(queued.placement);
        }
    }
}

} // namespace platform
