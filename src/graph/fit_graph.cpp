#include "graph/fit_graph.h"

#include <array>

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

double PolynomialAt(const FitResult& fit, int degree, double x) {
  constexpr Place p = Place::GraphCurve;
  double y = 0;
  for (int j = 1; j <= degree + 1; ++j) y = Sum(Product(fit.C[j], Power(x, j - 1, p), p), y, p);
  return y;
}

void StoreYRange(Run& run) {
  const DataSet& data = run.data;
  run.fit.YMAX = data.Y[1];
  run.fit.YMIN = data.Y[1];
  for (int i = 2; i <= data.N; ++i) {
    if (data.Y[i] > run.fit.YMAX) run.fit.YMAX = data.Y[i];
    if (data.Y[i] < run.fit.YMIN) run.fit.YMIN = data.Y[i];
  }
}

void DrawAxes(Console& console) {
  Line(console, 20, 200, 20, 0, kDefaultColour);
  Line(console, 0, 190, 640, 190, kDefaultColour);
  // The stretches between the axes' crossing and the data area are dotted.
  for (int k = 1; k <= 10; ++k) ResetPixel(console, static_cast<float>(2 * k + 20), 190);
  for (int k = 1; k <= 5; ++k) ResetPixel(console, 20, static_cast<float>(2 * k + 180));
}

// The first segment is drawn in the background colour: it only carries the
// pen from the corner of the data area to the first sample.
void DrawCurve(Run& run, const Frame& frame) {
  Console& console = run.console;
  ResetPixel(console, 40, 180);
  int colour = 0;
  ForEachCurveSample(frame.x_first, frame.x_last, [&](double x) {
    const double y = PolynomialAt(run.fit, run.data.M, x);
    const float px = Handed(frame.PixelX(x), Place::GraphPixelX);
    LineTo(console, px, Handed(frame.PixelY(y), Place::GraphPixelY), colour);
    colour = 1;
  });
}

void DrawMarks(Run& run, const Frame& frame) {
  constexpr Place p = Place::GraphMark;
  for (int i = 1; i <= run.data.N; ++i) {
    const double px = frame.PixelX(run.data.X[i]);
    const double py = frame.PixelY(run.data.Y[i]);
    const float left = Handed(Difference(px, 3, p), p), right = Handed(Sum(px, 3, p), p);
    const float top = Handed(Difference(py, 3, p), p), bottom = Handed(Sum(py, 3, p), p);
    Line(run.console, left, top, right, bottom, kDefaultColour);
    Line(run.console, left, bottom, right, top, kDefaultColour);
  }
}

void Plot(Run& run) {
  StoreYRange(run);
  DrawAxes(run.console);
  const Frame frame{run.data.X[1], run.data.X[run.data.N], run.fit.YMIN, run.fit.YMAX};
  DrawCurve(run, frame);
  DrawMarks(run, frame);
  DrawTicks(run);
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

void DrawTicks(Run& run) {
  Console& console = run.console;
  const DataSet& data = run.data;
  for (int k = 0; k <= data.NX; ++k) {
    constexpr Place p = Place::GraphTicksX;
    const float x = Handed(Sum(40, Divide(Product(580, k, p), data.NX, p), p), p);
    Line(console, x, 188, x, 192, kDefaultColour);
  }
  for (int k = 0; k <= data.NY; ++k) {
    constexpr Place p = Place::GraphTicksY;
    const float y = Handed(Difference(180, Divide(Product(175, k, p), data.NY, p), p), p);
    Line(console, 18, y, 22, y, kDefaultColour);
  }
}

void DrawFitGraph(Run& run) {
  Console& console = run.console;
  ClearScreen(console);
  EnterGraphics(console);
  try {
    Plot(run);
  } catch (const FatalErrorSignal&) {
    console.display.ShowPicture(console.picture);  // the report is written over the picture
    throw;
  }
  Beep(console);
  if (NextKey(console) == keys::Char(keys::kBreak)) throw BreakSignal{};
  Clear(console);
  LeaveGraphics(console);
}

}  // namespace plinar
