#pragma once
// Learns the name of the machine's GL without loading its driver into the
// game: a second copy of the game (`gravehill --probe-gl`) makes a hidden GL
// window, prints GL_RENDERER and exits, while the game goes on starting. A
// software GL maps tens of megabytes of code and starts a thread per core the
// moment a context exists, and unloading it gives little of that back.
#include <optional>
#include <string>

namespace gh {

// The argument that makes the game a probe.
inline constexpr const char* kProbeGlArgument = "--probe-gl";

class GlProbe {
 public:
  GlProbe() = default;
  ~GlProbe();
  GlProbe(const GlProbe&) = delete;
  GlProbe& operator=(const GlProbe&) = delete;

  // Starts the probe; false when it cannot be started.
  bool Start();
  // The probe's answer: the GL's name, empty when it could make no GL, nothing
  // when it was not started, failed, or took longer than `timeoutSeconds`.
  std::optional<std::string> Wait(double timeoutSeconds);

 private:
  int pid_ = -1;
  int output_ = -1;
};

// Whether the system shows a graphics device a GL driver could use (a DRM
// node, a vendor's device). True where this cannot be told, so the probe decides.
bool GpuDeviceVisible();

// The probe's own side: prints "gl-renderer NAME" when a GL context can be made.
// The exit status is 0 either way.
int RunGlProbe();

}  // namespace gh
