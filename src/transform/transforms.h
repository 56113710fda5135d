// The transforms of one column of the pairs, each a single pass over the
// values in ascending order that replaces every value in place. A value the
// operation cannot take ends the run there, the values before it already
// changed: there is no check beforehand and no undo.
#pragma once
#include <span>

namespace plinar {

// The constant and the exponent are single precision and take part with the
// value they have at that precision (a typed 0.1 is 0.10000000149011612).
void AddConstant(std::span<double> column, float c);
void MultiplyByConstant(std::span<double> column, float c);
// 1 / v: "Division by zero" for a value 0.
void TakeReciprocals(std::span<double> column);
// v^n under the rules of RealPower.
void RaiseToPower(std::span<double> column, float n);
// ln v / ln 10, the quotient of two natural logarithms, so its last bit may
// differ from a direct decimal logarithm.
void TakeDecimalLogs(std::span<double> column);
void TakeNaturalLogs(std::span<double> column);

}  // namespace plinar
