/*
 * Exercises the small services around the device: vibration pulses, hashing and encryption, notch
 * size, text and time conversion, and walks over the scene tree. Apart from vibration, which
 * counts the engine's real time, and the tree walks, the helpers are called directly with fixed
 * inputs. The time of the last pulse is static state shared between tests, so the set-up resets it
 * and lets time run on before a test starts.
 */
#include "HostFixture.h"
#include "host/DeviceTool.h"
#include "host/Util.h"
#include "host/Vibration.h"
#include "platform/scene/SceneObject.h"
#include "platform/system/SystemInfo.h"

#include <gmock/gmock.h>

namespace wendmoor::test {
namespace {

class DeviceServicesTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        Vibration::lastTime = 0;
        engine.clock().timeScale = 0; // real time counts, not game time
        // Ten frames of 0.1 s put the clock about one second past the reset pulse time, so the
        // first pulse of a test is not held back.
        frames(10, 0.1f);
    }
};

TEST_F(DeviceServicesTest, PulsesKeepATenthOfASecondOfRealTimeApart) {
    Vibration::ShakePhone(50, 1);
    frames(1, 0.05f);
    Vibration::ShakePhone(50, 1);
    EXPECT_EQ(host->countOf("ShakePhone"), 1);
    // This makes 0.1 s since the accepted pulse but only 0.05 s since the refused one. The
    // sequence goes through, so a refused pulse does not restart the wait, and both kinds of pulse
    // share one timer.
    frames(1, 0.05f);
    Vibration::ShakePhoneSequence(50, 1, 3);
    EXPECT_EQ(host->countOf("ShakePhoneSequence"), 1) << "0.1 s after the accepted pulse";
    Vibration::ShakeStop();
    EXPECT_EQ(host->countOf("ShakeStop"), 1) << "stop is always sent";
}

TEST_F(DeviceServicesTest, HashesAndCiphersRoundTrip) {
    EXPECT_EQ(DeviceTool::Md5("abc"), "9098b617171e5464c43a69093fed6963");
    EXPECT_EQ(Util::Md5Func(""), "d41d8cd98f00b204e9800998ecf8427e");
    // The text mixes multi-byte characters with ASCII, so the round trip must preserve bytes and
    // not just letters.
    const std::string cipher = DeviceTool::EncryptDES("旅人 walks", "k3y-s3cr3t");
    EXPECT_FALSE(cipher.empty());
    EXPECT_EQ(DeviceTool::DecryptDES(cipher, "k3y-s3cr3t"), "旅人 walks");
    wm::LogCapture log;
    // Both a key that is too short and a text that is not base64 give an empty result instead of
    // throwing.
    EXPECT_EQ(DeviceTool::EncryptDES("text", "short"), "");
    EXPECT_EQ(DeviceTool::DecryptDES("not base64!", "k3y-s3cr3t"), "");
    EXPECT_TRUE(log.hasErrors());
    wm::SystemInfo::current().deviceUniqueIdentifier = "abc";
    // The same digest as for "abc" above, because the password is the MD5 of the device
    // identifier.
    EXPECT_EQ(DeviceTool::Instance().GetUserPassword(), "9098b617171e5464c43a69093fed6963");
    // The system information is shared by the whole process, so the changed identifier must not
    // reach later tests.
    wm::SystemInfo::reset();
}

TEST_F(DeviceServicesTest, TheNotchComesOnWideScreensOnly) {
    EXPECT_EQ(Util::GetScreenNotch(1080, 1920), 0);
    // 2400 / 1080 is about 2.22, wider than 16:9 (about 1.78), and the width is above 720, so both
    // conditions hold.
    EXPECT_EQ(Util::GetScreenNotch(2400, 1080), 50);
    EXPECT_EQ(Util::GetScreenNotch(1280, 720), 0) << "exactly 16:9";
    EXPECT_EQ(Util::GetScreenNotch(700, 300), 0) << "not wider than 720";
    // A height of zero has no usable ratio and must give no notch.
    EXPECT_EQ(Util::GetScreenNotch(100, 0), 0);
}

