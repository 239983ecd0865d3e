/*
 * Passes the command-line arguments, without the program name, to run_cli and returns its result
 * as the exit status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "synth/cli.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return gh::synth::run_cli(arguments, std::cout, std::cerr);
}
