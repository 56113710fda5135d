#include "graph/fit_graph.h"

#include "graph/graphics_screen.h"
#include "runtime/arithmetic.h"

namespace plinar {
namespace {

// Pixel coordinates are handed to the graphics screen in single precision.
float Handed(double pixel, Place place) { return ToSingle(pixel, place); }

// Where the data's values stand in the picture: X(1) at pixel x 40, X(N) at
// 620, YMIN at pixel y 180, YMAX at 5.
struct Frame {
  double x_first;
  double x_last;
  double y_min;
  double y_max;

  double PixelX(double x) const {
    constexpr Place p = Place::GraphPixelX;
    return Sum(Product(Divide(Difference(x, x_first, p), Difference(x_last, x_first, p), p), 580, p), 40, p);
  }
  double PixelY(double y) const {
    constexpr Place p = Place::GraphPixelY;
    return Difference(180, Product(Divide(Difference(y, y_min, p), Difference(y_max, y_min, p), p), 175, p), p);
  }
};

void DrawAxes(GraphicsScreen& screen) {
  screen.Line(20, 200, 20, 0, kDefaultColour);
  screen.Line(0, 190, 640, 190, kDefaultColour);
  // The stretches between the axes' crossing and the data area are dotted.
  for (int k = 1; k <= 10; ++k) screen.ResetPixel(static_cast<float>(2 * k + 20), 190);
  for (int k = 1; k <= 5; ++k) screen.ResetPixel(20, static_cast<float>(2 * k + 180));
}

// The first segment is drawn in the background colour: it only carries the
// pen from the corner of the data area to the first sample.
void DrawCurve(GraphicsScreen& screen, std::span<const double> C, int degree, const Frame& frame) {
  screen.ResetPixel(40, 180);
  int colour = 0;
  ForEachCurveSample(frame.x_first, frame.x_last, [&](double x) {
    const double y = PolynomialAt(C, degree, x, Place::GraphCurve, Place::GraphCurve);
    const float px = Handed(frame.PixelX(x), Place::GraphPixelX);
    screen.LineTo(px, Handed(frame.PixelY(y), Place::GraphPixelY), colour);
    colour = 1;
  });
}

void DrawMarks(GraphicsScreen& screen, const DataSet& data, const Frame& frame) {
  constexpr Place p = Place::GraphMark;
  for (int i = 1; i <= data.N; ++i) {
    const double px = frame.PixelX(data.X[i]);
    const double py = frame.PixelY(data.Y[i]);
    const float left = Handed(Difference(px, 3, p), p), right = Handed(Sum(px, 3, p), p);
    const float top = Handed(Difference(py, 3, p), p), bottom = Handed(Sum(py, 3, p), p);
    screen.Line(left, top, right, bottom, kDefaultColour);
    screen.Line(left, bottom, right, top, kDefaultColour);
  }
}

// The largest and the smallest y, both starting from Y(1).
void StoreYRange(const DataSet& data, double& YMIN, double& YMAX) {
  YMAX = data.Y[1];
  YMIN = data.Y[1];
  for (int i = 2; i <= data.N; ++i) {
    if (data.Y[i] > YMAX) YMAX = data.Y[i];
    if (data.Y[i] < YMIN) YMIN = data.Y[i];
  }
}

// The ticks of both axes, NX and NY divisions.
void DrawTicks(GraphicsScreen& screen, const DataSet& data) {
  for (int k = 0; k <= data.NX; ++k) {
    constexpr Place p = Place::GraphTicksX;
    const float x = Handed(Sum(40, Divide(Product(580, k, p), data.NX, p), p), p);
    screen.Line(x, 188, x, 192, kDefaultColour);
  }
  for (int k = 0; k <= data.NY; ++k) {
    constexpr Place p = Place::GraphTicksY;
    const float y = Handed(Difference(180, Divide(Product(175, k, p), data.NY, p), p), p);
    screen.Line(18, y, 22, y, kDefaultColour);
  }
}

void Plot(GraphicsScreen& screen, const DataSet& data, std::span<const double> C, double& YMIN, double& YMAX) {
  StoreYRange(data, YMIN, YMAX);
  DrawAxes(screen);
  const Frame frame{data.X[1], data.X[data.N], YMIN, YMAX};
  DrawCurve(screen, C, data.M, frame);
  DrawMarks(screen, data, frame);
  DrawTicks(screen, data);
}

}  // namespace

void ForEachCurveSample(double first, double last, const std::function<void(double x)>& visit) {
  const float step = ToSingle(Divide(Difference(last, first, Place::GraphStep), 150, Place::GraphStep), Place::GraphStep);
  const float end = ToSingle(last, Place::GraphStep);
  float x = ToSingle(first, Place::GraphStep);
  for (int k = 0; step >= 0 ? x <= end : x >= end; ++k) {
    visit(x);
    // The sum of two singles, rounded once to single precision.
    const float next = ToSingle(static_cast<double>(x) + step, Place::GraphSample);
    if (next == x) {
      for (int j = k + 1; j <= 150; ++j) visit(Sum(first, Product(j, step, Place::GraphSample), Place::GraphSample));
      return;
    }
    x = next;
  }
}

void DrawFitGraph(Console& console, const DataSet& data, std::span<const double> C, double& YMIN, double& YMAX) {
  ClearScreen(console);
  GraphicsScreen screen(console);
  screen.EnterGraphics();
  try {
    Plot(screen, data, C, YMIN, YMAX);
  } catch (const FatalErrorSignal&) {
    screen.Show();  // the report is written over the picture
    throw;
  }
  Beep(console);
  screen.NextKey();
  screen.Clear();
  screen.LeaveGraphics();
}

}  // namespace plinar
