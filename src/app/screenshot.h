#pragma once
// --screenshot: a PNG of the last frame, read back from the window's renderer
// or drawn once into a software canvas after a headless run.
#include <SDL.h>

#include <string>

namespace gh {

class World;
class SoftwareCanvas;

// Writes what `renderer` holds now (before it is presented); false on failure
// with the reason on stderr.
bool SaveRendererPng(SDL_Renderer* renderer, const std::string& path);

// Draws the world's current state into the canvas and writes it as a PNG.
bool SaveCanvasScreenshot(World& world, SoftwareCanvas& canvas, const std::string& path);

}  // namespace gh
