#pragma once
// The game's diagnostic log. Lines go to stderr so stdout stays free for dumps;
// a sink can take them instead (tests capture warnings this way).
#include <functional>
#include <string_view>

namespace gh {

// Receives one whole line without its newline, e.g. "warning: disk full".
using LogSink = std::function<void(std::string_view line)>;

void LogInfo(std::string_view message);     // "info: <message>"
void LogWarning(std::string_view message);  // "warning: <message>"

// Sends every log line to `sink` from now on; an empty function restores stderr.
void SetLogSink(LogSink sink);

}  // namespace gh
