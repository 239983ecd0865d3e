#include "platform/text/log.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace gh {
namespace {

std::mutex& SinkMutex() {
  static std::mutex m;
  return m;
}

LogSink& Sink() {
  static LogSink sink;
  return sink;
}

void Write(std::string_view prefix, std::string_view message) {
  // Copied out of the lock so a sink may log itself without deadlocking.
  LogSink sink;
  {
    std::lock_guard lock(SinkMutex());
    sink = Sink();
  }
  if (sink) {
    std::string line;
    line.reserve(prefix.size() + message.size());
    line.append(prefix).append(message);
    sink(line);
    return;
  }
  // One fwrite per piece under stderr's own lock keeps lines from interleaving.
  flockfile(stderr);
  fwrite(prefix.data(), 1, prefix.size(), stderr);
  fwrite(message.data(), 1, message.size(), stderr);
  fputc('\n', stderr);
  funlockfile(stderr);
}

}  // namespace

void LogInfo(std::string_view message) { Write("info: ", message); }
void LogWarning(std::string_view message) { Write("warning: ", message); }

void SetLogSink(LogSink sink) {
  std::lock_guard lock(SinkMutex());
  Sink() = std::move(sink);
}

}  // namespace gh
