/*
 * Walks scene trees, converts time stamps, and formats or parses short texts, keeping no state of
 * its own. The tree helpers that run an action share one recursive walk, forEachBelow, which
 * leaves the starting node to its caller; GetTransform recurses by itself because it must stop at
 * the first match. Time helpers meet in DateTime, and inputs in seconds pass through
 * firstTenDigits first. The parsers log a malformed text and fall back to zero.
 * GetUniqueIdentifier builds on Now and Md5Func.
 */
#include "host/Util.h"

#include "platform/crypto/Md5.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/LayerTable.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/system/SystemInfo.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <ctime>
#include <fmt/format.h>
#include <vector>

namespace wendmoor {
namespace {

using std::chrono::days;
using std::chrono::floor;
using std::chrono::milliseconds;

// The action runs on a child before its own children are walked, and `node` itself is skipped.
// childCount is read again on each pass, so the loop bound follows changes made by the action.
void forEachBelow(wm::SceneObject& node, const std::function<void(wm::SceneObject&)>& action) {
    wm::Transform& t = node.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        wm::SceneObject& child = t.child(i)->object();
        action(child);
        forEachBelow(child, action);
    }
}

bool containsIgnoringCase(std::string_view text, std::string_view word) {
    const auto it = std::search(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
        // tolower is undefined for negative values, which a plain char above ASCII can have, hence
        // the casts.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
    return it != text.end();
}

/// Cuts a number of more than 10 digits to its first 10.
std::int64_t firstTenDigits(std::int64_t value, const char* errorText) {
    // A 13-digit 1700000000123 becomes 1700000000, so a stamp in milliseconds still reads as
    // seconds. The sign is set aside for the digit count and put back at the end.
    const std::string digits = std::to_string(value < 0 ? -value : value);
    if (digits.size() <= 10) return value;
    wm::log::error("{}", errorText);
    const std::int64_t cut = std::stoll(digits.substr(0, 10));
    return value < 0 ? -cut : cut;
}

} // namespace

int Util::GetScreenNotch() {
    const wm::SystemInfo& s = wm::SystemInfo::current();
    return GetScreenNotch(s.screenWidth, s.screenHeight);
}

int Util::GetScreenNotch(int width, int height) {
    if (height <= 0) return 0;
    // 2400x1080 (about 2.22) gives 50; 1920x1080 equals the limit and gives 0.
    return float(width) / float(height) > 1.7777778f && width > 720 ? 50 : 0;
}

void Util::ChangeLayer(wm::SceneObject& node, int layer) {
    node.setLayer(layer);
    forEachBelow(node, [layer](wm::SceneObject& child) { child.setLayer(layer); });
}

void Util::ChangeClashObjLayer(wm::SceneObject& node, int layer) {
    // Looked up once for the whole walk. When the table gives a negative number, the nodes named
    // "Mass" fall back to `layer` like the rest. Unlike ChangeLayer, `node` keeps its own layer.
    const int mass = wm::LayerTable::global().nameToLayer("Mass");
    forEachBelow(node, [&](wm::SceneObject& child) {
        wm::Transform* parent = child.transform().parent();
        const bool isMass =
            child.name() == "Mass" && parent && !containsIgnoringCase(parent->object().name(), "hull");
        child.setLayer(isMass && mass >= 0 ? mass : layer);
    });
}

void Util::DoForAllChild(wm::SceneObject* parent, const std::function<void(wm::SceneObject&)>& action) {
    if (!parent) {
        wm::log::error("Parent Is null!");
        return;
    }
    forEachBelow(*parent, action);
}

wm::SceneObject* Util::GetTransform(wm::SceneObject& parent, std::string_view childName) {
    if (parent.name() == childName) return &parent;
    wm::Transform& t = parent.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        if (wm::SceneObject* found = GetTransform(t.child(i)->object(), childName)) return found;
    }
    return nullptr;
}

// The weights sum to 1, for example 0.25, 0.5 and 0.25 at t = 0.5. t is not clamped, so values
// outside 0…1 run past the end points.
wm::Vec3 Util::BezierCurve(const wm::Vec3& p0, const wm::Vec3& p1, const wm::Vec3& p2, float t) {
    const float u = 1 - t;
    return u * u * p0 + 2 * u * t * p1 + t * t * p2;
}

Util::DateTime Util::MilliSecTimeStampToDateTime(std::int64_t ms) {
    return DateTime{milliseconds{ms}};
}

Util::DateTime Util::MilliSecTimeStampToDateTime(std::string_view text) {
    std::int64_t ms = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ms);
    if (error != std::errc() || end != text.data() + text.size()) {
        wm::log::error("Util: \"{}\" is not a time stamp in milliseconds", text.substr(0, 32));
        // "12ab" has already stored 12 by the time the end check fails, so the value must be
        // reset.
        ms = 0;
    }
    return MilliSecTimeStampToDateTime(ms);
}

Util::DateTime Util::TimeStamp2DateTime(std::int64_t seconds) {
    seconds = firstTenDigits(seconds, "<color=#FF0000>Error Num! </color>");
    return DateTime{milliseconds{seconds * 1000}};
}

