// Damaged saved records: every way a progress or settings file can be wrong, what the game
// loads from it, what it keeps aside and what it logs. The test writes its findings as a table
// (damaged-records.md in the build folder).

#include "data/BuildSetting.h"
#include "data/CharData.h"
#include "data/DataTestFixture.h"
#include "data/ElementData.h"
#include "data/GameConfigData.h"
#include "data/PlayerData.h"
#include "data/PlayerSettingData.h"
#include "data/RecordLimits.h"
#include "platform/log/Log.h"
#include "platform/storage/JsonMapping.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace wendmoor {
namespace {

namespace fs = std::filesystem;
using wm::json::Json;
using L = RecordLimits;

/// The fields of a loaded progress record that a damaged file could cost.
struct Progress {
    // The initial values are those a fresh record must show, because expected() takes a plain
    // Progress{} for a case that loads the defaults: level 1, character 1, elements 1 and 2
    // unlocked, 12 elements and 6 characters in the tables. A change to the game's starting record
    // or to the tables has to be followed here.
    int curLv = 1, jewels = 0, damage = 0, hp = 0, totalTime = 0;
    std::string curChar = "1", selectChar = "1", unlockElement = "2";
    std::vector<std::string> picks = {"1"}, unlockedChars = {"1"}, unlockedElements = {"1", "2"};
    std::size_t elements = 12, chars = 6;
    float percent3 = 0;
    std::size_t timeEvents = 0;
    // Compares field by field, floats exactly. A field added to this struct counts at once, so
    // summaryOf() must fill it too, or it will show its initial value on the loaded side.
    friend bool operator==(const Progress&, const Progress&) = default;
};

// GoogleTest finds this by the argument's type and calls it when an EXPECT_EQ on two records
// fails, so the message reads as text instead of raw bytes.
void PrintTo(const Progress& s, std::ostream* os);

// Reads the loaded structures directly instead of going through the getters, so a limit applied
// only in a getter could not hide a bad stored value.
Progress summaryOf(const PlayerData& data) {
    const PlayerInfo& p = data.playerData.playerInfo;
    // The values go in by position, so their order must follow the declaration order in Progress.
    // The two empty braces stand for the unlocked lists: without them the initial ids would stay
    // and the loops below would add them a second time. The third element's percentage is read
    // only when the list has more than two entries, else it counts as 0.
    Progress s{p.curLv,
               p.curJewelCount,
               p.damageSkillLv,
               p.hpSkillLv,
               data.playerData.TotalTime,
               p.curCharId,
               p.selectCharId,
               p.curUnlockElementId,
               p._Elementstr,
               {},
               {},
               p.elementList.size(),
               p.charList.size(),
               p.elementList.size() > 2 ? p.elementList[2].unlockPercent : 0,
               data.playerData.timeEventDict.size()};
    // Ids are collected in list order, so the expected lists must be written in table order as
    // well.
    for (const CharInfo& c : p.charList)
        if (c.isUnlock) s.unlockedChars.push_back(c.id);
    for (const ElementInfo& e : p.elementList)
        if (e.isUnlock) s.unlockedElements.push_back(e.id);
    return s;
}

// One line for failure messages and for the last column of the table. It leaves out unlockElement,
// chars, percent3 and timeEvents, so two records that differ only in those print alike.
std::string describe(const Progress& s) {
    return fmt::format(
        "lv {}, jewels {}, upgrades {}/{}, char {}/{}, chars [{}], elements [{}] of {}, picks [{}], "
        "time {}",
        s.curLv, s.jewels, s.damage, s.hp, s.curChar, s.selectChar, fmt::join(s.unlockedChars, " "),
        fmt::join(s.unlockedElements, " "), s.elements, fmt::join(s.picks, " "), s.totalTime);
}

void PrintTo(const Progress& s, std::ostream* os) {
    *os << describe(s);
}

/// The good record every case damages: a player well into the game.
Progress goodProgress() {
    // The values set here differ from the initial ones in Progress, so a field that fell back to
    // its default shows up as a difference. Level 12 instead of 1 is one example.
    Progress s;
    s.curLv = 12;
    s.jewels = 345;
    s.damage = 3;
    s.hp = 2;
    s.totalTime = 4000;
    s.curChar = s.selectChar = "2";
    s.unlockElement = "3";
    s.picks = {"3"};
    s.unlockedChars = {"1", "2"};
    s.unlockedElements = {"1", "2", "3"};
    // Must agree with progressJson(), which gives element 3 the percentage 1 by its own rule and
    // does not read this field.
    s.percent3 = 1.0f;
    return s;
}

/// The backup holds the save before the last: one level and some jewels behind.
Progress backupProgress() {
    // Only the level and the jewels differ from the good record (11 and 300 against 12 and 345).
    // That is enough to tell in the comparison which of the two files was loaded.
    Progress s = goodProgress();
    s.curLv = 11;
    s.jewels = 300;
    return s;
}

// Fills the game's own record type and lets the game's mapping turn it into JSON, so the key names
// follow the real format. The unlocked lists and percent3 of the argument are not read: elements 1
// to 3 and characters 1 and 2 are always written as unlocked, which is what goodProgress() and
// backupProgress() state.
Json progressJson(const Progress& s) {
    PlayerDataParam r;
    PlayerInfo& p = r.playerInfo;
    p.curLv = s.curLv;
    p.curJewelCount = s.jewels;
    p.damageSkillLv = s.damage;
    p.hpSkillLv = s.hp;
    p.curCharId = s.curChar;
    p.selectCharId = s.selectChar;
    p.curUnlockElementId = s.unlockElement;
    p._Elementstr = s.picks;
    p.unlockHatIdList = {"1"};
    // The types come from the loaded table because a type that differs from the table's is
    // reported and the file kept aside, which would spoil the undamaged cases. The fixture has
    // loaded the tables before the test body runs.
    const ElementData& table = ElementData::Instance();
    // Entry k - 1 carries id k. The loader expects each id at its own place, as the case with id 9
    // at index 4 shows: it is repaired to 5.
    for (int k = 1; k <= 12; ++k)
        p.elementList.push_back(
            {k <= 3, k == 3 ? 1.0f : 0.0f, table.GetElementType(std::to_string(k)), std::to_string(k)});
    for (int k = 1; k <= 6; ++k)
        p.charList.push_back({k <= 2, k <= 2, std::to_string(k)});
    r.TotalTime = s.totalTime;
    return wm::json::toJson(r);
}

// Dumps without indentation, on one line. Cases that cut a fixed number of characters off the end
// rely on this compact form.
std::string text(const Json& j) {
    return j.dump();
}

// Which record the expected result starts from, before the case's own change is applied: the good
// one, the backup one or a plain Progress{}.
enum class Loads { Good, Backup, Defaults };

// Declared ahead because ProgressCase names it in the signature of its place function.
struct Place;
/// One damaged record.
struct ProgressCase {
    // Names the case in failure traces and in the table. The progress test also searches it for
    // "16 MiB" to leave one case out of the byte comparison, so that part of the text has a
    // meaning.
    const char* name;
    /// The file's text, made from the good record's JSON; or (when null) `place` sets it up.
    std::function<std::string(Json)> file;
    // Together with change this gives the whole expectation. "curLv a text" has Good and a change
    // to level 1, so the result must be the good record with everything but the level intact.
    Loads loads;
    /// What the loaded record differs in from the record it loads from.
    std::function<void(Progress&)> change;
    // When true, exactly one file named with the ".bad-" suffix must appear after loading; when
    // false, none may.
    bool keptAside;
    /// A text the log must hold ("" when nothing may be logged as an error).
    const char* logged;
    // Runs after the files have been written, so it may remove or replace the good file or its
    // backup. It comes last and defaults to null so that cases described by their text alone can
    // omit it.
    std::function<void(Place&)> place = nullptr;
};

// Paths handed to a case's place function, so it can work on the file system itself, with folders,
// pipes and links that a text cannot express.
struct Place {
    fs::path data;
    fs::path file() const { return data / PlayerData::kFileName; }
    fs::path backup() const { return data / (std::string(PlayerData::kFileName) + ".bak"); }
};

// Returns a reference into the caller's JSON, so writing through it changes that value, and it is
// valid only as long as that value lives.
Json& info(Json& j) {
    return j["playerInfo"];
}

// Takes the JSON by value, so the caller's copy stays whole. An existing key is overwritten and
// the rest of the record is left as it was, which limits the damage to one field.
std::string withKey(Json j, const char* key, Json value) {
    info(j)[key] = std::move(value);
    return text(j);
}

// Gives one key a new name and keeps its value. The entries are gathered in a second object and
// put back only after the loop, since the loop is still walking over the original.
std::string renamedKey(Json j, const char* from, const char* to) {
    Json& p = info(j);
    Json moved = Json::object();
    for (auto& [k, v] : p.items())
        moved[k == from ? std::string(to) : k] = v;
    p = moved;
    return text(j);
}

// Builds the text by hand, each value repeating its key: for n = 2 and prefix "e" it gives
// {"e0":"e0","e1":"e1"}, and for n = 0 it gives {}. The values are texts because the sent-event
// entries accept nothing else.
std::string manyKeys(std::size_t n, const char* prefix) {
    std::string out = "{";
    for (std::size_t i = 0; i < n; ++i)
        out += fmt::format("{}\"{}{}\":\"{}{}\"", i ? "," : "", prefix, i, prefix, i);
    return out + "}";
}

// For cases that expect the starting record unchanged. It is a callable that does nothing, not a
// null, because expected() calls the change without checking it.
const auto kNone = [](Progress&) {};

std::vector<ProgressCase> progressCases() {
    // Makes a change that assigns one field through a member pointer. Both arguments are captured
    // by copy, since the returned function outlives this call.
    const auto set = [](auto field, auto value) { return [=](Progress& s) { s.*field = value; }; };
    // Damage to the text as a whole, or to playerInfo as a whole, leads to the backup. Damage to a
    // single field keeps the file and costs only that field: a number out of range moves to the
    // nearest limit, while a value of the wrong kind gives way to the default. The last cases
    // change the file system instead of the text.
    return {
        {"a good file", [](Json j) { return text(j); }, Loads::Good, kNone, false, ""},
        {"a byte-order mark before the text", [](Json j) { return "\xEF\xBB\xBF" + text(j); }, Loads::Good,
         kNone, false, ""},
        {"white space and line breaks after the value", [](Json j) { return text(j) + "\n\r\n \t\n"; },
         Loads::Good, kNone, false, ""},
        {"NUL bytes after the value", [](Json j) { return text(j) + std::string(16, '\0'); }, Loads::Backup,
         kNone, true, "holds NUL bytes"},
        {"garbage after the value", [](Json j) { return text(j) + "garbage"; }, Loads::Backup, kNone, true,
         "not JSON"},
        {"a second value after the first", [](Json j) { return text(j) + text(j); }, Loads::Backup, kNone,
         true, "not JSON"},
        {"cut short mid-write", [](Json j) { return text(j).substr(0, 120); }, Loads::Backup, kNone, true,
         "not JSON"},
        {"an empty file", [](Json) { return std::string(); }, Loads::Backup, kNone, true, "empty text"},
        {"white space only", [](Json) { return std::string("\n \n"); }, Loads::Backup, kNone, true,
         "empty text"},
        {"binary garbage",
         [](Json) {
             // The literal is split after the first escape because a hex escape takes in all hex
             // digits that follow, and the E of the next part is one. The length 9 is 1 + 3 + 5
             // characters and must be changed along with the text.
             return std::string("\x7f"
                                "ELF\x02\x01\x01\xff\xfe",
                                9);
         },
         Loads::Backup, kNone, true, "not JSON"},
        {"an array instead of an object", [](Json) { return std::string("[1,2,3]"); }, Loads::Backup, kNone,
         true, "holds array, not an object"},
        {"a number instead of an object", [](Json) { return std::string("42"); }, Loads::Backup, kNone, true,
         "holds number"},
        {"null", [](Json) { return std::string("null"); }, Loads::Backup, kNone, true, "holds null"},
        {"the top-level key renamed",
         [](Json j) { return "{\"playerInfo2\":" + j["playerInfo"].dump() + "}"; }, Loads::Backup, kNone,
         true, "none of its keys is known"},
        {"unknown top-level keys only", [](Json) { return std::string(R"({"level":40,"gold":9000})"); },
         Loads::Backup, kNone, true, "none of its keys is known"},
        {"every key of playerInfo renamed",
         [](Json j) {
             // Appends an underscore to each key, so playerInfo itself is found but nothing in it
             // is. The loader must treat that as a lost record and take the backup, not accept it
             // with every field at its default.
             Json p = Json::object();
             for (auto& [k, v] : info(j).items())
                 p[k + "_"] = v;
             info(j) = p;
             return text(j);
         },
         Loads::Backup, kNone, true, "playerInfo: none of its keys is known"},
        {"playerInfo a text", [](Json j) { return (j["playerInfo"] = "lost", text(j)); }, Loads::Backup,
         kNone, true, "playerInfo: expected an object"},
        {"one key of playerInfo renamed (curLv)", [](Json j) { return renamedKey(j, "curLv", "curLevel"); },
         Loads::Good, set(&Progress::curLv, 1), true, "playerInfo.curLevel: unknown key, dropped"},
        {"an unknown key beside good ones", [](Json j) { return (j["cheat"] = true, text(j)); }, Loads::Good,
         kNone, true, "cheat: unknown key, dropped"},
        {"curLv a text", [](Json j) { return withKey(j, "curLv", "12"); }, Loads::Good,
         set(&Progress::curLv, 1), true, "playerInfo.curLv: expected an integer, found string"},
        {"curLv a fraction", [](Json j) { return withKey(j, "curLv", 3.7); }, Loads::Good,
         set(&Progress::curLv, 1), true, "playerInfo.curLv: expected an integer"},
        {"curLv below 1", [](Json j) { return withKey(j, "curLv", -3); }, Loads::Good,
         set(&Progress::curLv, 1), true, "playerInfo.curLv: -3 is below 1; repaired to 1"},
        {"curLv 0", [](Json j) { return withKey(j, "curLv", 0); }, Loads::Good, set(&Progress::curLv, 1),
         true, "playerInfo.curLv: 0 is below 1"},
        {"curLv above the maximum", [](Json j) { return withKey(j, "curLv", 1000000); }, Loads::Good,
         set(&Progress::curLv, L::kMaxLevel), true, "repaired to 99999"},
        {"curLv a 20-digit number",
         [](Json j) { return withKey(j, "curLv", std::uint64_t{12345678901234567890ULL}); }, Loads::Good,
         set(&Progress::curLv, L::kMaxLevel), true, "is beyond an integer"},
        {"curJewelCount negative", [](Json j) { return withKey(j, "curJewelCount", -5); }, Loads::Good,
         set(&Progress::jewels, 0), true, "playerInfo.curJewelCount: -5 is below 0"},
        {"curJewelCount beyond an int", [](Json j) { return withKey(j, "curJewelCount", 99999999999LL); },
         Loads::Good, set(&Progress::jewels, L::kMaxJewels), true, "playerInfo.curJewelCount"},
        {"damageSkillLv negative", [](Json j) { return withKey(j, "damageSkillLv", -1); }, Loads::Good,
         set(&Progress::damage, 0), true, "playerInfo.damageSkillLv: -1 is below 0"},
        {"damageSkillLv absurd", [](Json j) { return withKey(j, "damageSkillLv", 2147483647); }, Loads::Good,
         set(&Progress::damage, L::kMaxSkillLv), true, "repaired to 9999"},
        {"hpSkillLv absurd", [](Json j) { return withKey(j, "hpSkillLv", 1000000000); }, Loads::Good,
         set(&Progress::hp, L::kMaxSkillLv), true, "playerInfo.hpSkillLv"},
        {"TotalTime negative", [](Json j) { return (j["TotalTime"] = -100, text(j)); }, Loads::Good,
         set(&Progress::totalTime, 0), true, "TotalTime: -100 is below 0"},
        {"TotalTime at the end of an int", [](Json j) { return (j["TotalTime"] = 2147483647, text(j)); },
         Loads::Good, set(&Progress::totalTime, L::kMaxPlayTime), true, "TotalTime: 2147483647 is above"},
        {"curCharId naming no character", [](Json j) { return withKey(j, "curCharId", "99"); }, Loads::Good,
         set(&Progress::curChar, std::string("1")), true, "playerInfo.curCharId: \"99\" names no row"},
        {"curCharId empty", [](Json j) { return withKey(j, "curCharId", ""); }, Loads::Good,
         set(&Progress::curChar, std::string("1")), true, "playerInfo.curCharId"},
        {"curCharId no number", [](Json j) { return withKey(j, "curCharId", "Char_2"); }, Loads::Good,
         set(&Progress::curChar, std::string("1")), true, "playerInfo.curCharId"},
        {"selectCharId 0", [](Json j) { return withKey(j, "selectCharId", "0"); }, Loads::Good,
         set(&Progress::selectChar, std::string("1")), true, "playerInfo.selectCharId"},
        {"picks naming no element", [](Json j) { return withKey(j, "_Elementstr", Json::array({"99"})); },
         Loads::Good, set(&Progress::picks, std::vector<std::string>{"1"}), true, "playerInfo._Elementstr"},
        {"picks with one bad id",
         [](Json j) {
             // One valid id stays, so the list is shortened to it. Only when no valid id is left,
             // as in the case before, does the list fall back to element 1.
             return withKey(j, "_Elementstr", Json::array({"2", "x"}));
         },
         Loads::Good, set(&Progress::picks, std::vector<std::string>{"2"}), true,
         "1 id(s) naming no element dropped"},
        {"picks holding a number", [](Json j) { return withKey(j, "_Elementstr", Json::array({3})); },
         Loads::Good, set(&Progress::picks, std::vector<std::string>{"1"}), true,
         "playerInfo._Elementstr[0]: expected a text"},
        {"curUnlockElementId past the table", [](Json j) { return withKey(j, "curUnlockElementId", "40"); },
         Loads::Good, set(&Progress::unlockElement, std::string("12")), true,
         "playerInfo.curUnlockElementId"},
        {"unlockPercent beyond a float",
         [](Json j) { return (info(j)["elementList"][2]["unlockPercent"] = 1e39, text(j)); }, Loads::Good,
         set(&Progress::percent3, L::kMaxUnlockPercent), true, "elementList[2].unlockPercent"},
        {"unlockPercent negative",
         [](Json j) { return (info(j)["elementList"][2]["unlockPercent"] = -2, text(j)); }, Loads::Good,
         set(&Progress::percent3, 0.0f), true, "elementList[2].unlockPercent: -2 is outside"},
        {"unlockPercent a text",
         [](Json j) { return (info(j)["elementList"][2]["unlockPercent"] = "full", text(j)); }, Loads::Good,
         set(&Progress::percent3, 0.0f), true, "elementList[2].unlockPercent: expected a number"},
        {"more elements than the table",
         [](Json j) {
             // Ids 13 to 20 are 8 entries past the 12 rows, the number the log must state. They
             // are marked unlocked so that any entry not dropped would show in the unlocked list.
             for (int k = 13; k <= 20; ++k)
                 info(j)["elementList"].push_back({{"isUnlock", true}, {"id", std::to_string(k)}});
             return text(j);
         },
         Loads::Good, kNone, true, "8 entries beyond the table's 12 rows dropped"},
        {"an element entry with another id",
         [](Json j) { return (info(j)["elementList"][4]["id"] = "9", text(j)); }, Loads::Good, kNone, true,
         "elementList[4].id: \"9\" at this place; repaired to \"5\""},
        {"an element entry with another type",
         [](Json j) { return (info(j)["elementList"][1]["elementType"] = "Plasma", text(j)); }, Loads::Good,
         kNone, true, "elementList[1].elementType: \"Plasma\""},
        {"an element entry a number", [](Json j) { return (info(j)["elementList"][2] = 7, text(j)); },
         Loads::Good,
         [](Progress& s) {
             // Index 2 is element 3, so its unlock and its percentage are lost. The count of
             // elements stays 12, which shows that the entry is replaced and the later ones do not
             // move up.
             s.unlockedElements = {"1", "2"};
             s.percent3 = 0;
         },
         true, "elementList[2]: expected an object"},
        {"a character's unlock flag a text",
         [](Json j) { return (info(j)["charList"][1]["isUnlock"] = "yes", text(j)); }, Loads::Good,
         set(&Progress::unlockedChars, std::vector<std::string>{"1"}), true,
         "charList[1].isUnlock: expected true or false"},
        {"more characters than the table",
         [](Json j) {
             // Ids 7 to 10 are 4 entries past the 6 rows.
             for (int k = 7; k <= 10; ++k)
                 info(j)["charList"].push_back({{"isUnlock", true}, {"id", std::to_string(k)}});
             return text(j);
         },
         Loads::Good, kNone, true, "4 entries beyond the table's 6 rows dropped"},
        {"elementList a text", [](Json j) { return withKey(j, "elementList", "all"); }, Loads::Good,
         [](Progress& s) {
             // With the whole list unusable the elements go back to the starting state, in which 1
             // and 2 are unlocked and the percentage of 3 is 0.
             s.unlockedElements = {"1", "2"};
             s.percent3 = 0;
         },
         true, "playerInfo.elementList: expected an array"},
        {"a sent-event entry not a text",
         [](Json j) {
             // A list of pairs that each begin with a text becomes a JSON object. Entry b holds a
             // number and is dropped, so one of the two entries remains.
             return (j["timeEventDict"] = {{"a", "a"}, {"b", 5}}, text(j));
         },
         Loads::Good, set(&Progress::timeEvents, std::size_t{1}), true, "timeEventDict.b: expected a text"},
        {"100,000 sent-event entries",
         [](Json j) {
             // The compact text ends with the empty timeEventDict and the outer brace, "{}}".
             // Cutting those 3 characters leaves the key and its colon, and the large object and a
             // new closing brace take their place. This needs timeEventDict to be the last key and
             // empty in the good record.
             std::string t = text(j);
             return t.substr(0, t.size() - 3) + manyKeys(100000, "e") + "}";
         },
         Loads::Good, set(&Progress::timeEvents, std::size_t{100000}), false, ""},
        {"100,000 unknown keys", [](Json) { return manyKeys(100000, "k"); }, Loads::Backup, kNone, true,
         "and 99981 more"},
        {"nesting 100,000 deep under a known key",
         [](Json j) {
             // Cuts only the outer closing brace and adds the key once more, now with nested
             // arrays. The log must report an array, so it is the later of the two values that
             // counts. The depth would exhaust the stack of a parser that calls itself for each
             // level.
             std::string t = text(j);
             return t.substr(0, t.size() - 1) + ",\"timeEventDict\":" + std::string(100000, '[') +
                    std::string(100000, ']') + "}";
         },
         Loads::Good, kNone, true, "timeEventDict: expected an object, found array"},
        {"larger than 16 MiB", [](Json j) { return text(j) + std::string(17u << 20, ' '); }, Loads::Backup,
         kNone, true, "more than the 16777216 allowed"},
        {"a folder in place of the file", nullptr, Loads::Backup, kNone, true, "is a folder",
         [](Place& p) {
             // The file has to go first, because a folder cannot be created where a file stands.
             // The inner folder keeps the outer one from being empty, so a plain remove of it
             // fails.
             fs::remove(p.file());
             fs::create_directories(p.file() / "inside");
         }},
        {"a named pipe in place of the file", nullptr, Loads::Backup, kNone, true, "not a regular file",
         [](Place& p) {
             // mkfifo fails when the path exists, hence the removal. Opening a pipe for reading
             // normally blocks until a writer appears, so a loader that opened it without looking
             // at its type would hang the test.
             fs::remove(p.file());
             ASSERT_EQ(::mkfifo(p.file().c_str(), 0644), 0);
         }},
        {"a link to a device in place of the file", nullptr, Loads::Backup, kNone, true, "not a regular file",
         [](Place& p) {
             // The device never reports an end, so reading it to the end would not finish. The
             // loader has to judge what the link points to, not the link.
             fs::remove(p.file());
             fs::create_symlink("/dev/zero", p.file());
         }},
        {"the file missing, its backup good", nullptr, Loads::Backup, kNone, false, "",
         [](Place& p) { fs::remove(p.file()); }},
        {"the file and its backup both damaged", nullptr, Loads::Defaults, kNone, true,
         "the backup is damaged too",
         [](Place& p) {
             // Each stream is a temporary that closes at the end of its statement, so both texts
             // are on disk before the record is opened.
             std::ofstream(p.file()) << "{\"playerInfo\":";
             std::ofstream(p.backup()) << "garbage";
         }},
        {"the file damaged, no backup", nullptr, Loads::Defaults, kNone, true, "no usable backup",
         [](Place& p) {
             std::ofstream(p.file()) << "garbage";
             fs::remove(p.backup());
         }},
        {"a folder named like the backup", nullptr, Loads::Good, kNone, false, "",
         [](Place& p) {
             // Loading a good file must not complain about the backup's place. What a save does
             // there is covered by AFolderNamedLikeTheBackupNeverStopsASave.
             fs::remove(p.backup());
             fs::create_directories(p.backup() / "inside");
         }},
    };
}

// The fixture supplies a fresh data folder and the shipped tables for each test; the helpers here
// serve the two tests that run many cases within one folder.
class DamagedRecordTest : public test::ProgressFolderTest {
protected:
    // SetUp runs once per test, not once per case, so files kept aside by one case would otherwise
    // be counted in the next. remove_all also takes folders with content, and it removes a link
    // without following it.
    void clearData() {
        for (const fs::directory_entry& e : fs::directory_iterator(dataDir()))
            fs::remove_all(e.path());
    }
    // A match at position 0 means the name starts with the prefix. What follows it varies from run
    // to run, so callers count the files or read the first one.
    std::vector<std::string> asideFiles(const std::string& name) const {
        std::vector<std::string> aside;
        for (const std::string& f : dataFiles())
            if (f.rfind(name + ".bad-", 0) == 0) aside.push_back(f);
        return aside;
    }
    /// The first warning or error, with the test's own folder left out.
    std::string firstError(const wm::LogCapture& log) const {
        // Lines below Warning are passed over; this relies on the log levels being declared in
        // rising order.
        for (const wm::LogLine& line : log.lines()) {
            if (line.level < wm::LogLevel::Warning) continue;
            std::string text = line.text;
            // Removing the folder, with its slash, leaves bare file names, so the tables do not
            // depend on where the build lies. Each pass shortens the text, so the loop ends.
            const std::string folder = dataDir().string() + "/";
            for (std::size_t at; (at = text.find(folder)) != std::string::npos;)
                text.erase(at, folder.size());
            // Cut after the folder has been removed, so the 110 characters go to the message and
            // not to the path.
            return text.substr(0, 110);
        }
        return "—";
    }

