// The plot of the pairs and the curve, pixel by pixel, its failures, and the
// walk of the curve's samples.
#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "graph/fit_graph.h"
#include "run/run.h"
#include "memory_devices.h"

namespace plinar::testing {
namespace {

class RecordingDisplay : public Display, public ScreenEvents {
 public:
  void OnChar(unsigned char) override {}
  void OnNewRow() override {}
  void OnClear() override {
    if (picture_up) ++picture_clears;
  }
  ScreenEvents* ChangeLog() override { return this; }
  void Show(const Screen&) override {}
  void Bell() override { events.push_back("bell"); }
  void ShowPicture(const Bitmap& picture) override {
    events.push_back("picture");
    pictures.push_back(picture);
    picture_up = true;
  }
  void LeavePicture() override { picture_up = false; }
  std::vector<std::string> events;
  std::vector<Bitmap> pictures;
  bool picture_up = false;
  int picture_clears = 0;  // clearings heard while the picture was up
};

// Every wait gets the same key at once, so the graph's wait cannot block a test, and discarding
// the type-ahead does not lose the key.
class OneKey : public Keyboard {
 public:
  explicit OneKey(Key key) : key_(key) {}
  Key NextKey() override { return key_; }
  void DiscardTypeAhead() override {}

 private:
  Key key_;
};

struct Pair {
  double x;
  double y;
};

// A run right after a fit: the pairs, the coefficients of the fit, and the
// axis divisions.
class GraphRun {
 public:
  GraphRun(std::initializer_list<Pair> pairs, std::initializer_list<double> coefficients, int nx = 5, int ny = 5,
           Key key = keys::Char(' '))
      : keyboard_(key), run_(keyboard_, display_, devices_, false) {
    // The arrays are used from index 1: N is raised before it serves as the index, so the first
    // pair lands in X[1], and N ends as the number of pairs.
    for (const Pair& pair : pairs) {
      ++run_.data.N;
      run_.data.X[run_.data.N] = pair.x;
      run_.data.Y[run_.data.N] = pair.y;
    }
    int i = 1;
    for (const double c : coefficients) run_.fit.C[i++] = c;
    run_.data.M = static_cast<std::int16_t>(coefficients.size() - 1);
    run_.data.NX = static_cast<std::int16_t>(nx);
    run_.data.NY = static_cast<std::int16_t>(ny);
  }

  // YMIN and YMAX are results of the drawing, which leaves them in the run's fit.
  void Draw() { DrawFitGraph(run_.console, run_.data, run_.fit.C, run_.fit.YMIN, run_.fit.YMAX); }

  // The picture shown while the graph waited for its key.
  const Bitmap& Picture() {
    // Each call draws again, so a second call on the same GraphRun would record two pictures and
    // fail the count. The returned reference points into display_ and is good only while the
    // GraphRun lives.
    Draw();
    EXPECT_EQ(display_.pictures.size(), 1u);
    return display_.pictures.at(0);
  }

  // The failure that ends the graph; the picture must have been shown first.
  FatalErrorSignal Failure() {
    // Only a FatalErrorSignal is caught; a BreakSignal would pass through to the test.
    try {
      Draw();
    } catch (const FatalErrorSignal& error) {
      EXPECT_EQ(display_.pictures.size(), 1u) << "the picture is shown before the report";
      // A failed EXPECT does not stop the function, so the list is checked again before its first
      // element is read. Pixel (20, 0) is the top of the y axis.
      if (!display_.pictures.empty()) {
        EXPECT_TRUE(display_.pictures[0].Lit(20, 0)) << "with the axes on it";
      }
      return error;
    }
    ADD_FAILURE() << "the graph did not fail";
    return {};
  }

  Run& run() { return run_; }
  RecordingDisplay& display() { return display_; }

