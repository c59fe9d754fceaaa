#pragma once

#include "calc/network.h"

#include <string_view>

namespace fuzzing {

// Whether text is a result as the window shows it: "-"? ddd MARK dd "E" sign dd(d), mantissa from
// 100.00 (or 000.00 for zero) up.
bool isResultText(std::string_view text, std::string_view decimalMark);

// Aborts, with what went wrong, unless outcome keeps the calculator's promises.
void checkOutcome(const calc::CalcOutcome& outcome, std::string_view decimalMark);

} // namespace fuzzing
