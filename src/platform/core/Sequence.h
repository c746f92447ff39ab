#pragma once
// Timed sequences: C++20 coroutines owned by a component. A sequence's first step runs at once, inside the
// call that starts it; it then waits on game time (frozen at time scale 0), on real time or for the next
// frame. Take parameters by value: a coroutine keeps only the address of a reference parameter.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace platform {

using SequenceId = std::uint64_t;

class Sequence {
public:
    struct promise_type {
        SequenceId id = 0;
        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        std::exception_ptr error;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }
    // The runner takes the coroutine over.
    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Sequence(Handle h) : handle_(h) {}
    Handle handle_;
};

// What a running sequence is waiting for.
struct WaitGameTime {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitRealTime {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

inline WaitGameTime waitSeconds(double seconds) { return {seconds}; }
inline WaitRealTime waitRealSeconds(double seconds) { return {seconds}; }
inline WaitNextFrame nextFrame() { return {}; }

// Names a started sequence so it can be stopped; empty once it has ended.
struct SequenceHandle {
    SequenceId id = 0;
    bool running() const;
};

} // namespace platform
