#pragma once
/// TweenId: the name a tween can be found and killed by — any text or any integer.

#include <string>
#include <string_view>

namespace wm {

/// A tween's id. Text ids and integer ids are different ids even when they read the same
/// ("5" is not 5). The service never matches the empty id, so tweens without an id are
/// never killed by id.
class TweenId {
public:
    TweenId() = default;
    TweenId(const char* text) : kind_(Kind::Text), text_(text ? text : "") {} // NOLINT: implicit on purpose
    TweenId(std::string_view text) : kind_(Kind::Text), text_(text) {}        // NOLINT
    TweenId(const std::string& text) : kind_(Kind::Text), text_(text) {}      // NOLINT
    TweenId(int number) : kind_(Kind::Number), number_(number) {}             // NOLINT

    bool empty() const { return kind_ == Kind::None; }
    /// Forgets the id but keeps the text's storage, so pooled tweens reuse it.
    void clear() {
        kind_ = Kind::None;
        text_.clear();
        number_ = 0;
    }
    /// Copies `other` into this id, reusing this id's storage where it can.
    void assign(const TweenId& other) {
        kind_ = other.kind_;
        text_.assign(other.text_);
        number_ = other.number_;
    }

    friend bool operator==(const TweenId& a, const TweenId& b) {
        if (a.kind_ != b.kind_) return false;
        return a.kind_ == Kind::Text ? a.text_ == b.text_ : a.number_ == b.number_;
    }

private:
    enum class Kind { None, Text, Number };
    Kind kind_ = Kind::None;
    std::string text_;
    int number_ = 0;
};

} // namespace wm
