/*
 * Takes the current pairs through the normal equations to the coefficients, their statistics and
 * the menu. The stages pass their results on in run.normal and run.fit, so their order is fixed; a
 * refusal waits for a key and returns.
 */
#include "regression/run_regression.h"

#include "console/line_input.h"
#include "console/output.h"
#include "regression/least_squares.h"
#include "regression/regression_menu.h"

namespace plinar {

void RunRegression(Run& run) {
  Channel& screen = run.console.channel;
  const DataSet& data = run.data;
  ClearScreen(run.console);
  // The M + 1 coefficients need at least one pair to spare: degree 2 takes 4 pairs, and 3 are
  // refused.
  if (data.N < data.M + 2) {
    WriteItem(screen, "** Creo que el no. de datos es insuficiente **", Separator::End);
    KeyWait(run.console);
    return;
  }
  // A degree outside 1..10 can only come from a data file; it gives no fit.
  if (data.M < 1 || data.M > DataSet::kHighestDegree) {
    WriteItem(screen, "***** NO ME ES POSIBLE *****", Separator::End);
    KeyWait(run.console);
    return;
  }
  WriteItem(screen, "**** ESPERE POR FAVOR... ****", Separator::End);
  run.console.display.Show(run.console.screen);
  BuildNormalEquations(data, run.normal);
  // The system has M + 1 unknowns, 3 for degree 2; a singular one leaves here, before coefficients
  // are computed from it.
  if (InvertNormalMatrix(run.normal, data.M + 1) == Inversion::Singular) {
    WriteItem(screen, "     *********** EL PROBLEMA NO TIENE SOLUCION. DET(S)=0 ************", Separator::End);
    KeyWait(run.console);
    return;
  }
  SolveCoefficients(run.normal, data.M + 1, run.fit);
  ComputeFitStatistics(data, run.normal, run.student, run.fit);
  RegressionMenu(run.console, data, run.fit);
}

}  // namespace plinar
