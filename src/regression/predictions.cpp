/*
 * Uses the fitted polynomial in both directions: ObtainY evaluates it at a typed x, and ObtainX
 * solves it for a typed y in closed form. Both take the degree from data.M and the coefficients
 * from fit.C, so the two must belong to the same fit.
 */
#include "regression/predictions.h"

#include "console/line_input.h"
#include "console/output.h"
#include "runtime/arithmetic.h"

namespace plinar {

// Each value is computed before any of its line is written, so that a
// failing operation's report follows the typed answer directly.
void ObtainX(Console& console, const DataSet& data, const FitResult& fit) {
  Channel& screen = console.channel;
  const auto& C = fit.C;
  ClearScreen(console);
  if (data.M > 2) {
    WriteItem(screen, "** NO ME ES POSIBLE ** (grado>2)", Separator::End);
    KeyWait(console);
    return;
  }
  const double y = ReadLine(console, "y=", false, {ItemKind::Double})[0].number;
  if (data.M == 1) {
    // Solves y = C1 + C2 * x: with C1 = 3, C2 = 2 and y = 7, x is 2.
    const double x = Divide(Difference(y, C[1], Place::ObtainXLinear), C[2], Place::ObtainXLinear);
    WriteItem(screen, "x=");
    WriteItem(screen, Double(x), Separator::End);
    KeyWait(console);
    return;
  }
  // The regression run admits degrees 1 to 10 only, so this is degree 2.
  constexpr Place kD = Place::ObtainXDiscriminant;
  // Moving y to the other side makes the constant term C1 - y. For 1 - 3x + x^2 = -1 that is 2, so
  // D = 9 - 4 * 2 * 1 = 1. D is narrowed to single, and both the sign tests and the root below
  // work from that value.
  const float D = ToSingle(Difference(Product(C[2], C[2], kD),
                                      Product(Product(Difference(C[1], y, kD), 4, kD), C[3], kD), kD),
                           kD);
  if (D < 0) {
    WriteItem(screen, "** NO HAY **", Separator::End);
    KeyWait(console);
    return;
  }
  constexpr Place kRoot = Place::ObtainXRoot;
  const double twice_c3 = Product(C[3], 2, kRoot);
  // A double root prints once: 1 - 2x + x^2 = 0 has D = 0 and gives x = 2 / 2 = 1.
  if (D == 0) {
    const double x = Divide(-C[2], twice_c3, kRoot);
    WriteItem(screen, "x=");
    WriteItem(screen, Double(x), Separator::End);
  } else {
    const double root = SquareRoot(D, kRoot);
    // x1 takes the positive root, so it is the larger solution only when C3 is positive; D = 1
    // from the example above gives x1 = 2 and x2 = 1.
    const double x1 = Divide(Sum(-C[2], root, kRoot), twice_c3, kRoot);
    const double x2 = Divide(Difference(-C[2], root, kRoot), twice_c3, kRoot);
    WriteItem(screen, "2 soluciones : x1=");
    WriteItem(screen, Double(x1));
    WriteItem(screen, " x2=");
    WriteItem(screen, Double(x2), Separator::End);
  }
  KeyWait(console);
}

void ObtainY(Console& console, const DataSet& data, const FitResult& fit) {
  ClearScreen(console);
  const double x = ReadLine(console, " x=", false, {ItemKind::Double})[0].number;
  // No equation is solved here, so degrees above 2 work too.
  const double y = PolynomialAt(fit.C, data.M, x, Place::ObtainYPower, Place::ObtainYSum);
  WriteItem(console.channel, " y=");
  WriteItem(console.channel, Double(y), Separator::End);
  KeyWait(console);
}

}  // namespace plinar
