/*
 * Drives coroutines from their first step to their end. start() registers a coroutine and resumes
 * it at once; an await inside it files its id in a timer queue or the next-frame list, and
 * checkWaits() resumes those whose wait is over. resume() passes a coroutine that has returned or
 * been told to stop to finish(), which reports its error and destroys its frame. Waits hold ids,
 * not coroutine handles, so one left by a stopped sequence finds no entry and is skipped.
 */
#include "platform/core/SequenceRunner.h"

#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

#include <algorithm>

namespace platform {

namespace {
// Floating-point time sums (sixty frames of 1/60 s) must still wake a one-second wait on frame sixty.
constexpr double dueSlack = 1e-6;
} // namespace

SequenceRunner::~SequenceRunner() {
    for (auto& [id, entry] : entries_) entry.handle.destroy();
}

SequenceHandle SequenceRunner::start(Component& owner, Sequence sequence) {
    Sequence::Handle handle = sequence.release();
    if (!handle) return {};
    if (!owner.object().activeInHierarchy()) {
        log::warning("a timed sequence cannot start on hidden object ", owner.object().path());
        handle.destroy();
        return {};
    }
    // The id must be in the promise, the table and the owner's list before the first step runs,
    // because that step may already await or stop its own sequence.
    const SequenceId id = nextId_++;
    handle.promise().id = id;
    entries_[id] = Entry{handle, &owner};
    owner.sequences_.push_back(id);
    resume(id);
    return {running(id) ? id : 0};
}

void SequenceRunner::stop(SequenceId id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    // Destroying a coroutine while it executes is undefined behaviour, so one that stops itself is
    // only marked here and resume() finishes it.
    if (it->second.running) {
        it->second.stopRequested = true; // it ends when it next suspends
        return;
    }
    finish(id);
}

void SequenceRunner::stopAll(Component& owner) {
    // A copy, since finish() erases ids from the owner's list during the loop.
    const std::vector<SequenceId> ids = owner.sequences_;
    for (SequenceId id : ids) stop(id);
}

void SequenceRunner::waitGameTime(SequenceId id, double seconds) {
    gameTimers_.push({clock_.time() + seconds, order_++, id, pass_});
    if (auto it = entries_.find(id); it != entries_.end()) it->second.onTimer = true;
}
void SequenceRunner::waitRealTime(SequenceId id, double seconds) {
    realTimers_.push({clock_.realTime() + seconds, order_++, id, pass_});
    if (auto it = entries_.find(id); it != entries_.end()) it->second.onTimer = true;
}
void SequenceRunner::waitNextFrame(SequenceId id) { nextFrame_.emplace_back(id, pass_); }

void SequenceRunner::resume(SequenceId id, std::exception_ptr* kept) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    it->second.onTimer = false;
    it->second.running = true;
    it->second.handle.resume();
    // Looked up again because the step may have started other sequences, and an insertion that
    // rehashes the map invalidates iterators. The entry is still there, as stop() only marks a
    // running one.
    it = entries_.find(id);
    it->second.running = false;
    if (it->second.handle.done() || it->second.stopRequested) finish(id, kept);
}

void SequenceRunner::finish(SequenceId id, std::exception_ptr* kept) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    // Copied and erased before the frame is destroyed, so a destructor of the coroutine's locals
    // that calls stop() with this id finds nothing.
    Entry entry = it->second;
    entries_.erase(it);
    // A sweep rebuilds both queues, so stale timers must also outnumber the live sequences: with
    // 3000 live, it runs at the 3001st.
    if (entry.onTimer && ++staleTimers_ > 1024 && staleTimers_ > entries_.size()) dropStaleTimers();
    if (entry.handle.done() && entry.handle.promise().error) {
        try {
            std::rethrow_exception(entry.handle.promise().error);
        } catch (const ContentError& e) {
            if (!kept) {
                entry.handle.destroy();
                std::erase(entry.owner->sequences_, id);
                throw; // started from a call that reports it
            }
            log::error("a timed sequence on ", entry.owner->object().path(), ":", entry.owner->type().name,
                       " failed: ", e.what());
            if (!*kept) *kept = std::current_exception();
        } catch (const std::exception& e) {
            log::error("a timed sequence on ", entry.owner->object().path(), ":", entry.owner->type().name,
                       " failed: ", e.what());
        } catch (...) {
            log::error("a timed sequence on ", entry.owner->object().path(), ":", entry.owner->type().name,
                       " failed with an exception that is not a std::exception");
        }
    }
    entry.handle.destroy();
    std::erase(entry.owner->sequences_, id);
}

void SequenceRunner::dropStaleTimers() {
    for (TimerQueue* queue : {&gameTimers_, &realTimers_}) {
        std::vector<Timer> live;
        while (!queue->empty()) {
            if (running(queue->top().id)) live.push_back(queue->top());
            queue->pop();
        }
        for (const Timer& t : live) queue->push(t);
    }
    staleTimers_ = 0;
}

void SequenceRunner::drain(TimerQueue& queue, double now, std::exception_ptr& kept) {
    std::vector<Timer> later;
    while (!queue.empty() && queue.top().due <= now + dueSlack) {
        Timer timer = queue.top();
        queue.pop();
        if (!running(timer.id)) {
            // The count can already be 0: a step resumed by this loop may trigger a sweep, which
            // resets it while a stopped sequence's timer sits in `later`. Unsigned, it would wrap.
            if (staleTimers_ > 0) --staleTimers_;
            continue;
        }
        // A wait of 0 seconds begun in this pass is due at once; put straight back, it would be
        // popped again without end.
        if (timer.pass == pass_) {
            later.push_back(timer);
            continue;
        }
        resume(timer.id, &kept);
    }
    for (const Timer& t : later) queue.push(t);
}

void SequenceRunner::checkWaits() {
    ++pass_;
    // Emptied first, so that waits begun by the resumed steps collect in a fresh list for the next
    // check.
    auto frameWaits = std::exchange(nextFrame_, {});
    std::exception_ptr kept;
    for (auto [id, pass] : frameWaits) {
        if (pass == pass_) nextFrame_.emplace_back(id, pass);
        else resume(id, &kept);
    }
    drain(realTimers_, clock_.realTime(), kept);
    drain(gameTimers_, clock_.time(), kept);
    if (kept) std::rethrow_exception(kept);
}

// ---- Awaiters ----

void WaitGameTime::await_suspend(Sequence::Handle h) const {
    Engine::current().sequences().waitGameTime(h.promise().id, seconds);
}
void WaitRealTime::await_suspend(Sequence::Handle h) const {
    Engine::current().sequences().waitRealTime(h.promise().id, seconds);
}
void WaitNextFrame::await_suspend(Sequence::Handle h) const {
    Engine::current().sequences().waitNextFrame(h.promise().id);
}

bool SequenceHandle::running() const { return id != 0 && Engine::current().sequences().running(id); }

} // namespace platform
