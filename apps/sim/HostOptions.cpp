/*
 * Turns the host side of the command line into a HostOptions value and later passes its messages
 * to the bridge. The option callbacks fill the value while CLI11 parses, and report bad input by
 * throwing its ValidationError. Sending is a separate step, because the messages are to be
 * delivered after boot.
 */
#include "HostOptions.h"

#include "platform/host/HostBridge.h"
#include "platform/storage/Files.h"

#include <CLI/CLI.hpp>

namespace wendmoor::sim {
namespace {
/// A parameters file larger than this is not what a host would send.
constexpr std::size_t kMaxAdParamsBytes = 256 * 1024;
} // namespace

bool parseHostMessage(const std::string& text, HostMessage& out) {
    const std::size_t equals = text.find('=');
    const std::size_t dot = text.find('.');
    // The first dot must come before the first equals sign with at least one character between
    // them, so "A=b.c" and "A.=x" are both refused. An empty argument, as in "A.B=", is accepted.
    if (equals == std::string::npos || dot == std::string::npos || dot == 0 || dot + 1 >= equals)
        return false;
    out.objectName = text.substr(0, dot);
    // For "PlatformSetting.SetAdChannel=4" the dot is at 15 and the equals sign at 28, so the
    // method is the 12 characters from 16. Further dots or equals signs after the first equals
    // sign stay in the argument.
    out.method = text.substr(dot + 1, equals - dot - 1);
    out.argument = text.substr(equals + 1);
    return true;
}

// The callbacks hold `options` by reference and run during parsing, so it must outlive the parse
// of `app`.
void addHostOptions(CLI::App& app, HostOptions& options, bool withAds) {
    if (withAds) {
        app.add_option_function<std::string>(
               "--ads",
               [&options](const std::string& text) {
                   if (!wm::parseAdAnswer(text, options.ads))
                       throw CLI::ValidationError("--ads", "reward, fail, never or decline");
               },
               "How the host answers adverts: reward (runs to its end), fail, never (no answer) or decline "
               "(the player closes it early); default reward")
            ->check(CLI::IsMember({"reward", "fail", "never", "decline"}));
    }
    app.add_option_function<std::vector<std::string>>(
        "--host-message",
        [&options](const std::vector<std::string>& texts) {
            for (const std::string& text : texts) {
                HostMessage message;
                if (!parseHostMessage(text, message))
                    throw CLI::ValidationError("--host-message",
                                               "\"" + text + "\" is not Object.Method=text");
                options.messages.push_back(std::move(message));
            }
        },
        "A message from the host app to a scene object, delivered after boot: Object.Method=text "
        "(repeatable), "
        "e.g. PlatformSetting.SetAdChannel=4");
    app.add_option_function<std::string>(
           "--ad-params",
           [&options](const std::string& path) {
               std::string error;
               const std::optional<std::string> text = wm::readFileText(path, &error);
               if (!text) throw CLI::ValidationError("--ad-params", path + ": " + error);
               // The limit is inclusive: a file of exactly 262144 bytes passes.
               if (text->size() > kMaxAdParamsBytes)
                   throw CLI::ValidationError("--ad-params", path + ": larger than 256 KiB");
               options.adParams = *text;
           },
           "A JSON file: the advert parameters the host app answers with (getParams)")
        ->check(CLI::ExistingFile);
}

void sendHostMessages(const std::vector<HostMessage>& messages) {
    // Messages go out in the order they were given on the command line.
    for (const HostMessage& m : messages)
        wm::HostBridge::sendMessage(m.objectName, m.method, m.argument);
}

} // namespace wendmoor::sim
