#pragma once
// Numbers in text below the locale layer: the tolerant decimal parser (either '.' or ','
// as the decimal separator, digit grouping skipped) and the rounding functions behind
// Chaine::FromDouble.
#include <cstdint>

// Parses a decimal number; `end`, when given, receives where parsing stopped.
double ParseDoubleEx(const char* text, const char* separators, const char** end = nullptr);
// ParseDoubleEx with the separators ".,".
double ParseDouble(const char* text, const char** end = nullptr);

// The step of n decimals (0.01 for 2).
double StepOfDecimals(int n);
// Half away from zero to a multiple of step (step 0: the value unchanged).
double RoundToStep(double value, double step);
// RoundToStep(value, 1.0) as a 32-bit integer; INT32_MIN when out of range.
int32_t RoundToInt(double value);
double RoundToDecimals(double value, int n);
// Toward zero to the step of n decimals; a negative n leaves the value unchanged.
double TruncateToDecimals(double value, int n);
