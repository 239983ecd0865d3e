#pragma once
// What every fuzz target sets up once: no display, no sound device, the real
// assets folder, fixed random numbers, and quiet logs (a fuzzer feeds
// millions of bad inputs, each one warned about).
namespace gh::fuzz {

void SetUpOnce();
// Called before each input: the same random numbers every time, so a
// reproducer reproduces.
void BeforeEachInput();

}  // namespace gh::fuzz
