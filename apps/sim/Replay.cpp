/*
 * Carries a run through its whole life as a replay: it is recorded from a session, written as
 * JSON, read back with checks, and fed into a session again. The recorder and the player both work
 * through the session's frame hooks, one collecting inputs and state lines, the other reporting
 * the inputs and comparing the same state lines. loadReplay refuses a file whose content
 * fingerprint differs from the local one. Recording and playback must agree on two conventions: an
 * input carries the index of the frame that takes it in, while a check carries the number of
 * frames run so far.
 */
#include "Replay.h"

#include "Bots.h"
#include "core/GameDataMgr.h"
#include "duel/EnemyCtrl.h"
#include "platform/crypto/Md5.h"
#include "platform/host/DevelopmentHost.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/Files.h"
#include "platform/system/SystemInfo.h"
#include "player/PlayerCtrl.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace wendmoor::sim {

namespace {

constexpr const char* kFormat = "wendmoor-replay";

// Indexed by the numeric value of InputEvent::Kind when writing, and turned back into it by
// position when reading. The order must therefore follow the enum, and renaming or reordering an
// entry changes what existing replay files mean.
constexpr std::array<const char*, 5> kKinds = {"down", "move", "up", "keydown", "keyup"};
// Indexed by wm::Key in the same way. The array takes its size from Key::Count, so a key added to
// the enum without a name here would leave a null pointer in the last place.
constexpr std::array<const char*, static_cast<int>(wm::Key::Count)> kKeys = {
    "Escape", "Home", "Space", "Enter", "F3", "Left", "Right", "Up", "Down"};

bool isKey(wm::InputEvent::Kind kind) {
    return kind == wm::InputEvent::Kind::KeyDown || kind == wm::InputEvent::Kind::KeyUp;
}

// Writes the short form that inputFromJson reads. A first finger pressed at (540, 960) in frame 12
// becomes [12, "down", 0, 540.0, 960.0], and a Space press in the same frame becomes [12,
// "keydown", "Space"].
nlohmann::json inputToJson(const ReplayFile::Input& in) {
    const wm::InputEvent& e = in.event;
    nlohmann::json entry = {in.frame, kKinds[static_cast<int>(e.kind)]};
    if (isKey(e.kind))
        entry.push_back(kKeys[static_cast<int>(e.key)]);
    else
        entry.insert(entry.end(), {e.fingerId, e.position.x, e.position.y});
    return entry;
}

/// One input entry: [frame, kind, key] or [frame, kind, finger, x, y].
std::optional<ReplayFile::Input> inputFromJson(const nlohmann::json& entry) {
    // The size is tested before any element is indexed. Three is the length of the shorter form,
    // and the exact length is tested further down once the kind is known.
    if (!entry.is_array() || entry.size() < 3 || !entry[0].is_number_integer() || !entry[1].is_string())
        return std::nullopt;
    ReplayFile::Input in;
    in.frame = entry[0].get<long>();
    const auto kind = std::find(kKinds.begin(), kKinds.end(), entry[1].get<std::string>());
    if (kind == kKinds.end() || in.frame < 0) return std::nullopt;
    // The distance from the start of the name table is the enum value: "up" stands at index 2, so
    // it becomes the Kind with value 2.
    in.event.kind = static_cast<wm::InputEvent::Kind>(kind - kKinds.begin());
    if (isKey(in.event.kind)) {
        if (entry.size() != 3 || !entry[2].is_string()) return std::nullopt;
        const auto key = std::find(kKeys.begin(), kKeys.end(), entry[2].get<std::string>());
        if (key == kKeys.end()) return std::nullopt;
        in.event.key = static_cast<wm::Key>(key - kKeys.begin());
        return in;
    }
    // Finger events need exactly five elements. The position may be written as whole or fractional
    // numbers, but the finger must be an integer.
    if (entry.size() != 5 || !entry[2].is_number_integer() || !entry[3].is_number() || !entry[4].is_number())
        return std::nullopt;
    in.event.fingerId = entry[2].get<int>();
    in.event.position = {entry[3].get<float>(), entry[4].get<float>()};
    return in;
}

} // namespace

