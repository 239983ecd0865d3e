#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace gh::synth {

// gh_synth <assets-folder> [sound ...]   writes every sound, or the named ones
// gh_synth --list                        names the sounds and where they go
// Returns the process exit code; reports go to `out`, problems to `error`.
int run_cli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& error);

}  // namespace gh::synth
