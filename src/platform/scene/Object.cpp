/*
 * Gives each Object a slot index and generation that lookup checks. Destruction bumps the
 * generation and frees the index, so slot 0 at generation 1 is reused at 2 and an old handle (0,
 * 1) fails.
 */
#include "platform/scene/Object.h"

#include <vector>

namespace wm {

constinit handles::detail::SlotView handles::detail::slotView;

namespace {

using handles::detail::Slot;

struct HandleTable {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> free;
    std::uint32_t live = 0;
};

HandleTable& table() {
    static HandleTable t;
    return t;
}

} // namespace

Object::Object() {
    HandleTable& t = table();
    if (t.free.empty()) {
        t.slots.push_back({});
        index_ = static_cast<std::uint32_t>(t.slots.size() - 1);
        // push_back may move the slots, so the view is refreshed; reusing a free slot changes
        // neither address nor count.
        handles::detail::slotView = {t.slots.data(), static_cast<std::uint32_t>(t.slots.size())};
    } else {
        index_ = t.free.back();
        t.free.pop_back();
    }
    t.slots[index_].object = this;
    generation_ = t.slots[index_].generation;
    ++t.live;
}

Object::~Object() {
    HandleTable& t = table();
    Slot& s = t.slots[index_];
    s.object = nullptr;
    ++s.generation;
    t.free.push_back(index_);
    --t.live;
}

std::uint32_t handles::liveCount() {
    return table().live;
}

} // namespace wm