// Builds all but the inputs as an ordered document, so the keys come out in the order set here,
// and then appends the input list as text.
std::string ReplayFile::toJson() const {
    nlohmann::ordered_json doc;
    doc["format"] = kFormat;
    doc["version"] = kVersion;
    doc["seed"] = seed;
    doc["content"] = content;
    doc["attempts"] = attempts;
    doc["bot"] = bot;
    // An unset start level is written as null and not left out, because fromJson requires the key
    // to be there and reads null as unset.
    doc["start_level"] = startLevel ? nlohmann::ordered_json(*startLevel) : nlohmann::ordered_json();
    doc["template"] = templateKey;
    nlohmann::ordered_json messages = nlohmann::ordered_json::array();
    for (const HostMessage& m : host.messages)
        messages.push_back({m.objectName, m.method, m.argument});
    doc["host"] = {
        {"ads", std::string(wm::nameOf(host.ads))}, {"messages", messages}, {"ad_params", host.adParams}};
    doc["screen"] = {screenWidth, screenHeight};
    doc["records"] = records;
    doc["frames"] = frames;
    doc["lines"] = lines;
    nlohmann::ordered_json checkList = nlohmann::ordered_json::array();
    for (const Check& c : checks)
        checkList.push_back({c.frame, c.state});
    doc["checks"] = checkList;
    // One input a line keeps the file readable and its diffs small.
    std::string text = doc.dump(1);
    // The last brace in the dumped text is the one that closes the document. It is cut off
    // together with the white space before it, so that a comma and one more member can follow the
    // last value.
    text.erase(text.rfind('}'));
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    text += ",\n \"input\": [";
    for (std::size_t i = 0; i < input.size(); ++i)
        text += (i ? ",\n  " : "\n  ") + inputToJson(input[i]).dump();
    // With no inputs the bracket closes on the same line, giving "input": []. Either way the
    // closing brace removed above is put back, so the text parses as one object.
    text += input.empty() ? "]\n}\n" : "\n ]\n}\n";
    return text;
}

