#include "runtime/arithmetic.h"
#include "console/line_input.h"
#include "console/output.h"
#include "regression/regression_menu.h"

namespace plinar {

void ObtainX(Run& run) {
  Channel& screen = run.console.channel;
  const auto& C = run.fit.C;
  ClearScreen(run.console);
  if (run.data.M > 2) {
    WriteItem(screen, "** NO ME ES POSIBLE ** (grado>2)", Separator::End);
    KeyWait(run.console);
    return;
  }
  const double y = ReadLine(run.console, "y=", false, {ItemKind::Double})[0].number;
  if (run.data.M == 1) {
    WriteItem(screen, "x=");
    WriteItem(screen, Double(Divide(Checked(y - C[1], Place::ObtainXLinear), C[2], Place::ObtainXLinear)),
              Separator::End);
    KeyWait(run.console);
    return;
  }
  // The regression run admits degrees 1 to 10 only, so this is degree 2.
  const float D = ToSingle(
      Checked(C[2] * C[2] - Checked(Checked(C[1] - y, Place::ObtainXDiscriminant) * 4 * C[3],
                                     Place::ObtainXDiscriminant),
              Place::ObtainXDiscriminant),
      Place::ObtainXDiscriminant);
  const double twice_c3 = Checked(C[3] * 2, Place::ObtainXRoot);
  if (D < 0) {
    WriteItem(screen, "** NO HAY **", Separator::End);
  } else if (D == 0) {
    WriteItem(screen, "x=");
    WriteItem(screen, Double(Divide(-C[2], twice_c3, Place::ObtainXRoot)), Separator::End);
  } else {
    const double root = SquareRoot(D, Place::ObtainXRoot);
    WriteItem(screen, "2 soluciones : x1=");
    WriteItem(screen, Double(Divide(Checked(-C[2] + root, Place::ObtainXRoot), twice_c3, Place::ObtainXRoot)));
    WriteItem(screen, " x2=");
    WriteItem(screen, Double(Divide(Checked(-C[2] - root, Place::ObtainXRoot), twice_c3, Place::ObtainXRoot)),
              Separator::End);
  }
  KeyWait(run.console);
}

void ObtainY(Run& run) {
  ClearScreen(run.console);
  const double x = ReadLine(run.console, " x=", false, {ItemKind::Double})[0].number;
  double y = 0;
  for (int i = 1; i <= run.data.M + 1; ++i)
    y = Checked(Checked(run.fit.C[i] * Power(x, i - 1, Place::ObtainYPower), Place::ObtainYSum) + y,
                Place::ObtainYSum);
  WriteItem(run.console.channel, " y=");
  WriteItem(run.console.channel, Double(y), Separator::End);
  KeyWait(run.console);
}

}  // namespace plinar
