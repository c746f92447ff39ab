#pragma once
// Runs the timed sequences. Sleeping sequences sit in timer queues keyed by their wake-up time, so they
// cost nothing per frame; waits are checked once per frame, after the per-frame calls.
#include "platform/core/Sequence.h"

#include <exception>
#include <functional>
#include <queue>
#include <unordered_map>
#include <vector>

namespace platform {

class Component;
class Clock;

class SequenceRunner {
public:
    explicit SequenceRunner(const Clock& clock) : clock_(clock) {}
    ~SequenceRunner();

    SequenceHandle start(Component& owner, Sequence sequence);
    void stop(SequenceId id);
    void stopAll(Component& owner);
    bool running(SequenceId id) const { return entries_.count(id) != 0; }
    std::size_t count() const { return entries_.size(); }

    // Called by the awaiters of the running sequence.
    void waitGameTime(SequenceId id, double seconds);
    void waitRealTime(SequenceId id, double seconds);
    void waitNextFrame(SequenceId id);

    // Resumes every sequence whose wait is over. A wait begun during this check is checked next frame.
    // A content mistake in one sequence is thrown once all the others have had their turn.
    void checkWaits();

private:
    struct Entry {
        Sequence::Handle handle;
        Component* owner = nullptr;
        bool running = false;
        bool stopRequested = false;
        bool onTimer = false; // its wait sits in a timer queue
    };
    struct Timer {
        double due;
        std::uint64_t order;
        SequenceId id;
        std::uint64_t pass;
        bool operator>(const Timer& o) const { return due != o.due ? due > o.due : order > o.order; }
    };
    using TimerQueue = std::priority_queue<Timer, std::vector<Timer>, std::greater<>>;

    // With `kept`, a content mistake is logged and kept there (the first one) instead of thrown.
    void resume(SequenceId id, std::exception_ptr* kept = nullptr);
    void finish(SequenceId id, std::exception_ptr* kept = nullptr);
    void drain(TimerQueue& queue, double now, std::exception_ptr& kept);
    void dropStaleTimers();

    const Clock& clock_;
    std::unordered_map<SequenceId, Entry> entries_;
    TimerQueue gameTimers_, realTimers_;
    std::vector<std::pair<SequenceId, std::uint64_t>> nextFrame_;
    SequenceId nextId_ = 1;
    std::uint64_t order_ = 0;
    std::uint64_t pass_ = 0;
    // Timers of sequences stopped while waiting stay queued until due; past a point they are swept out.
    std::size_t staleTimers_ = 0;
};

} // namespace platform
