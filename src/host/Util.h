#pragma once
/// Util: general helpers — the screen notch, layers over scene trees, time stamps, text
/// lengths, vector texts and hashes. The panel manager uses GetScreenNotch; the rest is a
/// toolbox for later features.
///
/// Times are local wall-clock readings: a DateTime counts milliseconds from local midnight
/// of 1970-01-01. Ticks count 100 ns from the year 1.

#include "platform/math/Math.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace wm {
class SceneObject;
}

namespace wendmoor {

class Util {
public:
    using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;
    static constexpr std::int64_t kTicksPerSecond = 10000000;
    /// Ticks of 1970-01-01.
    static constexpr std::int64_t kEpochTicks = 621355968000000000;

    /// 50 on a wide screen (width / height above 16:9 and wider than 720 pixels), else 0.
    static int GetScreenNotch();
    static int GetScreenNotch(int width, int height);

    static void ChangeLayer(wm::SceneObject& node, int layer);
    /// Children named exactly "Mass" (whose parent's name has no "hull", ignoring case) get the
    /// layer named "Mass"; every other node below `node` gets `layer`.
    static void ChangeClashObjLayer(wm::SceneObject& node, int layer);
    /// Every node below `parent`, depth first, parents before children. A null parent is logged.
    static void DoForAllChild(wm::SceneObject* parent, const std::function<void(wm::SceneObject&)>& action);
    /// The first node named `childName`, depth first, starting with `parent` itself.
    static wm::SceneObject* GetTransform(wm::SceneObject& parent, std::string_view childName);
    static wm::Vec3 BezierCurve(const wm::Vec3& p0, const wm::Vec3& p1, const wm::Vec3& p2, float t);

    static DateTime MilliSecTimeStampToDateTime(std::int64_t milliseconds);
    /// A text that is no whole number is logged and reads as 0.
    static DateTime MilliSecTimeStampToDateTime(std::string_view milliseconds);
    static bool isTick(std::int64_t value) { return value > 9999999999999; }
    static std::int64_t Tick2TimeStamp(std::int64_t ticks) { return (ticks - kEpochTicks) / kTicksPerSecond; }
    /// Seconds since 1970 as a time; a value of more than 10 digits is cut to its first 10 (logged).
    static DateTime TimeStamp2DateTime(std::int64_t seconds);
    static DateTime TimeStamp2DateTime(double seconds);
    static std::int64_t DateTime2TimeStamp(DateTime time);
    /// "hh:mm:ss", each part at least two digits.
    static std::string SecondsToTimeStr(int seconds);
    /// "mm:ss" of the minute and second parts (whole hours dropped).
    static std::string SecondsToMinutes(int seconds);
    static double SystemTicksToSecond(std::int64_t ticks) { return double(ticks) / kTicksPerSecond; }
    static double SystemTicksToDay(std::int64_t ticks) { return double(ticks) / kTicksPerSecond / 86400.0; }
    static std::int64_t SystemSecondToTicks(double seconds) {
        return std::int64_t(seconds * kTicksPerSecond);
    }
    /// Length in which every character outside ASCII, and every "?", counts 2.
    static int GetStrLength(std::string_view utf8);
    static bool IsInSameWeek(DateTime start, DateTime end);
    /// Same day of the year (the year itself is not compared).
    static bool IsSameDay(DateTime last, DateTime now);
    /// "1*2.5*0" for (1, 2.5, 0).
    static std::string Vector3ToString(const wm::Vec3& v);
    /// The reverse; a malformed text is logged and reads as zero.
    static wm::Vec3 StringToVector3(std::string_view text);
    static std::string Md5Func(std::string_view text);
    static std::string GetUniqueIdentifier();
    /// The local wall clock now.
    static DateTime Now();
};

} // namespace wendmoor
