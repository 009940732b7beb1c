// wendmoor-sim: the game without a window, for tests, CI and balance runs.

#include "Demo.h"
#include "Replay.h"
#include "SimOptions.h"
#include "SimSession.h"
#include "core/GameVersion.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/ContentReport.h"
#include "platform/audio/AudioOutput.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "platform/system/SystemInfo.h"
#include "stage/ContentChecks.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace {

// Follows the /proc/self/exe link, so the folder is that of the running binary even when it was
// started through PATH or a symlink. When the link cannot be read, argv[0] is resolved against the
// working directory instead; a bare command name then yields the working directory itself.
std::filesystem::path executableDir(const char* argv0) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::absolute(argv0).parent_path() : self.parent_path();
}

/// Prints every problem; 0 when there are none.
int validateContent() {
    // Relies on main having set the content root already. The problems and the closing summary go
    // to stdout, and the 0 or 1 returned becomes the exit status of the process.
    wm::ContentReport report;
    wendmoor::runContentChecks(report);
    for (const std::string& problem : report.problems())
        std::printf("%s\n", problem.c_str());
    if (report.ok()) {
        std::printf("content: no problems\n");
        return 0;
    }
    std::printf("content: %zu problem(s)\n", report.problems().size());
    return 1;
}

void printLine(const wendmoor::sim::AttemptReport& report) {
    std::printf("%s\n", report.jsonLine().c_str());
    // Flushed line by line, so a reader on a pipe sees each attempt as it ends, and the lines
    // already printed survive if a later attempt crashes.
    std::fflush(stdout);
}

/// Writes one replay; false, with the reason printed, when it cannot be written.
bool saveReplay(const std::filesystem::path& path, const wendmoor::sim::ReplayFile& file) {
    std::string error;
    std::error_code made;
    // A bare file name has no parent path, so there is no folder to make. `made` only keeps
    // create_directories from throwing; the write below decides the outcome.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), made);
    if (wm::writeFileAtomic(path, file.toJson(), {}, &error)) return true;
    std::fprintf(stderr, "record: %s: %s\n", path.string().c_str(), error.c_str());
    return false;
}

/// Plays the attempts and prints one JSON line for each; 0 when every attempt could be played
/// (and every replay asked for was written).
int playLevels(const wendmoor::sim::SimOptions& options, std::uint64_t seed) {
    wendmoor::sim::PlayConfig config;
    config.attempts = options.levels;
    wendmoor::sim::parseBotKind(options.bot, config.bot);
    wendmoor::sim::parseBotChoice(options.triple, config.choices.triple);
    wendmoor::sim::parseBotChoice(options.revive, config.choices.revive);
    wendmoor::sim::parseBotChoice(options.chest, config.choices.chest);
    wendmoor::sim::parseBotChoice(options.unlock, config.choices.unlock);
    wendmoor::sim::parseBotVisit(options.visit, config.choices.visit);
    // True only when the host is set to answer with the reward; under the other answers the bot is
    // told that watching an advert gains nothing.
    config.choices.advertsPay = options.host.ads == wm::AdAnswer::Reward;
    wendmoor::sim::parseSettingsVisit(options.settings, config.choices.settings);
    config.startLevel = options.startLevel;
    config.templateKey = options.templateKey;
    config.host = options.host;
    // Either option turns recording on. The fingerprint and the records are read only then, so a
    // plain run skips that work.
    const bool recording = !options.record.empty() || !options.recordLosses.empty();
    // Filled in before the session exists, so `records` holds the data folder as it stood before
    // the run. That is the state replayLevels writes back before it boots.
    wendmoor::sim::ReplayFile header{
        .seed = seed,
        .content = recording ? wendmoor::sim::contentFingerprint(options.contentDir) : "",
        .attempts = options.levels,
        .bot = options.bot,
        .startLevel = options.startLevel,
        .templateKey = options.templateKey,
        .host = options.host,
        .screenWidth = wm::SystemInfo::current().screenWidth,
        .screenHeight = wm::SystemInfo::current().screenHeight,
        .records =
            recording ? wendmoor::sim::readRecords(wm::dataDir()) : std::map<std::string, std::string>{}};
    wendmoor::sim::SimSession session(config);
    std::optional<wendmoor::sim::ReplayRecorder> recorder;
    // Attached before boot(), ahead of the first frame. Being declared after the session, the
    // recorder is also destroyed before it.
    if (recording) recorder.emplace(session, std::move(header));
    if (!session.boot()) return 1;
    // The recorder gets the same text that is printed. replayLevels builds its lines with
    // jsonLine() too, so changing that format affects how existing recordings compare.
    const auto reports = session.play([&](const wendmoor::sim::AttemptReport& report) {
        printLine(report);
        if (recorder) recorder->attemptEnded(report.jsonLine(), report.won);
    });
    // `&=` does not short-circuit: after one failed write the remaining replays are still tried,
    // and a single failure is enough for exit status 1. The recorder exists whenever one of the
    // two options is set, so it can be dereferenced below.
    bool saved = true;
    if (!options.record.empty()) saved &= saveReplay(options.record, recorder->whole());
    // Each loss needs at least one attempt line, since the level in its file name is read from the
    // last one. With level 12, seed 7 and k = 2 the file is lost-level12-seed7-attempt3.json.
    if (!options.recordLosses.empty())
        for (const auto& [k, loss] : recorder->losses())
            saved &= saveReplay(std::filesystem::path(options.recordLosses) /
                                    fmt::format("lost-level{}-seed{}-attempt{}.json",
                                                nlohmann::json::parse(loss.lines.back()).value("level", 0),
                                                seed, k + 1),
                                loss);
    // Fewer reports than attempts means play() stopped early, as at its hard frame limit. That
    // counts as failure even though the lines printed so far stand.
    return static_cast<int>(reports.size()) == config.attempts && saved ? 0 : 1;
}

