#include <iostream>

#include "app/gl_probe.h"
#include "app/options.h"
#include "app/session.h"
#include "app/window_loop.h"
#include "platform/store/key_value_store.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // The game started by itself to name the machine's GL (see gl_probe.h).
  if (args.size() == 1 && args[0] == gh::kProbeGlArgument) return gh::RunGlProbe();
  std::string error;
  auto options = gh::ParseOptions(args, error);
  if (!options) {
    std::cerr << "gravehill: " << error << "\n" << gh::UsageText();
    return 2;
  }
  if (options->help) {
    std::cout << gh::UsageText();
    return 0;
  }
  if (options->version) {
    std::cout << "gravehill " GH_GAME_VERSION "\n";
    return 0;
  }
  int status = 1;
  if (gh::PrepareSession(*options))
    status = options->headless ? gh::RunHeadless(*options) : gh::RunWindow(*options);
  // Saves kept back by a lock are written (or warned about) now, before the
  // statics they need, the log among them, are torn down.
  gh::CloseGameStore();
  return status;
}
