#pragma once
/// TweenPool: the storage of tween records — fixed-size chunks that never move, a free list,
/// and generation checks for handles.

#include "platform/tween/Tween.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace wm {

/// Hands out tween records by index. Records never move (callbacks may create tweens while
/// others run), and recycled records keep their containers' storage, so a game that has warmed
/// up creates and finishes tweens without touching the heap for the records themselves.
class TweenPool {
public:
    /// A pool with room for at least `records` records from the start.
    explicit TweenPool(std::size_t records = 0);

    /// A fresh Alive record with default settings; grows the pool by one chunk when it is full.
    std::uint32_t acquire();
    /// Retires a record: Dead, unreachable by handles; its children too.
    void retire(Tween& tween);
    /// Returns a Dead (or Alive) record and its children to the free list, dropping their
    /// callbacks. Only when no callback of theirs can be running.
    void recycle(std::uint32_t index);

    Tween& at(std::uint32_t index) { return (*chunks_[index / kChunk])[index % kChunk]; }
    const Tween& at(std::uint32_t index) const { return (*chunks_[index / kChunk])[index % kChunk]; }
    /// The Alive record a handle names, or nullptr when it died or was recycled.
    Tween* find(std::uint32_t index, std::uint32_t generation);

    /// Records in the pool, used or not.
    std::size_t capacity() const { return chunks_.size() * kChunk; }
    /// Records not on the free list.
    std::size_t inUse() const { return capacity() - free_.size(); }
    /// How many times a record has been retired: unchanged, no record has died since a look.
    std::uint64_t retirements() const { return retirements_; }

private:
    static constexpr std::uint32_t kChunk = 64;
    using Chunk = std::array<Tween, kChunk>;

    void grow();
    static void clear(Tween& tween);

    std::vector<std::unique_ptr<Chunk>> chunks_;
    std::vector<std::uint32_t> free_;
    std::uint64_t retirements_ = 0;
};

} // namespace wm