TEST_F(DeviceServicesTest, TextAndTimeHelpers) {
    EXPECT_EQ(Util::SecondsToTimeStr(3725), "01:02:05");
    // The hour of 3725 s is dropped, not turned into 62 minutes.
    EXPECT_EQ(Util::SecondsToMinutes(3725), "02:05");
    EXPECT_EQ(Util::GetStrLength("a?中b"), 6);
    EXPECT_EQ(Util::Vector3ToString({1, 2.5f, 0}), "1.0*2.5*0") << "only \"0.0\" shortens";
    // The shortening works on the printed text: "10.0" ends in "0.0", which becomes "0" and leaves
    // "10". In contrast "1.0" has no such ending and stays. 0.05 is first rounded to one decimal,
    // 0.1.
    EXPECT_EQ(Util::Vector3ToString({10, -100, 0.05f}), "10*-100*0.1");
    EXPECT_EQ(Util::StringToVector3("1*2.5*-3"), wm::Vec3(1, 2.5f, -3));
    // Fewer than three parts give the zero vector, not a partly filled one.
    EXPECT_EQ(Util::StringToVector3("1*2"), wm::Vec3(0, 0, 0));
    EXPECT_TRUE(Util::isTick(Util::kEpochTicks));
    EXPECT_EQ(Util::Tick2TimeStamp(Util::kEpochTicks + 5 * Util::kTicksPerSecond), 5);
    // Of the fourteen digits the first ten count as seconds, 1700000000, and the last four fall
    // away.
    EXPECT_EQ(Util::DateTime2TimeStamp(Util::TimeStamp2DateTime(std::int64_t{17000000001234})), 1700000000);
    EXPECT_EQ(Util::DateTime2TimeStamp(Util::MilliSecTimeStampToDateTime("86400000")), 86400);
    // 2026-12-21 is a Monday and 2026-12-27 a Sunday.
    const auto day = [](int d) {
        // The base is midnight UTC on the 21st, so day(20) is one day of 86400 s earlier.
        return Util::TimeStamp2DateTime(std::int64_t{1797811200} + (d - 21) * 86400);
    };
    EXPECT_TRUE(Util::IsInSameWeek(day(21), day(27)));
    EXPECT_FALSE(Util::IsInSameWeek(day(20), day(21))) << "Sunday to Monday";
    EXPECT_FALSE(Util::IsInSameWeek(day(21), day(28)));
    EXPECT_TRUE(Util::IsSameDay(day(21), day(21) + std::chrono::hours(5)));
}

TEST_F(DeviceServicesTest, SceneTreeHelpersWalkDepthFirst) {
    wm::SceneObject& root = engine.createObject("Root");
    wm::SceneObject& hull = engine.createObject("HullPart", &root);
    engine.createObject("Mass", &hull);
    wm::SceneObject& body = engine.createObject("Body", &root);
    wm::SceneObject& mass = engine.createObject("Mass", &body);
    std::vector<std::string> order;
    Util::DoForAllChild(&root, [&](wm::SceneObject& o) { order.push_back(o.name()); });
    // The starting object is not visited itself, and a child's whole subtree comes before its next
    // sibling.
    EXPECT_THAT(order, ::testing::ElementsAre("HullPart", "Mass", "Body", "Mass"));
    EXPECT_EQ(Util::GetTransform(root, "Body"), &body);
    // Unlike the walk above, the search by name also considers the object it starts from.
    EXPECT_EQ(Util::GetTransform(root, "Root"), &root);
    EXPECT_EQ(Util::GetTransform(root, "None"), nullptr);
    Util::ChangeLayer(root, 3);
    EXPECT_EQ(mass.layer(), 3);
    wm::LogCapture log;
    Util::DoForAllChild(nullptr, [](wm::SceneObject&) {});
    EXPECT_TRUE(log.contains("Parent Is null!"));
}

} // namespace
} // namespace wendmoor::test