 private:
  // The devices stand before run_ because it is built from them: members are built in the order of
  // declaration and destroyed in reverse.
  OneKey keyboard_;
  RecordingDisplay display_;
  MemoryDevices devices_;
  Run run_;
};

using Pixels = std::set<std::pair<int, int>>;

// The pixels of a 45-degree segment between two pixels.
Pixels Diagonal(int x1, int y1, int x2, int y2) {
  // Both ends are included. The segment must run from left to right, since x2 below x1 gives no
  // pixels, and only the sign of y2 - y1 is used, not its size.
  Pixels pixels;
  const int steps = x2 - x1, dy = y2 > y1 ? 1 : -1;
  for (int k = 0; k <= steps; ++k) pixels.insert({x1 + k, y1 + k * dy});
  return pixels;
}

// The cross drawn for a pair, seven pixels square, given by its top left corner: the pair itself
// is at (left + 3, top + 3), so Mark(37, 177) belongs to a pair at (40, 180). The strokes share
// the centre, which the set holds once, making 13 pixels.
Pixels Mark(int left, int top) {
  Pixels mark = Diagonal(left, top, left + 6, top + 6);
  mark.merge(Diagonal(left, top + 6, left + 6, top));
  return mark;
}

// Both corners are included. Comparing the result for equality with a Mark therefore also shows
// that the rest of the rectangle is dark.
Pixels LitIn(const Bitmap& picture, int x1, int y1, int x2, int y2) {
  Pixels lit;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (picture.Lit(x, y)) lit.insert({x, y});
  return lit;
}

std::vector<int> LitColumnsOfRow(const Bitmap& picture, int y) {
  std::vector<int> columns;
  for (int x = 0; x < Bitmap::kWidth; ++x)
    if (picture.Lit(x, y)) columns.push_back(x);
  return columns;
}

std::vector<int> LitRowsOfColumn(const Bitmap& picture, int x) {
  std::vector<int> rows;
  for (int y = 0; y < Bitmap::kHeight; ++y)
    if (picture.Lit(x, y)) rows.push_back(y);
  return rows;
}

// Pairs (1, 2), (2, 5), (3, 6), (4, 8) and their straight line.
GraphRun FourPairs(int nx = 5, int ny = 5) { return GraphRun({{1, 2}, {2, 5}, {3, 6}, {4, 8}}, {0.5, 1.9}, nx, ny); }

TEST(FitGraph, TheMarksOfThePairsWithTheirEvenRoundings) {
  GraphRun graph = FourPairs();
  const Bitmap& picture = graph.Picture();
  EXPECT_EQ(LitIn(picture, 37, 177, 43, 183), Mark(37, 177));
  // Pair 2 maps to (233.33..., 92.5): 89.5 and 95.5 round to 90 and 96.
  EXPECT_EQ(LitIn(picture, 229, 89, 237, 97), Mark(230, 90));
  // The curve passes through this corner as well, at row 2.08 for x = 4, so the mark's pixels are
  // looked for without asking that the others be dark.
  const Pixels pair4 = LitIn(picture, 617, 2, 623, 8);
  for (const auto& pixel : Mark(617, 2)) EXPECT_TRUE(pair4.count(pixel)) << pixel.first << "," << pixel.second;
}

// The range is that of the pairs, not of the curve, which runs from 2.4 to 8.1 over the same x.
TEST(FitGraph, StoresTheDataYRange) {
  GraphRun graph = FourPairs();
  graph.Picture();
  EXPECT_EQ(graph.run().fit.YMIN, 2);
  EXPECT_EQ(graph.run().fit.YMAX, 8);
}

TEST(FitGraph, TheAxesWithTheirDottedStretches) {
  GraphRun graph = FourPairs();
  const Bitmap& picture = graph.Picture();
  std::vector<int> y_axis;
  for (int y = 0; y < Bitmap::kHeight; ++y)
    if (y < 182 || y > 190 || y % 2 == 1) y_axis.push_back(y);
  EXPECT_EQ(LitRowsOfColumn(picture, 20), y_axis);
  std::vector<int> x_axis;
  for (int x = 0; x < Bitmap::kWidth; ++x)
    if (x < 20 || x > 39 || x % 2 == 1) x_axis.push_back(x);
  x_axis.insert(x_axis.begin() + 29, 40);  // the first tick lights (40, 190) again
  // The set drops the repeated 40 and puts the columns in rising order, the order LitColumnsOfRow
  // gives.
  std::set<int> sorted(x_axis.begin(), x_axis.end());
  EXPECT_EQ(LitColumnsOfRow(picture, 190), std::vector<int>(sorted.begin(), sorted.end()));
}

// NX = 5 cuts the 580 columns from 40 to 620 into steps of 116, and NY = 5 the 175 rows from 5 to
// 180 into steps of 35, with a tick at both ends. Ticks of the x axis cover rows 188 to 192, those
// of the y axis columns 18 to 22.
TEST(FitGraph, FiveTicksOnEachAxis) {
  GraphRun graph = FourPairs();
  const Bitmap& picture = graph.Picture();
  // Row 188 of the y axis is one of its dots; the other rows cross it.
  EXPECT_EQ(LitColumnsOfRow(picture, 188), (std::vector<int>{40, 156, 272, 388, 504, 620}));
  for (const int y : {189, 191, 192})
    EXPECT_EQ(LitColumnsOfRow(picture, y), (std::vector<int>{20, 40, 156, 272, 388, 504, 620})) << "row " << y;
  for (const int x : {18, 19, 21})
    EXPECT_EQ(LitRowsOfColumn(picture, x), (std::vector<int>{5, 40, 75, 110, 145, 180, 190})) << "column " << x;
  EXPECT_EQ(LitRowsOfColumn(picture, 22), (std::vector<int>{5, 40, 75, 110, 145, 180})) << "(22, 190) is a dot";
}

// The step is 580 / 100 = 5.8 columns, so after rounding neighbours are 5 or 6 apart.
TEST(FitGraph, AHundredDivisionsGiveAHundredAndOneTicksBetweenTheEnds) {
  GraphRun graph = FourPairs(100);
  const std::vector<int> ticks = LitColumnsOfRow(graph.Picture(), 188);
  ASSERT_EQ(ticks.size(), 101u);
  EXPECT_EQ(ticks.front(), 40);
  EXPECT_EQ(ticks.back(), 620);
  for (std::size_t k = 1; k < ticks.size(); ++k) {
    EXPECT_GE(ticks[k] - ticks[k - 1], 5);
    EXPECT_LE(ticks[k] - ticks[k - 1], 6);
  }
}

// 32767 is the largest value NX and NY can hold in 16 bits, so a counter of that width could never
// pass it to end the loop. The ticks are about 0.02 columns apart and light every column from 40
// to 620.
TEST(FitGraph, TheLargestNumberOfDivisionsEnds) {
  GraphRun graph = FourPairs(32767, 32767);
  const Bitmap& picture = graph.Picture();
  std::vector<int> all;
  for (int x = 40; x <= 620; ++x) all.push_back(x);
  EXPECT_EQ(LitColumnsOfRow(picture, 188), all);
  EXPECT_EQ(LitRowsOfColumn(picture, 18).size(), 176u + 1) << "rows 5 to 180, and the x axis";
}

// A negative count simply gives no ticks, while zero ends the run, as the failure cases show. Row
// 188 is dark on the y axis, so anything lit there would be a tick.
TEST(FitGraph, NegativeDivisionsDrawNoTicks) {
  GraphRun graph = FourPairs(-1, -3);
  const Bitmap& picture = graph.Picture();
  EXPECT_TRUE(LitColumnsOfRow(picture, 188).empty());
  EXPECT_EQ(LitRowsOfColumn(picture, 18), std::vector<int>{190}) << "the x axis alone";
}

// The scale runs from X(1) to X(N), whichever is larger: x = 4 is put at column 40 and x = 1 at
// column 620.
TEST(FitGraph, ALastXBelowTheFirstRunsTheCurveFromLeftToRightAllTheSame) {
  GraphRun graph({{4, 8}, {3, 6}, {2, 5}, {1, 2}}, {0.5, 1.9});
  const Bitmap& picture = graph.Picture();
  const Pixels first_mark = LitIn(picture, 37, 2, 43, 8);
  for (const auto& pixel : Mark(37, 2)) EXPECT_TRUE(first_mark.count(pixel));
  EXPECT_EQ(LitIn(picture, 617, 177, 623, 183), Mark(617, 177)) << "the last pair, (1, 2), at the right end";
  // The curve: from (40, 2.08) at x = 4 to (620, 168.3) at x = 1, unbroken.
  EXPECT_TRUE(picture.Lit(40, 2));
  EXPECT_TRUE(picture.Lit(620, 168));
  for (int x = 41; x < 620; ++x) EXPECT_FALSE(LitIn(picture, x, 0, x, 185).empty()) << "column " << x;
}

// No line may lead from elsewhere to the first sample. Rows 9 to 187 of column 40 lie between the
// first pair's mark and the tick of the x axis, so a stray line down to the bottom would show
// there. 0.1 has no exact single-precision value and 1.0 has, which tries both kinds of start.
TEST(FitGraph, TheFirstSegmentOnlyCarriesThePen) {
  for (const double first : {0.1, 1.0}) {
    GraphRun graph({{first, 8}, {2, 2}, {4, 5}}, {8, 0});  // the curve along the top of the data area
    const Bitmap& picture = graph.Picture();
    EXPECT_TRUE(LitIn(picture, 40, 9, 40, 187).empty()) << "X(1) = " << first;
    EXPECT_EQ(LitColumnsOfRow(picture, 5).front(), 18) << "the tick of YMAX";
    // The last sample may fall short of X(N) by a step.
    for (int x = 40; x <= 616; ++x) EXPECT_TRUE(picture.Lit(x, 5)) << "X(1) = " << first << ", column " << x;
  }
}

TEST(FitGraph, PairsOutOfOrderAreMarkedOffTheDataArea) {
  GraphRun graph({{3, 2}, {1, 5}, {2, 6}, {4, 8}}, {0.5, 1.9});
  const Bitmap& picture = graph.Picture();
  // x = 1 maps to -1120, off the screen; x = 2 to -540.
  Pixels axis;
  for (int x = 0; x < 17; ++x) axis.insert({x, 190});
  // Columns 0 to 16 lie left of the ticks, so only the x axis may show: marks far off the screen
  // must leave nothing at its edge.
  EXPECT_EQ(LitIn(picture, 0, 0, 16, 199), axis);
  EXPECT_EQ(LitIn(picture, 37, 177, 43, 183), Mark(37, 177)) << "the first pair at the corner of the data area";
}

TEST(FitGraph, AnXRangeTooSmallForSinglePrecisionStillEndsAtTheLastPair) {
  GraphRun graph({{1e6, 0}, {1e6 + 0.5, 1}, {1e6 + 1, 2}}, {-2e6, 2});
  const Bitmap& picture = graph.Picture();
  EXPECT_TRUE(picture.Lit(620, 5));
  // The marks cover only a few columns around each pair, so the columns between them can be lit
  // only by the curve. Row 185 is the lower limit to keep the ticks of the x axis out.
  for (int x = 41; x <= 620; ++x) EXPECT_FALSE(LitIn(picture, x, 0, x, 185).empty()) << "column " << x;
}

// F1 is an extended key, which shows that the wait is not only for characters.
TEST(FitGraph, BeepsThenWaitsForAnyKeyAndLeavesABlankTextScreen) {
  GraphRun graph({{1, 2}, {2, 5}, {3, 6}, {4, 8}}, {0.5, 1.9}, 5, 5, keys::Extended(keys::kF1));
  graph.Picture();
  EXPECT_EQ(graph.display().events, (std::vector<std::string>{"bell", "picture"}));
  EXPECT_FALSE(graph.display().picture_up);
  EXPECT_EQ(graph.display().picture_clears, 1) << "the picture cleared before the text screen came back";
}

// OneKey returns the break key like any other, so the signal has to come from the code that waits.
// The picture is already recorded by then.
TEST(FitGraph, CtrlCAtTheWaitIsABreak) {
  GraphRun graph({{1, 2}, {2, 5}, {3, 6}, {4, 8}}, {0.5, 1.9}, 5, 5, keys::Char(keys::kBreak));
  EXPECT_THROW(graph.Draw(), BreakSignal);
  EXPECT_EQ(graph.display().pictures.size(), 1u);
}

// An initializer_list only refers to its array. Here the arrays live as long as the table
// initialised in place; a copy of a case that outlives the table would refer to a dead array.
struct FailureCase {
  const char* what;
  std::initializer_list<Pair> pairs;
  std::initializer_list<double> coefficients;
  int nx;
  int ny;
  ErrorCode code;
  Place place;
};

TEST(FitGraph, FailuresEndTheRunWithThePictureShown) {
  // Zero over zero counts as Overflow, anything else over zero as DivisionByZero. With all y at 3,
  // a curve at 3 gives 0 / 0 and a curve at 4 gives 1 / 0. The last case reaches 2e308 at x = 1,
  // beyond the largest double.
  const FailureCase cases[] = {
      {"X(N) = X(1), 0/0 at the first sample", {{1, 1}, {2, 2}, {1, 3}}, {0, 1}, 5, 5, ErrorCode::Overflow,
       Place::GraphPixelX},
      {"X(N) = X(1), a single 0.1 is not the double 0.1", {{0.1, 1}, {2, 2}, {0.1, 3}}, {0, 1}, 5, 5,
       ErrorCode::DivisionByZero, Place::GraphPixelX},
      {"all y equal, the curve on them", {{1, 3}, {2, 3}, {3, 3}}, {3, 0}, 5, 5, ErrorCode::Overflow,
       Place::GraphPixelY},
      {"all y equal, the curve off them", {{1, 3}, {2, 3}, {3, 3}}, {4, 0}, 5, 5, ErrorCode::DivisionByZero,
       Place::GraphPixelY},
      {"NX = 0", {{1, 2}, {2, 5}, {3, 6}}, {0.5, 1.9}, 0, 5, ErrorCode::Overflow, Place::GraphTicksX},
      {"NY = 0", {{1, 2}, {2, 5}, {3, 6}}, {0.5, 1.9}, 5, 0, ErrorCode::Overflow, Place::GraphTicksY},
      {"a curve beyond the double range", {{1, 2}, {2, 5}, {4, 6}}, {1e308, 1e308}, 5, 5, ErrorCode::Overflow,
       Place::GraphCurve},
  };
  for (const FailureCase& c : cases) {
    GraphRun graph(c.pairs, c.coefficients, c.nx, c.ny);
    const FatalErrorSignal error = graph.Failure();
    EXPECT_EQ(error.code, c.code) << c.what;
    // Several cases share the code Overflow; the place tells which step of the drawing failed.
    EXPECT_EQ(error.place, c.place) << c.what;
  }
}

std::vector<double> Samples(double first, double last) {
  std::vector<double> samples;
  ForEachCurveSample(first, last, [&](double x) { samples.push_back(x); });
  return samples;
}

// The step is exactly 1 and whole numbers this small are exact in single precision, so the sums
// hit the last x: 150 steps and the start make 151 samples. The way down has a step of -1.
TEST(CurveSamples, FromTheFirstToTheLastXIn150Steps) {
  const std::vector<double> up = Samples(0, 150);
  ASSERT_EQ(up.size(), 151u);
  for (std::size_t k = 0; k < up.size(); ++k) EXPECT_EQ(up[k], static_cast<double>(k));
  const std::vector<double> down = Samples(150, 0);
  ASSERT_EQ(down.size(), 151u);
  EXPECT_EQ(down.front(), 150);
  EXPECT_EQ(down.back(), 0);
}

TEST(CurveSamples, TheStepIsKeptInSinglePrecision) {
  // 0.1 / 150 in single precision, summed in single precision: the last
  // sum falls just past 0.1 and is not drawn.
  const std::vector<double> samples = Samples(0, 0.1);
  float x = 0;
  const float step = static_cast<float>(0.1 / 150);
  std::size_t expected = 0;
  while (x <= static_cast<float>(0.1)) {
    // Stops the test before an index past the end if too few samples came; the count after the
    // loop catches too many.
    ASSERT_LT(expected, samples.size());
    EXPECT_EQ(samples[expected], x);
    ++expected;
    x = x + step;
  }
  EXPECT_EQ(samples.size(), expected);
}

// Near 1e6 single-precision values are 0.0625 apart, so adding a step of 1 / 150, about 0.0067,
// rounds back to the same number and the walk would stand still.
TEST(CurveSamples, WhenASingleStepMakesNoProgressTheSamplesGoOnInDouble) {
  const std::vector<double> samples = Samples(1e6, 1e6 + 1);
  ASSERT_EQ(samples.size(), 151u);
  EXPECT_EQ(samples.front(), 1e6);
  EXPECT_NEAR(samples.back(), 1e6 + 1, 1e-6);
  for (std::size_t k = 1; k < samples.size(); ++k) EXPECT_GT(samples[k], samples[k - 1]);
}

// With equal ends the step is 0 and x never passes the last value, so the walk has to end by its
// count of samples.
TEST(CurveSamples, AnEmptyRangeStillEnds) {
  const std::vector<double> samples = Samples(5, 5);
  EXPECT_EQ(samples.size(), 151u);
  for (const double x : samples) EXPECT_EQ(x, 5);
}

}  // namespace
}  // namespace plinar::testing
