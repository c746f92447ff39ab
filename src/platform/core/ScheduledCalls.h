#pragma once
// Calls of a component's operation by name after a game-time delay, once or repeating. They run while the
// object is hidden and end when cancelled or when the component is destroyed.
#include "platform/core/Handles.h"

#include <cstdint>
#include <queue>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

class Component;
class Clock;

class ScheduledCalls {
public:
    explicit ScheduledCalls(const Clock& clock) : clock_(clock) {}

    void schedule(Component& target, std::string operation, double delay, double interval);
    void cancel(const Component& target, std::string_view operation);
    void cancelAll(const Component& target);
    bool isScheduled(const Component& target, std::string_view operation) const;
    std::size_t count() const { return calls_.size(); }

    // Runs the calls that are due, each at most once per frame. A content mistake in one call is thrown
    // once all the others that are due have run.
    void runDue();

private:
    struct Call {
        ComponentRef target;
        const Component* owner;
        std::string operation;
        double interval;
        bool faultLogged = false; // a repeating call that fails each time is logged once
    };
    struct Due {
        double at;
        std::uint64_t id;
        std::uint64_t pass;
        bool operator>(const Due& o) const { return at != o.at ? at > o.at : id > o.id; }
    };

    const Clock& clock_;
    std::unordered_map<std::uint64_t, Call> calls_;
    std::priority_queue<Due, std::vector<Due>, std::greater<>> queue_;
    std::uint64_t nextId_ = 1;
    std::uint64_t pass_ = 0;
};

} // namespace platform
