/*
 * Turns each contact call a ContactLog receives into a record kept in arrival order, and answers
 * the tests' questions by scanning those records for a hook's name.
 */
#include "PhysicsFixture.h"

#include "platform/core/Reflection.h"

namespace testing_support {

DECLARE_COMPONENT(ContactLog, platform::Component) {}

// Names and tags are copied and the two pointers kept only as known or not, so a record stays
// readable after the other object is gone.
void ContactLog::note(const char* hook, const platform::Contact& c) {
    records.push_back({hook, c.name(), c.tag(), c.layer(), steps, c.collider != nullptr, c.body != nullptr,
                       c.point, c.normal, c.relativeVelocity});
}

int ContactLog::count(std::string_view hook) const {
    int n = 0;
    for (const auto& r : records)
        n += r.hook == hook;
    return n;
}

std::vector<int> ContactLog::stepsOf(std::string_view hook) const {
    std::vector<int> out;
    for (const auto& r : records)
        if (r.hook == hook) out.push_back(r.step);
    return out;
}

// The result points into records, so a contact recorded later may invalidate it; null means the
// hook was never heard.
const ContactRecord* ContactLog::first(std::string_view hook) const {
    for (const auto& r : records)
        if (r.hook == hook) return &r;
    return nullptr;
}

} // namespace testing_support
