#pragma once
/// Replays: an attempt's inputs recorded to a small file and played back to the same end, frame
/// for frame. A replay holds what the run depends on — the seed, the saved records it started
/// from, how it was played (attempts, bot, level, template), the content's fingerprint and the
/// inputs of every fixed frame — and, to check the playback against, the game's state every
/// second and the JSON line of every attempt. A replay made with other content is refused.
/// The host app's answers are recorded as the simulator's host gives them: by its settings
/// (how adverts are answered, the messages it sends, its advert parameters).
///
/// Both apps use it: the simulator headless, the desktop game on screen (ReplaySession).

#include "HostOptions.h"
#include "ReplaySession.h"
#include "platform/input/InputEvent.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace wendmoor::sim {

struct ReplayFile {
    static constexpr int kVersion = 1;
    /// Frames between two recorded state checks.
    static constexpr long kCheckEvery = 30;

    std::uint64_t seed = 0;
    /// contentFingerprint() of the content it was recorded with.
    std::string content;
    int attempts = 1;
    std::string bot = "good";
    std::optional<int> startLevel;
    std::string templateKey;
    /// How the host app answered: adverts, the messages it sent, its advert parameters.
    HostOptions host;
    /// The screen the game saw, in pixels (touches are recorded in its pixels).
    int screenWidth = 1080;
    int screenHeight = 1920;
    /// The files of the data folder when the run began, by name.
    std::map<std::string, std::string> records;

    struct Input {
        /// The frame whose input step takes it in.
        long frame = 0;
        wm::InputEvent event;
    };
    std::vector<Input> input;
    struct Check {
        long frame = 0;
        std::string state;
    };
    std::vector<Check> checks;
    /// The simulator's JSON line of every attempt, in order (none from the desktop game, which
    /// prints none: its replays are checked by their states).
    std::vector<std::string> lines;
    long frames = 0;

    std::string toJson() const;
    /// Nothing, with `error` saying what is wrong, when the text is no replay of this version.
    static std::optional<ReplayFile> fromJson(const std::string& text, std::string& error);
};

/// A fingerprint of every file of a content folder (names and bytes).
std::string contentFingerprint(const std::filesystem::path& contentDir);

/// Gives the game the screen the replay was recorded on (before it boots).
void useReplayScreen(const ReplayFile& file);

/// The game's state in one line: stage, power, both health values and where the runner is.
std::string gameStateLine();

/// Records a session: attach before boot, take the file once it has played.
class ReplayRecorder {
public:
    ReplayRecorder(ReplaySession& session, ReplayFile header);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    /// An attempt ended (its JSON line as printed, and whether it was won).
    void attemptEnded(const std::string& jsonLine, bool won);
    /// The whole run as recorded.
    ReplayFile whole() const;
    /// The run up to the end of each lost attempt, one replay per loss, with its attempt number.
    std::vector<std::pair<int, ReplayFile>> losses() const;

private:
    ReplaySession& session_;
    ReplayFile file_;
    long stamp_ = 0;
    std::vector<int> lost_;
    std::vector<long> endFrames_;
};

/// Plays a replay back in `session` (built from the replay's own settings): feeds its inputs,
/// compares the state checks as they come. mismatch() holds the first difference.
class ReplayPlayer {
public:
    ReplayPlayer(ReplaySession& session, const ReplayFile& file);
    ~ReplayPlayer();
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    /// After play(): "" when the playback ended as recorded, else what differed first. `lines`
    /// are the JSON lines of the attempts played.
    std::string verdict(const std::vector<std::string>& lines) const;
    /// The first state check that differed, "" while none has.
    const std::string& mismatch() const { return mismatch_; }
    /// Every recorded frame has been played.
    bool finished() const { return session_.framesRun() >= file_.frames; }

private:
    ReplaySession& session_;
    const ReplayFile& file_;
    std::size_t next_ = 0;
    std::size_t nextCheck_ = 0;
    std::string mismatch_;
};

/// Reads and checks a replay file: nothing, with `error` naming the file, when it cannot be
/// played here (unreadable, not a replay, or made with other content than `contentDir`).
std::optional<ReplayFile> loadReplay(const std::filesystem::path& file,
                                     const std::filesystem::path& contentDir, std::string& error);

/// The data folder's files as a replay keeps them (not the backups).
std::map<std::string, std::string> readRecords(const std::filesystem::path& dataDir);
/// Writes them into an existing folder; false, with `error`, when one cannot be written.
bool writeRecords(const std::filesystem::path& dataDir, const std::map<std::string, std::string>& records,
                  std::string& error);

} // namespace wendmoor::sim
