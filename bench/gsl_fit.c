/* The yardstick of the whole-session benchmark: a small C program that reads
 * pairs "x y", one a line, from standard input, fits a polynomial of the
 * degree given as its argument with GSL's linear least squares, and prints
 * the coefficients with the half-widths of their 95 % intervals and the
 * statistics of the fit. */
#include <gsl/gsl_cdf.h>
#include <gsl/gsl_multifit.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

enum { kCapacity = 200 };

int main(int argc, char** argv) {
  const int degree = argc > 1 ? atoi(argv[1]) : 1;
  double x[kCapacity], y[kCapacity];
  size_t n = 0;
  while (n < kCapacity && scanf("%lf %lf", &x[n], &y[n]) == 2) ++n;
  const size_t p = (size_t)degree + 1;
  if (degree < 1 || n < p + 1) {
    fprintf(stderr, "gsl_fit: %zu pairs are too few for degree %d\n", n, degree);
    return 1;
  }

  gsl_matrix* X = gsl_matrix_alloc(n, p);
  gsl_vector* Y = gsl_vector_alloc(n);
  gsl_vector* c = gsl_vector_alloc(p);
  gsl_matrix* cov = gsl_matrix_alloc(p, p);
  for (size_t i = 0; i < n; ++i) {
    double power = 1;
    for (size_t j = 0; j < p; ++j, power *= x[i]) gsl_matrix_set(X, i, j, power);
    gsl_vector_set(Y, i, y[i]);
  }
  gsl_multifit_linear_workspace* work = gsl_multifit_linear_alloc(n, p);
  double chisq;
  gsl_multifit_linear(X, Y, c, cov, &chisq, work);

  double mean = 0;
  for (size_t i = 0; i < n; ++i) mean += y[i];
  mean /= (double)n;
  double sst = 0;
  for (size_t i = 0; i < n; ++i) sst += (y[i] - mean) * (y[i] - mean);
  const double ssr = sst - chisq;
  const double freedom = (double)(n - p);
  const double t = gsl_cdf_tdist_Pinv(0.975, freedom);
  for (size_t j = 0; j < p; ++j) {
    printf("C(%2zu) = %.16g +- %.16g\n", j, gsl_vector_get(c, j), t * sqrt(gsl_matrix_get(cov, j, j)));
  }
  printf("R2 = %.16g\nF(%d, %.0f) = %.16g\nt = %.4g\n", ssr / sst, degree, freedom,
         (ssr / degree) / (chisq / freedom), t);

  gsl_multifit_linear_free(work);
  gsl_matrix_free(cov);
  gsl_vector_free(c);
  gsl_vector_free(Y);
  gsl_matrix_free(X);
  return 0;
}