// Checks in stages: first that this is a replay at all, then its version, then each field, and
// last the rules that hold between values. The version comes before the fields so that a file of
// another version is reported as such and not as one with missing keys.
std::optional<ReplayFile> ReplayFile::fromJson(const std::string& text, std::string& error) {
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    // The parse is told not to throw, so broken text gives a discarded value. The object test must
    // come before value(), which throws on anything that is not an object.
    if (doc.is_discarded() || !doc.is_object() || doc.value("format", "") != kFormat) {
        error = "not a replay (no \"format\": \"wendmoor-replay\")";
        return std::nullopt;
    }
    if (doc.value("version", 0) != kVersion) {
        error = fmt::format("replay version {} is not the version {} this simulator plays",
                            doc.value("version", 0), kVersion);
        return std::nullopt;
    }
    ReplayFile file;
    // at() throws on a missing key and get() on a wrong type. One handler below turns both into an
    // error text, so the fields need no tests of their own.
    try {
        file.seed = doc.at("seed").get<std::uint64_t>();
        file.content = doc.at("content").get<std::string>();
        file.attempts = doc.at("attempts").get<int>();
        file.bot = doc.at("bot").get<std::string>();
        if (!doc.at("start_level").is_null()) file.startLevel = doc.at("start_level").get<int>();
        file.templateKey = doc.at("template").get<std::string>();
        const nlohmann::json& host = doc.at("host");
        // The answer is parsed straight into the host options, and the text is read again only to
        // quote it in the error.
        if (!wm::parseAdAnswer(host.at("ads").get<std::string>(), file.host.ads)) {
            error = fmt::format("host.ads: \"{}\" is no advert answer", host.at("ads").get<std::string>());
            return std::nullopt;
        }
        for (const nlohmann::json& m : host.at("messages"))
            file.host.messages.push_back(
                {m.at(0).get<std::string>(), m.at(1).get<std::string>(), m.at(2).get<std::string>()});
        file.host.adParams = host.at("ad_params").get<std::string>();
        // Replays from before the screen was recorded were all made on the simulator's screen.
        if (const auto screen = doc.find("screen"); screen != doc.end()) {
            // A file without this key keeps the defaults of ReplayFile, 1080 x 1920. Both limits
            // are inclusive: 64 and 16384 are accepted, 63 and 16385 are not.
            file.screenWidth = screen->at(0).get<int>();
            file.screenHeight = screen->at(1).get<int>();
            if (file.screenWidth < 64 || file.screenHeight < 64 || file.screenWidth > 16384 ||
                file.screenHeight > 16384) {
                error = fmt::format("screen: {} x {} is no screen size", file.screenWidth, file.screenHeight);
                return std::nullopt;
            }
        }
        file.records = doc.at("records").get<std::map<std::string, std::string>>();
        file.frames = doc.at("frames").get<long>();
        file.lines = doc.at("lines").get<std::vector<std::string>>();
        for (const nlohmann::json& c : doc.at("checks"))
            file.checks.push_back({c.at(0).get<long>(), c.at(1).get<std::string>()});
        const nlohmann::json& input = doc.at("input");
        for (std::size_t i = 0; i < input.size(); ++i) {
            // The error gives the entry's index counted from zero and quotes the entry, so it can
            // be found in the file.
            const std::optional<Input> in = inputFromJson(input[i]);
            if (!in) {
                error = fmt::format("input[{}]: not an input entry: {}", i, input[i].dump());
                return std::nullopt;
            }
            file.input.push_back(*in);
        }
    } catch (const nlohmann::json::exception& e) {
        error = fmt::format("not a complete replay: {}", e.what());
        return std::nullopt;
    }
    // Receives the parsed bot and is not used afterwards; only whether the name is known matters
    // here.
    BotKind kind;
    if (file.attempts < 1 || !parseBotKind(file.bot, kind)) {
        error = "not a complete replay: it needs at least one attempt and a known bot";
        return std::nullopt;
    }
    // writeRecords joins each name to the data folder, so a name has to stand for a file directly
    // in it. An empty name, ".", ".." and a name holding a "/" are refused.
    for (const auto& [name, content] : file.records)
        if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
            error = fmt::format("records: \"{}\" is no file name", name);
            return std::nullopt;
        }
    return file;
}

// Hashes a list with one line per file, its relative path and the MD5 of its bytes. Renaming or
// moving a file therefore changes the result even when its bytes stay the same, while the place of
// the content folder itself does not matter.
std::string contentFingerprint(const std::filesystem::path& contentDir) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(contentDir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path());
    // A directory iterator gives no fixed order, so without sorting the same folder could yield
    // different fingerprints.
    std::sort(files.begin(), files.end());
    std::string list;
    for (const std::filesystem::path& file : files) {
        const std::optional<std::string> bytes = wm::readFileText(file);
        // generic_string() writes "/" between folders on every platform, which keeps the list the
        // same across systems. A file that cannot be read is listed with the hash of empty text.
        list += std::filesystem::relative(file, contentDir).generic_string() + " " +
                wm::crypto::md5Hex(bytes.value_or("")) + "\n";
    }
    return wm::crypto::md5Hex(list);
}

void useReplayScreen(const ReplayFile& file) {
    wm::SystemInfo& system = wm::SystemInfo::current();
    system.screenWidth = file.screenWidth;
    system.screenHeight = file.screenHeight;
    // The safe area is the whole screen, so the playback sees no insets whatever the machine it
    // runs on has.
    system.safeArea = {0, 0, float(file.screenWidth), float(file.screenHeight)};
}