/// Plays a replay back: 0 when it ended as recorded, frame for frame.
int replayLevels(const wendmoor::sim::SimOptions& options) {
    std::string error;
    const std::optional<wendmoor::sim::ReplayFile> file =
        wendmoor::sim::loadReplay(options.replay, options.contentDir, error);
    if (!file) {
        std::fprintf(stderr, "replay: %s\n", error.c_str());
        return 1;
    }
    // The run starts from the records it was recorded from, in a folder of its own.
    std::filesystem::path data = options.dataDir;
    // Stays empty when the options name a data folder. A non-empty value marks a folder made here,
    // the only kind removed at the end.
    std::string scratch;
    if (data.empty()) {
        scratch = (std::filesystem::temp_directory_path() / "wm-replay-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, so the string must be writable and must end in
        // them; afterwards it holds the real folder name.
        if (!::mkdtemp(scratch.data())) {
            std::fprintf(stderr, "replay: cannot make a data folder in %s\n",
                         std::filesystem::temp_directory_path().c_str());
            return 1;
        }
        data = scratch;
    }
    std::error_code made;
    std::filesystem::create_directories(data, made);
    // The records, data folder, seed and screen are all put in place before the session is built.
    // A session that had already read a save or drawn a random number would drift away from the
    // recording.
    if (!wendmoor::sim::writeRecords(data, file->records, error)) {
        std::fprintf(stderr, "replay: %s\n", error.c_str());
        return 1;
    }
    wm::setDataDir(data);
    // Replaces any seed main has set from the options.
    wm::random::seed(file->seed);
    wendmoor::sim::useReplayScreen(*file);

    wendmoor::sim::PlayConfig config;
    config.attempts = file->attempts;
    wendmoor::sim::parseBotKind(file->bot, config.bot);
    config.startLevel = file->startLevel;
    config.templateKey = file->templateKey;
    config.host = file->host;
    wendmoor::sim::SimSession session(config);
    wendmoor::sim::ReplayPlayer player(session, *file);
    // Stays 1 unless the game boots and the verdict comes back empty.
    int status = 1;
    if (session.boot()) {
        // A replay from the desktop game holds no attempt lines: it plays the frames recorded.
        const auto reports =
            file->lines.empty() ? session.playFrames(file->frames, printLine) : session.play(printLine);
        std::vector<std::string> lines;
        lines.reserve(reports.size());
        for (const wendmoor::sim::AttemptReport& report : reports)
            lines.push_back(report.jsonLine());
        // An empty verdict means a match; otherwise it is the reason to print. Both outcomes go to
        // stderr, which keeps stdout to the attempts' JSON lines.
        const std::string verdict = player.verdict(lines);
        if (verdict.empty()) {
            std::fprintf(stderr, "replay: %s ended as recorded (%zu attempt(s), %ld frames)\n",
                         options.replay.c_str(), reports.size(), session.framesRun());
            status = 0;
        } else {
            std::fprintf(stderr, "replay: %s did not end as recorded: %s\n", options.replay.c_str(),
                         verdict.c_str());
        }
    }
    // The error code overload does not throw, so a folder that cannot be removed leaves the
    // replay's status as it was.
    if (!scratch.empty()) std::filesystem::remove_all(scratch, made);
    return status;
}

} // namespace

// An exception nothing handles ends the process with its message, as it should.
int main(int argc, char** argv) { // NOLINT(bugprone-exception-escape)
    CLI::App app{"Wendmoor simulator"};
    wendmoor::sim::SimOptions options;
    wendmoor::sim::addSimOptions(app, options);
    // The macro returns from main by itself, with CLI11's exit code, after --help or a bad option.
    CLI11_PARSE(app, argc, argv);
    (void)wendmoor::gameVersion();

    if (options.verbose) wm::log::setEchoLevel(wm::LogLevel::Debug);
    // A recorded run needs its seed: an unseeded one is given one from the clock.
    std::uint64_t seed = options.seed.value_or(0);
    // Tests the option and not the number, because value_or(0) makes a missing seed look like a
    // requested seed of 0.
    if (!options.seed && (!options.record.empty() || !options.recordLosses.empty()))
        seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // A requested seed of 0 is still applied. With neither a seed nor a recording, the generator
    // is not seeded here, and the 0 passed on to playLevels reaches only its unused header.
    if (options.seed || seed != 0) wm::random::seed(seed);
    if (!options.dataDir.empty()) wm::setDataDir(options.dataDir);
    // The synthesised sounds are built beside the binaries; the silent backend still times them.
    wm::audio_output::setClipFolders({executableDir(argv[0]) / ".." / "content-gen"});
    // An unreadable catalog ends the program here only when validating. The other modes carry on,
    // and playLevels and replayLevels return 1 if boot() then fails.
    if (!wm::AssetDatabase::instance().setContentRoot(options.contentDir)) {
        if (options.validateContent) {
            std::printf("%s/catalog.json: cannot read the asset catalog\n", options.contentDir.c_str());
            return 1;
        }
    }
    // The order sets which mode wins when several are asked for: validation, then replay, then
    // level attempts, with the demo when none of them is chosen.
    if (options.validateContent) return validateContent();
    if (!options.replay.empty()) return replayLevels(options);
    if (options.levels > 0) return playLevels(options, seed);
    return wendmoor::sim::runDemo(options.frames);
}
