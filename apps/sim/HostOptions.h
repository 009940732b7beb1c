#pragma once
/// The host app's side of the command line, shared by the simulator and the desktop game:
/// how adverts are answered (--ads, simulator only), settings messages delivered after boot
/// (--host-message Object.Method=text, repeatable) and what getParams returns (--ad-params FILE).

#include "platform/host/AdProtocol.h"
#include "platform/host/RecordingHost.h"

#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace wendmoor::sim {

/// One engine message as the host sends it.
struct HostMessage {
    std::string objectName, method, argument;
};

struct HostOptions {
    wm::AdAnswer ads = wm::AdAnswer::Reward;
    std::vector<HostMessage> messages;
    /// The advert parameters the host answers with ("{}": none that override the game's own).
    std::string adParams = "{}";
};

/// Reads "Object.Method=text": the object is what comes before the first ".", the method what
/// lies between it and the first "=". False when either is empty or "=" is missing.
bool parseHostMessage(const std::string& text, HostMessage& out);

/// Declares --host-message and --ad-params on `app` (and --ads when `withAds`), writing into
/// `options`. A message that does not read, or a parameters file that cannot be read, is a
/// command-line error naming the option.
void addHostOptions(CLI::App& app, HostOptions& options, bool withAds);

/// Posts the messages through the host bridge (they reach the game in its next frame).
void sendHostMessages(const std::vector<HostMessage>& messages);

} // namespace wendmoor::sim