// The recorder stores this line and the player compares it as plain text, so any change to its
// wording, order or precision makes existing replays differ. The health values and the position
// appear only while their objects exist. Positions are rounded to three decimals: 1.23441 and
// 1.23442 both print as 1.234.
std::string gameStateLine() {
    const GameDataMgr& run = GameDataMgr::Instance();
    std::string line = fmt::format("stage {} power {}", static_cast<int>(run.gameStage), run.playerLvNum());
    if (const PlayerCtrl* player = PlayerCtrl::Instance) {
        line += fmt::format(" hp {}", player->playerHp());
        if (const wm::SceneObject* model = player->charGO.get()) {
            const wm::Vec3 at = model->transform().position();
            line += fmt::format(" at ({:.3f}, {:.3f}, {:.3f})", at.x, at.y, at.z);
        }
    }
    if (const EnemyCtrl* enemy = EnemyCtrl::Instance) line += fmt::format(" enemy {}", enemy->enemyHp());
    return line;
}

// The header brings what is known before the run, such as the seed and the records; the hooks fill
// in the rest. The tap and the hooks hold a pointer to this recorder, which is why it cannot be
// copied.
ReplayRecorder::ReplayRecorder(ReplaySession& session, ReplayFile header)
    : session_(session), file_(std::move(header)) {
    // stamp_ starts at 0, so inputs reported before the first frame runs belong to frame 0.
    session_.replayInput().setReportTap([this](const wm::InputEvent& event) {
        file_.input.push_back({stamp_, event});
    });
    FrameHooks hooks;
    // What is reported while a frame runs is taken in by the next one.
    hooks.running = [this](long frame) { stamp_ = frame + 1; };
    hooks.ran = [this](long frame) {
        // The index becomes a count: once frame 29 has run, frames is 30 and the first check is
        // stored with frame 30.
        file_.frames = frame + 1;
        if ((frame + 1) % ReplayFile::kCheckEvery == 0) file_.checks.push_back({frame + 1, gameStateLine()});
    };
    session_.setHooks(std::move(hooks));
}

// The session outlives the recorder and would otherwise go on calling into a destroyed object.
ReplayRecorder::~ReplayRecorder() {
    session_.replayInput().setReportTap({});
    session_.setHooks({});
}

// lines and endFrames_ grow together, so one index fits both. lost_ keeps that index, counted from
// zero, and losses() uses it to cut the run.
void ReplayRecorder::attemptEnded(const std::string& jsonLine, bool won) {
    file_.lines.push_back(jsonLine);
    endFrames_.push_back(session_.framesRun());
    if (!won) lost_.push_back(int(file_.lines.size()) - 1);
}

ReplayFile ReplayRecorder::whole() const {
    return file_;
}

// Each result is a copy of the whole run, shortened. If the second attempt was lost, k is 1 and
// the copy asks for 2 attempts and keeps 2 lines. The inputs are not shortened, and the number in
// the pair counts from zero.
std::vector<std::pair<int, ReplayFile>> ReplayRecorder::losses() const {
    std::vector<std::pair<int, ReplayFile>> out;
    for (int k : lost_) {
        // The run from its start to the end of that attempt: a playback stops there too.
        ReplayFile loss = file_;
        loss.attempts = k + 1;
        loss.lines.resize(std::size_t(k) + 1);
        const long end = endFrames_[std::size_t(k)];
        // Later checks describe frames this shorter run does not cover; one taken exactly at the
        // end is kept.
        std::erase_if(loss.checks, [end](const ReplayFile::Check& c) { return c.frame > end; });
        loss.frames = std::min(loss.frames, end);
        out.emplace_back(k, std::move(loss));
    }
    return out;
}

