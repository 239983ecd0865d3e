/*
 * Holds the hook log that probes share, and registers Probe.
 */
#include "probe.h"

namespace gh::test {

std::vector<std::string>& HookLog() {
  static std::vector<std::string> log;
  return log;
}

}  // namespace gh::test

using gh::test::Probe;
GH_COMPONENT(Probe);
