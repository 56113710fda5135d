/*
 * Prints a finished fit and the graph's axis scales on the console channel, then waits for a key.
 * The coefficients and statistics are taken from FitResult as they stand, so they must be computed
 * beforehand. Only the residual degrees, the verdict and the units per division are worked out
 * here.
 */
#include "regression/analysis_report.h"

#include "console/line_input.h"
#include "console/output.h"
#include "runtime/arithmetic.h"

namespace plinar {

// Both bars are strict: F = 50 passes with 2 residual degrees but not with 1, and F = 20 never
// passes.
bool FitIsSignificant(double F, int residual_degrees) {
  return (residual_degrees >= 2 && F > 20) || F > 240;
}

void AnalysisReport(Console& console, const DataSet& data, const FitResult& fit) {
  Channel& screen = console.channel;
  ClearScreen(console);
  for (int i = 1; i <= data.M + 1; ++i) {
    WriteItem(screen, "Coeficiente C(");
    // The label is the power of x, one less than the subscript: C[1], the constant term, prints as
    // 0.
    WriteItem(screen, Single(static_cast<float>(i - 1)));
    WriteItem(screen, ")=");
    WriteItem(screen, Double(fit.C[i]));
    WriteItem(screen, "±");
    WriteItem(screen, Double(fit.E[i]), Separator::End);
    WriteItem(screen, "", Separator::End);
  }
  // Ten pairs and degree 2 leave 10 - 2 - 1 = 7.
  const auto residual_degrees = RoundToInteger(data.N - data.M - 1, Place::ReportCounts);
  WriteItem(screen, "Coeficiente de correlación : ");
  WriteItem(screen, Double(fit.R2), Separator::End);
  WriteItem(screen, "Valor de la Fexp (");
  WriteItem(screen, Integer(data.M));
  WriteItem(screen, ",");
  WriteItem(screen, Integer(residual_degrees));
  WriteItem(screen, ")=");
  WriteItem(screen, Double(fit.F), Separator::End);
  WriteItem(screen, "Valor de la t de student ( 0.025 ,");
  WriteItem(screen, Integer(RoundToInteger(data.N - 1, Place::ReportCounts)));
  WriteItem(screen, ")=");
  WriteItem(screen, Single(fit.TValue), Separator::End);
  WriteItem(screen,
            FitIsSignificant(fit.F, residual_degrees)
                ? "        ** Posible ajuste significativo, consulte las tablas **"
                : "         ** El ajuste parece poco significativo, consulte las tablas **",
            Separator::End);
  WriteItem(screen, "", Separator::End);
  WriteItem(screen, "Unidades eje x en");
  // Takes the first and last stored pairs, which span the x range only when the pairs are ordered
  // by x. From 0 to 10 with 5 divisions gives 2.
  WriteItem(screen, Double(Divide(Difference(data.X[data.N], data.X[1], Place::ReportScaleX), data.NX,
                                  Place::ReportScaleX)));
  WriteItem(screen, "unidades/división", Separator::End);
  WriteItem(screen, "Unidades eje y en");
  // Until a graph has set YMAX and YMIN, both hold their initial 0 and the scale prints as 0.
  WriteItem(screen, Double(Divide(Difference(fit.YMAX, fit.YMIN, Place::ReportScaleY), data.NY,
                                  Place::ReportScaleY)));
  WriteItem(screen, "unidades división", Separator::End);
  KeyWait(console);
}

}  // namespace plinar