// Keeps a reference to the file, not a copy, so the file must outlive the player. Both lists are
// walked once from front to back, which relies on their entries being in frame order, as the
// recorder writes them.
ReplayPlayer::ReplayPlayer(ReplaySession& session, const ReplayFile& file) : session_(session), file_(file) {
    FrameHooks hooks;
    hooks.input = [this](long frame, wm::Input& input) {
        // Reports in recorded order every input due by now. Testing with <= also takes in an entry
        // whose frame has already passed, which would otherwise block those behind it.
        while (next_ < file_.input.size() && file_.input[next_].frame <= frame)
            input.report(file_.input[next_++].event);
    };
    hooks.ran = [this](long frame) {
        // The check stored with frame 30 is compared after frame 29 has run. After the first
        // difference the remaining checks are still stepped over but no longer compared, so the
        // message keeps naming where the runs parted.
        while (nextCheck_ < file_.checks.size() && file_.checks[nextCheck_].frame <= frame + 1) {
            const ReplayFile::Check& check = file_.checks[nextCheck_++];
            if (!mismatch_.empty() || check.frame != frame + 1) continue;
            const std::string now = gameStateLine();
            if (now != check.state)
                mismatch_ = fmt::format("at frame {} the game was \"{}\" when recorded and is \"{}\" now",
                                        check.frame, check.state, now);
        }
    };
    session_.setHooks(std::move(hooks));
}

ReplayPlayer::~ReplayPlayer() {
    session_.setHooks({});
}

// A state difference is reported before any difference in the lines, since it points to a frame
// and not just to an attempt. Only as many lines as were recorded are compared: extra ones are
// ignored, and a replay without lines is judged by its states alone.
std::string ReplayPlayer::verdict(const std::vector<std::string>& lines) const {
    if (!mismatch_.empty()) return mismatch_;
    for (std::size_t i = 0; i < file_.lines.size(); ++i) {
        if (i >= lines.size()) return fmt::format("attempt {} of {} did not end", i + 1, file_.lines.size());
        const std::string& line = lines[i];
        if (line != file_.lines[i])
            return fmt::format("attempt {} ended as {} when recorded and as {} now", i + 1, file_.lines[i],
                               line);
    }
    return {};
}

// The fingerprint reads the whole content folder, so it is left until the file has proved to be a
// valid replay. Every error begins with the replay's path.
std::optional<ReplayFile> loadReplay(const std::filesystem::path& path,
                                     const std::filesystem::path& contentDir, std::string& error) {
    std::string readError;
    const std::optional<std::string> text = wm::readFileText(path, &readError);
    if (!text) {
        error = fmt::format("{}: cannot read the replay: {}", path.string(), readError);
        return std::nullopt;
    }
    std::string problem;
    std::optional<ReplayFile> file = ReplayFile::fromJson(*text, problem);
    if (!file) {
        error = fmt::format("{}: {}", path.string(), problem);
        return std::nullopt;
    }
    const std::string content = contentFingerprint(contentDir);
    if (content != file->content) {
        error =
            fmt::format("{}: recorded with other content (fingerprint {}, the content in {} is {}); a replay "
                        "plays only on the content it was made with, so it is not played",
                        path.string(), file->content, contentDir.string(), content);
        return std::nullopt;
    }
    return file;
}

// Looks only at the folder itself, not at folders inside it. A folder that cannot be opened gives
// an empty map.
std::map<std::string, std::string> readRecords(const std::filesystem::path& dataDir) {
    std::map<std::string, std::string> records;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(dataDir, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The development host's analytics log is the host's, not a record the game plays from.
        if (!it->is_regular_file(ec) || name.ends_with(".bak") ||
            name == wm::DevelopmentHost::kAnalyticsFileName || name.find(".bad-") != std::string::npos ||
            name.find(".tmp") != std::string::npos)
            continue;
        // A file that cannot be read is left out, not stored as empty.
        if (const std::optional<std::string> text = wm::readFileText(it->path())) records[name] = *text;
    }
    return records;
}

// Writes in name order and stops at the first failure, leaving the files already written in place.
// Files in the folder that the map does not name are not removed.
bool writeRecords(const std::filesystem::path& dataDir, const std::map<std::string, std::string>& records,
                  std::string& error) {
    for (const auto& [name, text] : records) {
        std::string problem;
        if (!wm::writeFileAtomic(dataDir / name, text, {}, &problem)) {
            error = fmt::format("{}: {}", (dataDir / name).string(), problem);
            return false;
        }
    }
    return true;
}

} // namespace wendmoor::sim
