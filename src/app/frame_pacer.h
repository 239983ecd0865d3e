#pragma once
// Keeps the window's frames at most `cap` a second. A renderer whose present
// really waits for the screen paces the frames itself; one that claims to
// wait but returns at once (a software renderer, a screen-less driver) would
// spin a core at hundreds of frames a second, so the pacer measures how long
// each present took and, when it did not block, sleeps the rest of the frame.
namespace gh {

// The pacer's view of time, so that pacing can be checked without a screen.
class FrameClock {
 public:
  virtual ~FrameClock() = default;
  virtual double Now() = 0;  // seconds, from any fixed start
  virtual void Sleep(double seconds) = 0;
};

// SDL's performance counter and delay.
FrameClock& SystemFrameClock();

class FramePacer {
 public:
  // `cap`: frames per second at most; `displayHz`: the screen's refresh rate,
  // 0 when unknown.
  FramePacer(FrameClock& clock, double cap, double displayHz);

  // Frames start here; the present is timed between the two marks.
  void StartFrame();
  void StartPresent();
  void EndPresent();
  // Called last in a frame: sleeps what the frame still owes to the cap.
  void EndFrame();

  // This frame's present waited for the screen.
  bool presentBlocks() const { return presentBlocks_; }

 private:
  FrameClock& clock_;
  double period_;        // 1 / cap
  double screenPeriod_;  // 1 / displayHz, or 0
  double frameStart_ = 0;
  double presentStart_ = 0;
  double deadline_ = -1;  // when the next frame may start; < 0 before the first
  bool presentBlocks_ = false;
};

}  // namespace gh