    std::vector<std::string> table_;
};

// The change is applied to the record the case loads from, so a case names only what its damage
// costs.
Progress expected(const ProgressCase& c) {
    Progress s = c.loads == Loads::Good     ? goodProgress()
                 : c.loads == Loads::Backup ? backupProgress()
                                            : Progress{};
    c.change(s);
    return s;
}

// Each case is loaded twice: the first load must give the expected record, and the second must
// give the same from what the first left on disk, without errors. The checks are EXPECTs, so a
// failing case does not stop the others and the table is still written in full.
TEST_F(DamagedRecordTest, ProgressLosesNoMoreThanTheDamagedFieldAndKeepsTheFileAsItWas) {
    std::vector<std::string> rows;
    for (const ProgressCase& c : progressCases()) {
        SCOPED_TRACE(c.name);
        clearData();
        Place place{dataDir()};
        // The backup and a good file are always laid down first, then damaged by text, by place or
        // by both. A case with only a place function therefore starts from a valid pair.
        writeData(std::string(PlayerData::kFileName) + ".bak", text(progressJson(backupProgress())) + "\n");
        writeData(PlayerData::kFileName, text(progressJson(goodProgress())) + "\n");
        if (c.file) writeData(PlayerData::kFileName, c.file(progressJson(goodProgress())));
        if (c.place) c.place(place);

        // Must exist before the record is opened, because the messages checked below come from
        // loading.
        wm::LogCapture log;
        const PlayerData data;
        EXPECT_EQ(summaryOf(data), expected(c));
        const std::vector<std::string> aside = asideFiles(PlayerData::kFileName);
        EXPECT_EQ(aside.size(), c.keptAside ? 1u : 0u);
        if (*c.logged) {
            EXPECT_TRUE(log.contains(c.logged)) << firstError(log);
        } else {
            EXPECT_FALSE(log.hasErrors()) << firstError(log);
        }
        // Cases set up by a place function have no text to compare with. The 17 MiB case is left
        // out by its name; for the others the file kept aside must match the damaged text byte for
        // byte.
        if (c.file && c.keptAside && !aside.empty() &&
            std::string_view(c.name).find("16 MiB") == std::string::npos) {
            EXPECT_EQ(readData(aside.front()), c.file(progressJson(goodProgress())))
                << "kept aside as it was";
        }

        // What is in place now loads as it was loaded, with nothing more to repair or keep aside.
        wm::LogCapture again;
        const PlayerData reopened;
        EXPECT_EQ(summaryOf(reopened), expected(c));
        EXPECT_FALSE(again.hasErrors()) << firstError(again);
        // The count must not grow: a second file here would mean that the first load left
        // something in place that still needed repair.
        EXPECT_EQ(asideFiles(PlayerData::kFileName).size(), aside.size());

        rows.push_back(fmt::format("| {} | {} | {} | {} |", c.name,
                                   c.loads == Loads::Good     ? "the file"
                                   : c.loads == Loads::Backup ? "the backup"
                                                              : "the defaults",
                                   aside.empty() ? "—" : "PlayerData.bad-<time>", firstError(log)));
        // Describes the first load, completing the row begun above.
        rows.back() += " " + describe(summaryOf(data)) + " |";
    }
    std::ofstream out(fs::path(WM_BINARY_DIR) / "damaged-records.md");
    out << "| case | loaded from | kept aside | first line logged | loaded |\n|---|---|---|---|---|\n";
    for (const std::string& r : rows)
        out << r << "\n";
}

// The file is never written here, only its backup. No setter is called either, so the file found
// at the end was put there by loading alone.
TEST_F(DamagedRecordTest, AMissingFileRestoredFromItsBackupWritesTheBackupBack) {
    writeData(std::string(PlayerData::kFileName) + ".bak", text(progressJson(backupProgress())) + "\n");
    wm::LogCapture log;
    PlayerData data;
    EXPECT_EQ(summaryOf(data), backupProgress());
    EXPECT_TRUE(log.contains("restoring the last good copy"));
    EXPECT_TRUE(fs::is_regular_file(dataFile(PlayerData::kFileName)));
}

TEST_F(DamagedRecordTest, AFolderNamedLikeTheBackupNeverStopsASave) {
    writeData(PlayerData::kFileName, text(progressJson(goodProgress())) + "\n");
    // The folder has content, so it cannot simply be replaced by a file of the same name.
    fs::create_directories(dataFile(std::string(PlayerData::kFileName) + ".bak") / "inside");
    PlayerData data;
    // Started after loading, so the message checked below belongs to the saves.
    wm::LogCapture log;
    data.curGameLv(13);
    data.curGameLv(14);
    EXPECT_TRUE(log.contains("the backup was not refreshed"));
    // A second record reads from disk, so 14 proves that the last save arrived even though the
    // backup could not be refreshed.
    EXPECT_EQ(PlayerData().curGameLv(), 14);
}

TEST_F(DamagedRecordTest, AFolderThatCannotBeWrittenLoadsTheDefaultsAndSavesNothing) {
    // The fixture's TearDown clears this override, so the next test gets its own folder again.
    wm::setDataDir("/proc/self"); // read-only even for root
    wm::LogCapture log;
    PlayerData data;
    data.curGameLv(5);
    EXPECT_EQ(data.curGameLv(), 5) << "play goes on in memory";
    EXPECT_TRUE(log.contains("cannot write"));
}

TEST_F(DamagedRecordTest, TheSettersKeepToTheLimitsSoTheArithmeticCannotOverflow) {
    PlayerData data;
    data.curGameLv(L::kMaxLevel);
    // The sum, 100000, still fits an int, and the setter brings it back to 99999. Because the
    // stored value never passes the limit, adding one to it cannot overflow.
    data.curGameLv(data.curGameLv() + 1);
    EXPECT_EQ(data.curGameLv(), L::kMaxLevel);
    data.curJewelCount(std::numeric_limits<int>::max());
    EXPECT_EQ(data.curJewelCount(), L::kMaxJewels);
    data.curJewelCount(-1);
    EXPECT_EQ(data.curJewelCount(), 0);
    // The largest int is held to kMaxSkillLv on the way in. The two getters below multiply and add
    // with the stored level: 15 * 9999 is 149985, while 15 times the largest int would overflow.
    data.hpSkillLv(std::numeric_limits<int>::max());
    data.damageSkillLv(std::numeric_limits<int>::max());
    EXPECT_EQ(data.PlayerMaxHp(), GameConfigData::Instance().playerOriMaxHp + 15 * L::kMaxSkillLv);
    EXPECT_EQ(data.PlayerAttackNum(), GameConfigData::Instance().playerOriAttackNum + L::kMaxSkillLv);
    data.TotalTime(L::kMaxPlayTime);
    data.TotalTime(data.TotalTime() + 1);
    EXPECT_EQ(data.TotalTime(), L::kMaxPlayTime);
    // Comparisons with NaN are false, so a range check written as "below the minimum or above the
    // maximum" would let it through. It has to end as 0.
    data.SetElementUnlockPercent("3", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(data.GetElementUnlockPercent("3"), 0.0f);
}

// One damaged settings file and the values expected from it. A missing or unreadable field takes
// its default, which the cases show to be sound on, volumes 100 and quality 0.
struct SettingsCase {
    const char* name;
    const char* file;
    /// Expected after loading: sound on, volumes, quality.
    bool soundOn;
    // Compared exactly, which holds because the volumes in the cases are whole numbers that a
    // float represents without rounding.
    float soundVolume, musicVolume;
    // The enum's number, from 0 to 3. Values past either end move to that end, while a fraction is
    // no integer and gives the default 0.
    int quality;
    bool keptAside;
    const char* logged;
};

// The good backup has the sound off, volume 10: reading those proves that it was used.
const SettingsCase kSettingsCases[] = {
    {"good", R"({"SoundOn":true,"SoundVolume":40,"MusicVolume":60,"QualityLevel":2})", true, 40, 60, 2, false,
     ""},
    {"a volume above 100", R"({"SoundVolume":250,"MusicVolume":60,"QualityLevel":2})", true, 100, 60, 2, true,
     "SoundVolume: 250 is outside 0 to 100; repaired to 100"},
    {"a volume below 0", R"({"SoundVolume":40,"MusicVolume":-1,"QualityLevel":2})", true, 40, 0, 2, true,
     "MusicVolume: -1 is outside"},
    {"a volume a text", R"({"SoundVolume":"loud","MusicVolume":60,"QualityLevel":2})", true, 100, 60, 2, true,
     "SoundVolume: expected a number, found string"},
    {"a volume beyond a float", R"({"SoundVolume":1e300,"MusicVolume":60})", true, 100, 60, 0, true,
     "SoundVolume: 1e+300 is beyond a number"},
    {"a quality level above the enum", R"({"SoundVolume":40,"MusicVolume":60,"QualityLevel":7})", true, 40,
     60, 3, true, "QualityLevel: 7 is above 3; repaired to 3"},
    {"a quality level below the enum", R"({"SoundVolume":40,"MusicVolume":60,"QualityLevel":-2})", true, 40,
     60, 0, true, "QualityLevel: -2 is below 0"},
    {"a quality level a fraction", R"({"SoundVolume":40,"MusicVolume":60,"QualityLevel":2.5})", true, 40, 60,
     0, true, "QualityLevel: expected an integer"},
    {"a switch a text", R"({"SoundOn":"off","SoundVolume":40,"MusicVolume":60,"QualityLevel":2})", true, 40,
     60, 2, true, "SoundOn: expected true or false"},
    {"every key renamed", R"({"Sound":false,"Volume":3})", false, 10, 100, 1, true,
     "none of its keys is known"},
    {"garbage", "garbage", false, 10, 100, 1, true, "not JSON"},
};

// Works like the progress test with a single load per case, and writes each row as soon as its
// case has run.
TEST_F(DamagedRecordTest, SettingsOutOfRangeAreRepairedAndTheRestKept) {
    std::ofstream out(fs::path(WM_BINARY_DIR) / "damaged-settings.md");
    out << "| case | loaded | kept aside | first line logged |\n|---|---|---|---|\n";
    for (const SettingsCase& c : kSettingsCases) {
        SCOPED_TRACE(c.name);
        clearData();
        // MusicVolume is left out on purpose of the comparison: the cases that fall back to this
        // backup expect its default, 100, beside the backup's own volume 10 and quality 1.
        writeData(std::string(PlayerSettingData::kFileName) + ".bak",
                  R"({"SoundOn":false,"SoundVolume":10,"QualityLevel":1})");
        writeData(PlayerSettingData::kFileName, c.file);
        wm::LogCapture log;
        const PlayerSettingData s;
        EXPECT_EQ(s.SoundState(), c.soundOn);
        EXPECT_EQ(s.SoundVolume(), c.soundVolume);
        EXPECT_EQ(s.MusicVolume(), c.musicVolume);
        EXPECT_EQ(static_cast<int>(s.QualityLevel()), c.quality);
        const std::size_t aside = asideFiles(PlayerSettingData::kFileName).size();
        EXPECT_EQ(aside, c.keptAside ? 1u : 0u);
        if (*c.logged) {
            EXPECT_TRUE(log.contains(c.logged)) << firstError(log);
        } else {
            EXPECT_FALSE(log.hasErrors()) << firstError(log);
        }
        out << fmt::format("| settings: {} | sound {}, volumes {}/{}, quality {} | {} | {} |\n", c.name,
                           s.SoundState() ? "on" : "off", s.SoundVolume(), s.MusicVolume(),
                           static_cast<int>(s.QualityLevel()), aside ? "PlayerSettingData.bad-<time>" : "—",
                           firstError(log));
    }
}

} // namespace
} // namespace wendmoor