Util::DateTime Util::TimeStamp2DateTime(double seconds) {
    // Written as a negation so that NaN also becomes 0. The bound keeps the cast to a 64-bit
    // integer in range.
    if (!(std::abs(seconds) < 1e18)) seconds = 0;
    const std::int64_t whole =
        firstTenDigits(static_cast<std::int64_t>(seconds), "<c=#FF0000>Error Num! </c>");
    // The fraction is added back after the cut, so 1.5 becomes 1500 ms.
    return DateTime{
        milliseconds{static_cast<std::int64_t>((double(whole) + (seconds - std::trunc(seconds))) * 1000)}};
}

std::int64_t Util::DateTime2TimeStamp(DateTime time) {
    // The cast drops the milliseconds toward zero: 1999 ms gives 1.
    return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

std::string Util::SecondsToTimeStr(int seconds) {
    // 3725 gives "01:02:05"; hours are not wrapped, so 360000 gives "100:00:00".
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

std::string Util::SecondsToMinutes(int seconds) {
    return fmt::format("{:02}:{:02}", seconds / 60 % 60, seconds % 60);
}

int Util::GetStrLength(std::string_view utf8) {
    int length = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if ((byte & 0xC0) == 0x80) continue; // a continuation byte of the same character
        // Only the lead byte of a multi-byte character gets here, so "aé?" counts 1 + 2 + 2 = 5.
        length += byte >= 0x80 || byte == '?' ? 2 : 1;
    }
    return length;
}

bool Util::IsInSameWeek(DateTime start, DateTime end) {
    const auto apart = std::chrono::duration_cast<days>(end - start).count();
    if (apart >= 7 || apart <= -7) return false;
    // 1970-01-01 was a Thursday: weekday 4 with Monday 1 and Sunday 7.
    const auto day = floor<days>(end).time_since_epoch().count();
    // Day 0 gives 3 + 1 = 4. The extra + 7 keeps days before 1970 in range: day -4 gives 7, a
    // Sunday.
    const int weekday = static_cast<int>(((day + 3) % 7 + 7) % 7) + 1;
    return apart < weekday;
}

bool Util::IsSameDay(DateTime last, DateTime now) {
    const auto dayOfYear = [](DateTime t) {
        const std::chrono::year_month_day date{floor<days>(t)};
        const std::chrono::sys_days first{date.year() / std::chrono::January / 1};
        // Counts from 0 on 1 January.
        return (floor<days>(t) - first).count();
    };
    return dayOfYear(last) == dayOfYear(now);
}

std::string Util::Vector3ToString(const wm::Vec3& v) {
    std::string text = fmt::format("({:.1f}, {:.1f}, {:.1f})", v.x, v.y, v.z);
    std::replace(text.begin(), text.end(), ',', '*');
    std::erase_if(text, [](char c) { return c == '(' || c == ')' || c == ' '; });
    std::string shortened;
    for (std::size_t i = 0; i < text.size();) {
        // With one decimal per number, "0.0" can only match at a number's end, so 10.0 shortens to
        // 10 and 0.0 to 0.
        const bool zero = text.compare(i, 3, "0.0") == 0;
        shortened += text[i];
        i += zero ? 3 : 1;
    }
    text = std::move(shortened);
    return text;
}

wm::Vec3 Util::StringToVector3(std::string_view text) {
    float parts[3] = {0, 0, 0};
    std::size_t begin = 0;
    for (int i = 0; i < 3; ++i) {
        // The last part takes the rest of the text, so a fourth number leaves a "*" unread and
        // fails the check below. A missing "*" yields an empty part, which fails too.
        const std::size_t end = i < 2 ? text.find('*', begin) : text.size();
        const std::string_view part =
            end == std::string_view::npos ? std::string_view{} : text.substr(begin, end - begin);
        const auto [stop, error] = std::from_chars(part.data(), part.data() + part.size(), parts[i]);
        if (part.empty() || error != std::errc() || stop != part.data() + part.size()) {
            wm::log::error("Util: \"{}\" is not three numbers joined by *", text.substr(0, 64));
            return {};
        }
        begin = end + 1;
    }
    return {parts[0], parts[1], parts[2]};
}

std::string Util::Md5Func(std::string_view text) {
    return wm::crypto::md5Hex(text);
}

Util::DateTime Util::Now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const auto utc = floor<milliseconds>(std::chrono::system_clock::now());
    // Adding the zone's offset makes the clock read local time: one hour east of UTC adds 3600 s.
    return utc + std::chrono::seconds{local.tm_gmtoff};
}

std::string Util::GetUniqueIdentifier() {
    const wm::SystemInfo& s = wm::SystemInfo::current();
    // One millisecond is 10000 ticks. The time and the random draw change the hash between calls,
    // so a caller that needs a lasting identifier must store the result.
    const std::int64_t ticks = Now().time_since_epoch().count() * 10000 + kEpochTicks;
    const int draw = wm::random::fresh().range(1, 1000000);
    return Md5Func(
        fmt::format("{}{}{}{}{}", s.graphicsDeviceID, s.deviceName, s.deviceUniqueIdentifier, ticks, draw));
}

} // namespace wendmoor
