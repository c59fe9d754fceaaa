#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace calc {

// Pi to ten digits, not the full double: the results are specified with this value, and the
// fifth digit of a result near a rounding boundary depends on it.
inline constexpr double PI_VALUE = 3.141592654;

// Numerator of the capacitance formula: gives pF from MHz and ohms.
inline constexpr double C_NUMERATOR = 1000000.0;

// Shown in both result fields when the two resistances are equal.
inline constexpr std::string_view EQUAL_RESULT = "0";

// Given when the resistances are equal: no network is needed.
inline constexpr std::string_view EQUAL_MESSAGE =
    "Non occorre rete adattatrice, basta collegare direttamente il generatore al carico";

// Given when one resistance is negative and the other positive.
inline constexpr std::string_view SIGN_MESSAGE = "RL e Rs devono avere lo stesso segno!";

// Given when L or C falls outside what a double holds.
inline constexpr std::string_view RESULT_RANGE_MESSAGE =
    "I valori di L e C sono troppo grandi o troppo piccoli per essere calcolati!";

// What one press of "Calcola" produces.
struct CalcOutcome
{
    std::optional<std::string> message; // shown to the user after the results, if any
    bool resultsChanged = false;        // whether lText and cText replace the result fields
    std::string lText;                  // L in µH, when resultsChanged
    std::string cText;                  // C in pF, when resultsChanged
};

// Checks the three field texts (f in MHz, RL and Rs in ohms) and computes L and C of the pi
// network. decimalMark is written between the mantissa's whole and decimal digits.
CalcOutcome Calculate(std::string_view fText, std::string_view rlText, std::string_view rsText,
                      std::string_view decimalMark = ".");

} // namespace calc
