/*
 * Asks a second copy of the running program for the GL renderer's name over a pipe. Start spawns
 * the copy, whose side is RunGlProbe, and Wait collects its one line of output, then reaps it. The
 * destructor ends a probe nobody waited for. In a browser build these are stubs and no process is
 * started.
 */
#include "app/gl_probe.h"

#ifndef __EMSCRIPTEN__
#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

extern char** environ;
#endif

namespace gh {

#ifdef __EMSCRIPTEN__
bool GpuDeviceVisible() { return true; }
GlProbe::~GlProbe() { (void)pid_, (void)output_; }  // a page never starts one
bool GlProbe::Start() { return false; }
std::optional<std::string> GlProbe::Wait(double) { return std::nullopt; }
int RunGlProbe() { return 0; }
#else

namespace {

// Both sides use this marker, so Wait can find the answer among anything else printed to the same
// output.
constexpr const char* kAnswer = "gl-renderer ";
constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

// A monotonic clock keeps the deadline right when the system time is changed.
double NowSeconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

}  // namespace

bool GpuDeviceVisible() {
#ifdef __linux__
  // Mesa's hardware drivers open a DRM node, the proprietary ones their own
  // device; a machine with none of them has only software GL.
  std::error_code ec;
  // With the error code, a folder that cannot be opened is simply passed over instead of throwing.
  for (const char* folder : {"/dev/dri", "/dev"})
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0 || name.rfind("nvidia", 0) == 0 ||
          name == "dxg")
        return true;
    }
  return false;
#else
  return true;
#endif
}

GlProbe::~GlProbe() {
  if (output_ >= 0) close(output_);
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

bool GlProbe::Start() {
  int fds[2];
  // Close-on-exec keeps the pipe's ends out of the probe, apart from the copy made as its standard
  // output.
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  char self[] = "/proc/self/exe";
  char argument[32];
  std::snprintf(argument, sizeof argument, "%s", kProbeGlArgument);
  char* argv[] = {self, argument, nullptr};
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, self, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must let go of its writing end, or read would never report the end and Wait would
  // run to its timeout.
  close(fds[1]);
  if (failed != 0) {
    close(fds[0]);
    return false;
  }
  pid_ = pid;
  output_ = fds[0];
  return true;
}

std::optional<std::string> GlProbe::Wait(double timeoutSeconds) {
  if (pid_ <= 0) return std::nullopt;
  std::string text;
  const double deadline = NowSeconds() + timeoutSeconds;
  bool ended = false;
  while (!ended) {
    const double left = deadline - NowSeconds();
    if (left <= 0) break;
    pollfd p{output_, POLLIN, 0};
    // Adding 1 rounds up: with 0.4 ms left the product truncates to 0, and poll would return at
    // once and spin. A timeout or an interrupted poll goes round to check the deadline again.
    if (poll(&p, 1, static_cast<int>(left * 1000) + 1) <= 0) continue;
    char buffer[256];
    const ssize_t n = read(output_, buffer, sizeof buffer);
    if (n > 0)
      text.append(buffer, static_cast<size_t>(n));
    else
      ended = true;  // the probe closed its output: it is done
  }
  int status = 0;
  // A late probe is killed first, or waitpid could block for as long as it kept running.
  if (!ended) kill(pid_, SIGKILL);
  const bool exited = waitpid(pid_, &status, 0) == pid_ && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  // Forgetting the number makes a second Wait return nothing and stops the destructor signalling a
  // process already reaped.
  pid_ = -1;
  close(output_);
  output_ = -1;
  if (!ended || !exited) return std::nullopt;
  const size_t at = text.find(kAnswer);
  if (at == std::string::npos) return std::string();
  const size_t start = at + std::strlen(kAnswer);
  // For "gl-renderer llvmpipe" and a newline, start is 12 and the newline is at 20, so 8
  // characters are taken. Without a newline the count is huge and substr stops at the end.
  return text.substr(start, text.find('\n', start) - start);
}

int RunGlProbe() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 0;
  SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1, 1,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = context ? reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")) : nullptr;
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  if (name) std::printf("%s%s\n", kAnswer, reinterpret_cast<const char*>(name));
  // _exit does not flush stdio, so the answer would be lost in the buffer without this.
  std::fflush(stdout);
  // The driver's own teardown is skipped: only the answer matters.
  _exit(0);
}

#endif

}  // namespace gh
