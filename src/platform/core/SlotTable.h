#pragma once
// Generation-checked slots: a handle names a slot and the generation it was issued for, so a handle to a
// destroyed thing reads as empty instead of dangling, and looking one up is an index, not a search.
#include <cstdint>
#include <vector>

namespace platform {

struct SlotId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0; // 0 is never issued: a default id is empty
    friend bool operator==(SlotId, SlotId) = default;
};

template <class T> class SlotTable {
public:
    SlotId add(T* item) {
        std::uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots_.size());
            slots_.push_back({});
        }
        Slot& slot = slots_[index];
        slot.item = item;
        return {index, slot.generation};
    }
    void remove(SlotId id) {
        if (get(id) == nullptr) return;
        Slot& slot = slots_[id.index];
        slot.item = nullptr;
        ++slot.generation;
        if (slot.generation == 0) slot.generation = 1;
        free_.push_back(id.index);
    }
    T* get(SlotId id) const {
        if (id.generation == 0 || id.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.item : nullptr;
    }

private:
    struct Slot {
        T* item = nullptr;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

} // namespace platform
