/*
 * Table-driven checks of how the program picks between GPU and software drawing. One function
 * judges a GL renderer name, a second combines the user's choice, the presence of a graphics
 * device and that name, and a third says beforehand whether the name is needed at all. The word
 * given on the command line is parsed apart from these.
 */
#include "app/renderer_choice.h"

#include <gtest/gtest.h>

namespace gh {
namespace {

TEST(RendererChoice, SoftwareGlsAreKnownByTheirNames) {
  // Matching ignores case, as the llvmpipe and LLVMPIPE rows show, and finds the word inside a
  // longer name.
  const std::pair<const char*, bool> names[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa DRI swrast", true},
      {"Software Rasterizer", true},
      {"Google SwiftShader", true},
      {"GDI Generic", true},
      {"LLVMPIPE (LLVM 12.0.0, 128 bits)", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.7, DRM 3.49, 6.1.0)", false},  // LLVM alone is not llvmpipe
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
      {"virgl (Mesa)", false},
  };
  for (auto [name, software] : names) EXPECT_EQ(IsSoftwareRasteriser(name), software) << name;
}

TEST(RendererChoice, AutoDrawsInSoftwareOnlyWhereGlDoes) {
  struct Case {
    RendererChoice choice;
    bool gpuDevice;
    std::optional<std::string> gl;
    RendererKind kind;
  };
  using C = RendererChoice;
  using K = RendererKind;
  // An empty name and a missing one differ: with Auto and a device, "" gives Software but nullopt
  // gives Gpu. An explicit Gpu or Software wins over both the device and the name.
  const Case cases[] = {
      {C::Auto, true, "Mesa Intel(R) Xe Graphics", K::Gpu},
      {C::Auto, true, "llvmpipe (LLVM 15.0.6, 256 bits)",
       K::Software},                                // a virtual X server on a GPU machine
      {C::Auto, true, "", K::Software},             // no GL context at all
      {C::Auto, true, std::nullopt, K::Gpu},        // the probe failed: as before
      {C::Auto, false, std::nullopt, K::Software},  // no graphics device: no probe needed
      {C::Gpu, false, std::nullopt, K::Gpu},
      {C::Gpu, true, "llvmpipe", K::Gpu},
      {C::Software, true, "NVIDIA GeForce RTX 3080", K::Software},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gl.value_or("(unknown)"));
    EXPECT_EQ(ChooseRenderer(c.choice, c.gpuDevice, c.gl), c.kind);
  }
  // The name can change the outcome in just this one combination; in the other three the table
  // above settles the renderer without it.
  EXPECT_TRUE(NeedsGlName(C::Auto, true));
  EXPECT_FALSE(NeedsGlName(C::Auto, false));
  EXPECT_FALSE(NeedsGlName(C::Gpu, true));
  EXPECT_FALSE(NeedsGlName(C::Software, true));
}

TEST(RendererChoice, ParsesTheOptionsWords) {
  EXPECT_EQ(ParseRendererChoice("auto"), RendererChoice::Auto);
  EXPECT_EQ(ParseRendererChoice("gpu"), RendererChoice::Gpu);
  EXPECT_EQ(ParseRendererChoice("software"), RendererChoice::Software);
  // Words are matched in exact case, and an unknown or empty word gives no value rather than
  // falling back to Auto.
  EXPECT_FALSE(ParseRendererChoice("GPU"));
  EXPECT_FALSE(ParseRendererChoice(""));
}

}  // namespace
}  // namespace gh
