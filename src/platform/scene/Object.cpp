#include "platform/scene/Object.h"

#include <vector>

namespace wm {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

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

Object* handles::lookup(std::uint32_t index, std::uint32_t generation) {
    HandleTable& t = table();
    if (index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[index];
    return s.generation == generation ? s.object : nullptr;
}

std::uint32_t handles::liveCount() {
    return table().live;
}

} // namespace wm
