// The 640 x 200 two-colour drawing surface of the fit graph: the picture and
// the pen are its own. Pure drawing: the console's display is handed the
// picture when the graph waits for its key, and told to take it away again.
#pragma once
#include <cstdint>

#include "console/console.h"

namespace plinar {

// Colour 0 is the background, 1 the foreground; -1 asks for the default, 1.
constexpr int kDefaultColour = -1;

// The last point the graphics screen was handed, on the screen or off it.
struct PenPosition {
  std::int32_t x = 320;
  std::int32_t y = 100;
};

// Every point is a real pixel coordinate, rounded to the nearest pixel, a half
// going to the even neighbour; a pixel beyond the 32-bit range is "Overflow".
// Points off the screen are fine: what falls outside is cut away, and the pen
// follows every point handed over, on the screen or not.
class GraphicsScreen {
 public:
  explicit GraphicsScreen(Console& console) : console_(console) {}
  GraphicsScreen(const GraphicsScreen&) = delete;
  GraphicsScreen& operator=(const GraphicsScreen&) = delete;

  // From the text screen to the picture, all background; the pen at (320, 100).
  void EnterGraphics();
  // Every pixel background; a text stream hears it as any clearing.
  void Clear();
  // The segment, both end points included, in the colour; the pen ends at (x2, y2).
  void Line(float x1, float y1, float x2, float y2, int colour);
  // As Line, from the pen.
  void LineTo(float x2, float y2, int colour);
  // The pen to (x, y), and that pixel, if on the screen, to the background.
  void ResetPixel(float x, float y);
  // Back to the text screen, blank.
  void LeaveGraphics();

  // The picture shown, then the next key; Ctrl+C breaks the run.
  Key NextKey();
  // The picture as it stands shown: a failure's report goes over it.
  void Show();

  const Bitmap& Picture() const { return picture_; }
  PenPosition Pen() const { return pen_; }

 private:
  Console& console_;
  Bitmap picture_;
  PenPosition pen_;
};

}  // namespace plinar
