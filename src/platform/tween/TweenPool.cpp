/*
 * Keeps records in chunks and tracks the unused ones by index in free_. A record goes from Free to
 * Alive in acquire, to Dead in retire and back to Free in recycle. The two last steps are apart
 * because a callback stored in the record may still be running when it dies.
 */
#include "platform/tween/TweenPool.h"

namespace wm {

TweenPool::TweenPool(std::size_t records) {
    // Rounds up to whole chunks: 65 records take 2 chunks, 256 take 4.
    const std::size_t chunks = (records + kChunk - 1) / kChunk;
    chunks_.reserve(chunks);
    for (std::size_t i = 0; i < chunks; ++i)
        chunks_.push_back(std::make_unique<Chunk>());
    free_.reserve(capacity());
    // Lowest index on top, so records are used in address order.
    for (auto i = static_cast<std::uint32_t>(capacity()); i-- > 0;)
        free_.push_back(i);
}

std::uint32_t TweenPool::acquire() {
    if (free_.empty()) grow();
    const std::uint32_t index = free_.back();
    free_.pop_back();
    at(index).state = TweenState::Alive;
    return index;
}

void TweenPool::grow() {
    const auto first = static_cast<std::uint32_t>(capacity());
    // Only the list of chunk pointers may be reallocated, so references to records stay valid.
    chunks_.push_back(std::make_unique<Chunk>());
    free_.reserve(capacity());
    // Lowest index on top, so records are used in address order.
    for (std::uint32_t i = kChunk; i-- > 0;)
        free_.push_back(first + i);
}

void TweenPool::retire(Tween& tween) {
    // Retiring twice must not raise the generation or the count again.
    if (tween.state != TweenState::Alive) return;
    tween.state = TweenState::Dead;
    // From here old handles miss, while callbacks and items stay readable until recycle.
    ++tween.generation;
    ++retirements_;
    for (const SequenceItem& item : tween.items) {
        if (item.tween != kNoTween) retire(at(item.tween));
    }
}

void TweenPool::recycle(std::uint32_t index) {
    Tween& tween = at(index);
    // A child already freed with its sequence is skipped, or its index would enter the free list
    // twice.
    if (tween.state == TweenState::Free) return;
    if (tween.state == TweenState::Alive) ++tween.generation;
    // The children go first, since clear empties the items that name them.
    for (const SequenceItem& item : tween.items) {
        if (item.tween != kNoTween) recycle(item.tween);
    }
    clear(tween);
    free_.push_back(index);
}

Tween* TweenPool::find(std::uint32_t index, std::uint32_t generation) {
    if (index >= capacity()) return nullptr;
    Tween& tween = at(index);
    // A reused record is Alive again, but its higher generation turns old handles away.
    return tween.state == TweenState::Alive && tween.generation == generation ? &tween : nullptr;
}

void TweenPool::clear(Tween& t) {
    // Back to the defaults of a new record, keeping the generation and the containers' storage.
    t.state = TweenState::Free;
    t.kind = TweenKind::Value;
    t.parent = kNoTween;
    t.id.clear();
    t.target.reset();
    t.bound = false;
    t.transform = nullptr;
    t.duration = 0;
    t.delay = 0;
    t.loops = 1;
    t.loopType = LoopType::Restart;
    t.ease = kDefaultEase;
    t.ignoreTimeScale = false;
    t.paused = false;
    t.started = false;
    t.atEnd = false;
    t.time = 0;
    t.start = t.end = t.change = TweenChannels{};
    t.channels = 1;
    t.mask = 0b0001;
    t.rotateMode = RotateMode::Fast;
    t.startRotation = t.endRotation = identityQuat();
    t.turnAxis = kUp;
    t.turnDegrees = 0;
    t.get = nullptr;
    t.set = nullptr;
    t.rest = t.amount = Vec3(0);
    t.vibrato = 10;
    t.elasticity = 1;
    t.snapping = false;
    t.path.clear();
    t.onStart = t.onUpdate = t.onComplete = nullptr;
    t.items.clear();
    t.calls.clear();
    t.lastPlacedAt = 0;
    t.playedLoop = 0;
    t.playedAt = -1;
}

} // namespace wm
