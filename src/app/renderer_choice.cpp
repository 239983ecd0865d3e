/*
 * Decides whether the graphics card or the software renderer draws the window. A caller asks
 * NeedsGlName whether the GL's name is worth learning, then gives what it knows to ChooseRenderer,
 * which has IsSoftwareRasteriser judge the name. Nothing is kept between calls.
 */
#include "app/renderer_choice.h"

#include <algorithm>
#include <cctype>

namespace gh {

std::optional<RendererChoice> ParseRendererChoice(std::string_view name) {
  if (name == "auto") return RendererChoice::Auto;
  if (name == "gpu") return RendererChoice::Gpu;
  if (name == "software") return RendererChoice::Software;
  return std::nullopt;
}

bool IsSoftwareRasteriser(std::string_view glRenderer) {
  std::string lower(glRenderer);
  // The words below are lower case, so the name must be too; unsigned char because std::tolower is
  // undefined for most negative values.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Mesa's (llvmpipe, softpipe, the classic swrast, "Software Rasterizer"),
  // Google's SwiftShader, and the generic ones of other systems.
  static constexpr std::string_view kSoftware[] = {"llvmpipe", "softpipe",    "swrast",
                                                   "software", "swiftshader", "gdi generic"};
  for (std::string_view word : kSoftware)
    if (lower.find(word) != std::string::npos) return true;
  return false;
}

bool NeedsGlName(RendererChoice choice, bool gpuDevice) {
  return choice == RendererChoice::Auto && gpuDevice;
}

RendererKind ChooseRenderer(RendererChoice choice, bool gpuDevice,
                            const std::optional<std::string>& glRenderer) {
  switch (choice) {
    case RendererChoice::Gpu:
      return RendererKind::Gpu;
    case RendererChoice::Software:
      return RendererKind::Software;
    case RendererChoice::Auto:
      break;
  }
  if (!gpuDevice) return RendererKind::Software;
  if (!glRenderer) return RendererKind::Gpu;
  // An empty name, no GL at all, differs from the unknown one handled above: it gives software.
  return glRenderer->empty() || IsSoftwareRasteriser(*glRenderer) ? RendererKind::Software
                                                                  : RendererKind::Gpu;
}

}  // namespace gh
