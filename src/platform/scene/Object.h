#pragma once
/// Base of everything a generation-checked handle can point at (scene objects, components).

#include <cstdint>

namespace wm {

/// Registers itself in the handle table on construction and retires its slot on destruction,
/// so that every Ref made from it reports dead afterwards.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint32_t handleIndex() const { return index_; }
    std::uint32_t handleGeneration() const { return generation_; }

private:
    std::uint32_t index_;
    std::uint32_t generation_;
};

namespace handles {
namespace detail {
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};
/// The handle table's slots as the lookup reads them; Object keeps it current as the table grows.
struct SlotView {
    const Slot* slots = nullptr;
    std::uint32_t count = 0;
};
extern constinit SlotView slotView;
} // namespace detail

/// The object behind a handle, or nullptr when its slot was retired or reused. Inline: every
/// Ref asks it, many times a frame.
inline Object* lookup(std::uint32_t index, std::uint32_t generation) {
    if (index >= detail::slotView.count) return nullptr;
    const detail::Slot& s = detail::slotView.slots[index];
    return s.generation == generation ? s.object : nullptr;
}
/// Number of live handle slots (for tests and benchmarks).
std::uint32_t liveCount();
} // namespace handles

} // namespace wm
