// The 640 x 200 two-colour drawing surface of the fit graph, kept in the
// console's picture and pen. Pure drawing: whatever presents the picture reads
// it when the program waits for a key.
#pragma once

#include "console/console.h"

namespace plinar {

// Colour 0 is the background, 1 the foreground; -1 asks for the default, 1.
constexpr int kDefaultColour = -1;

// Every point is a real pixel coordinate, rounded to the nearest pixel, a half
// going to the even neighbour; a pixel beyond the 32-bit range is "Overflow".
// Points off the screen are fine: what falls outside is cut away, and the pen
// follows every point handed over, on the screen or not.

// From the text screen to the picture, all background; the pen at (320, 100).
void EnterGraphics(Console& console);
// Every pixel background.
void Clear(Console& console);
// The segment, both end points included, in the colour; the pen ends at (x2, y2).
void Line(Console& console, float x1, float y1, float x2, float y2, int colour);
// As Line, from the pen.
void LineTo(Console& console, float x2, float y2, int colour);
// The pen to (x, y), and that pixel, if on the screen, to the background.
void ResetPixel(Console& console, float x, float y);
// Back to the text screen, blank.
void LeaveGraphics(Console& console);

}  // namespace plinar
