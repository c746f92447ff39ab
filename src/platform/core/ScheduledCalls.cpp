/*
 * Runs component operations by name after a delay, once or repeatedly. The map holds the live
 * calls and the queue their due times, tied by id. Cancelling touches only the map, and a queue
 * entry whose id is gone is dropped when it comes up. runDue() runs each call at most once per
 * pass.
 */
#include "platform/core/ScheduledCalls.h"

#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"

namespace platform {

namespace {
// Due times built up by repeated addition can land a hair past the clock: 2.0000004 still runs at
// 2.0.
constexpr double dueSlack = 1e-6;
}

void ScheduledCalls::schedule(Component& target, std::string operation, double delay, double interval) {
    if (!target.type().findOp(operation)) {
        log::warning(target.object().path(), ":", target.type().name, " has no operation \"", operation,
                     "\" to schedule");
        return;
    }
    const std::uint64_t id = nextId_++;
    calls_.emplace(id, Call{ComponentRef(&target), &target, std::move(operation), interval, false});
    // A negative delay counts as zero. The pass number marks calls scheduled from inside runDue(),
    // which then wait for the next pass.
    queue_.push({clock_.time() + (delay < 0 ? 0 : delay), id, pass_});
}

void ScheduledCalls::cancel(const Component& target, std::string_view operation) {
    std::erase_if(calls_, [&](const auto& entry) {
        return entry.second.owner == &target && entry.second.operation == operation;
    });
}

void ScheduledCalls::cancelAll(const Component& target) {
    std::erase_if(calls_, [&](const auto& entry) { return entry.second.owner == &target; });
}

// The address alone is not enough, since a new component may sit where a destroyed one was; the
// handle must still resolve.
bool ScheduledCalls::isScheduled(const Component& target, std::string_view operation) const {
    for (const auto& [id, call] : calls_)
        if (call.owner == &target && call.operation == operation && call.target.get()) return true;
    return false;
}

void ScheduledCalls::runDue() {
    ++pass_;
    std::vector<Due> later;
    std::exception_ptr kept;
    while (!queue_.empty() && queue_.top().at <= clock_.time() + dueSlack) {
        const Due due = queue_.top();
        queue_.pop();
        auto it = calls_.find(due.id);
        if (it == calls_.end()) continue;
        Component* target = it->second.target.get();
        if (!target) {
            calls_.erase(it);
            continue;
        }
        if (due.pass == pass_) {
            // Set aside until the loop ends: put straight back, it would come up again at once.
            later.push_back(due);
            continue;
        }
        // Copy what the call needs: the operation may cancel or reschedule and so change calls_.
        const std::string operation = it->second.operation;
        const double interval = it->second.interval;
        const bool logged = it->second.faultLogged;
        // Counted from the due time, not the clock, so repeats do not drift: due at 1.0 with
        // interval 0.5 but run at 1.1, the next is at 1.5. After a long frame the missed repeats
        // catch up one per pass.
        if (interval > 0) later.push_back({due.at + interval, due.id, pass_});
        else calls_.erase(it);
        try {
            target->callOperation(operation);
        } catch (...) {
            std::string what = "an exception that is not a std::exception";
            try {
                // Thrown again only to sort it by type.
                throw;
            } catch (const ContentError& e) {
                what = e.what();
                if (!kept) kept = std::current_exception(); // reported once every due call has run
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            // A repeating call that keeps failing is logged the first time only.
            if (!logged)
                log::error("scheduled call ", operation, " on ", target->object().path(), ":",
                           target->type().name, " failed: ", what);
            // The call may have cancelled itself meanwhile.
            if (auto again = calls_.find(due.id); again != calls_.end()) again->second.faultLogged = true;
        }
    }
    // Must come before the rethrow, or the waiting calls would be lost.
    for (const Due& d : later) queue_.push(d);
    if (kept) std::rethrow_exception(kept);
}

} // namespace platform
