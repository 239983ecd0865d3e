#pragma once
// The draws of one frame, kept: compared with the frame shown before, only the
// areas where the two differ need drawing again, and a frame that would draw
// the same picture needs no drawing at all. An idle screen (the garage with
// its swinging lamp) then costs the few thousand pixels that move rather than
// the whole window, on the desktop and in the page alike.
//
// Every draw of the world and the interface goes through the functions in
// namespace draw below: they hand the draw to SDL, or, while a record is being
// made for that renderer, note it (with the texture's and the renderer's
// state at that moment) for replaying later.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

namespace gh {

// Up to a few rectangles of the output, merged where they meet.
struct ChangedAreas {
  static constexpr int kMost = 4;
  std::array<SDL_Rect, kMost> rects{};
  int count = 0;

  void Add(const SDL_Rect& r);
  long long pixels() const;
  bool empty() const { return count == 0; }
};

class DrawRecord {
 public:
  DrawRecord() = default;
  DrawRecord(const DrawRecord&) = delete;
  DrawRecord& operator=(const DrawRecord&) = delete;

  // From Begin to End, the draw functions below note what they are asked to
  // draw on `renderer` (whose output is width x height) instead of drawing it.
  // A record begun while another is being made takes the draws until its End,
  // then the other takes them again (a picture drawn within the frame).
  void Begin(SDL_Renderer* renderer, int width, int height);
  void End();
  // Forgets every draw: a record compared with an empty one differs everywhere.
  void Reset();

  // Where this frame's picture differs from `shown`'s: nothing when they are
  // the same, all of the output when `shown` was of another renderer or size.
  ChangedAreas ChangesFrom(const DrawRecord& shown) const;
  // Draws the recorded frame again within `areas` only; all of it when null.
  void Replay(const ChangedAreas* areas) const;

  SDL_Renderer* renderer() const { return renderer_; }
  bool recording() const { return recording_; }

  // What was recorded, as plain data, for code that replays a frame itself
  // (the render bench's floor).
  enum class Kind : uint8_t { Fill, Copy, CopyF, CopyTurned, Geometry };
  // What a draw depends on; compared and hashed as plain bytes.
  struct Params {
    Kind kind;
    uint8_t flip;
    uint8_t clipped;
    uint8_t scaleMode;  // the texture's sampling, nearest or between pixels
    SDL_Color color;    // the draw colour (fills, plain triangles) or the texture's colour and alpha
    SDL_BlendMode blend;
    SDL_BlendMode textureBlend;
    SDL_Texture* texture;
    uintptr_t textureSerial;  // told apart from a texture made later at the same address
    SDL_Rect rect;
    SDL_FRect frect;
    double angle;
    SDL_Rect clip;
  };
  struct Draw {
    Params params;
    SDL_Rect bounds;  // the output pixels it may touch
    uint64_t digest;  // of params and vertices
    int firstVertex, vertexCount, firstIndex, indexCount;
  };
  const std::vector<Draw>& draws() const { return draws_; }
  const SDL_Vertex* verticesOf(const Draw& d) const { return vertices_.data() + d.firstVertex; }
  const int* indicesOf(const Draw& d) const {
    return d.indexCount > 0 ? indices_.data() + d.firstIndex : nullptr;
  }
  // The one SDL call that makes a recorded draw, the state already set.
  static void Issue(SDL_Renderer* renderer, const Params& p, const SDL_Vertex* vertices, int vertexCount,
                    const int* indices, int indexCount);

  // Noting draws (the draw functions call these while recording).
  void NoteFill(const SDL_Rect& rect);
  void NoteCopy(SDL_Texture* texture, const SDL_Rect& dest);
  void NoteCopyF(SDL_Texture* texture, const SDL_FRect& dest, double angle, int flip, bool turned);
  void NoteGeometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                    int indexCount);

 private:
  void Start(Params& p, Kind kind, SDL_Texture* texture);
  void Finish(Params& p, SDL_Rect bounds, uint64_t digest, int firstVertex = 0, int vertexCount = 0,
              int firstIndex = 0, int indexCount = 0);
  void Play(const Draw& d, const SDL_Rect* within) const;

  SDL_Renderer* renderer_ = nullptr;
  DrawRecord* outer_ = nullptr;  // the record being made when this one began
  int width_ = 0, height_ = 0;
  bool recording_ = false;
  bool complete_ = false;
  std::vector<Draw> draws_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

// Gives a newly made texture its serial (see DrawRecord::Params). Every place
// that makes a texture for drawing calls it.
void StampNewTexture(SDL_Texture* texture);

// The draws of the world and the interface: SDL's, or noted while recording.
namespace draw {
void Clear(SDL_Renderer* renderer);  // all of the output, in the draw colour, clip or not
void FillRect(SDL_Renderer* renderer, const SDL_Rect& rect);
void Copy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& dest);
void CopyF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_FRect& dest);
void CopyTurned(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_FRect& dest, double angle,
                SDL_RendererFlip flip);
void Geometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
              const int* indices, int indexCount);
}  // namespace draw

}  // namespace gh
