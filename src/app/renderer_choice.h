#pragma once
// Which of SDL's renderers draws the window. A real graphics card draws the
// game's textured quads for almost nothing; a GL that is only a software
// rasteriser (Mesa's llvmpipe and its kin, on a machine without a GPU or a
// virtual X server) costs a rasteriser thread per core and tens of megabytes
// of driver code for the same picture that SDL's own software renderer draws
// on one core, so there the game draws in software.
#include <optional>
#include <string>
#include <string_view>

namespace gh {

// --renderer: auto (the default) looks at the GL the machine has.
enum class RendererChoice { Auto, Gpu, Software };
enum class RendererKind { Gpu, Software };

std::optional<RendererChoice> ParseRendererChoice(std::string_view name);

// Whether a GL_RENDERER string names a rasteriser that runs on the processor.
bool IsSoftwareRasteriser(std::string_view glRenderer);

// The renderer for the window: what was asked for, or under auto the GPU
// unless the machine's GL draws in software. Without a graphics device
// (`gpuDevice` false) every GL is a software one, and the name is not needed.
// `glRenderer` is the GL's name, empty when no GL context could be made at
// all, and nothing when it is not known (the probe failed): then the GPU is
// tried first, as it always was.
RendererKind ChooseRenderer(RendererChoice choice, bool gpuDevice,
                            const std::optional<std::string>& glRenderer);

// Under auto, whether the GL's name must be learnt (by the probe) to choose.
bool NeedsGlName(RendererChoice choice, bool gpuDevice);

}  // namespace gh
