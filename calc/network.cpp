#include "calc/network.h"

#include "calc/field_check.h"
#include "calc/format_result.h"
#include "calc/read_number.h"

#include <array>
#include <cmath>

namespace calc {
namespace {

CalcOutcome refusal(std::string_view message)
{
    return {std::string(message), false, {}, {}};
}

// The message for a field whose characters passed but whose number cannot be used, if any.
std::optional<std::string_view> numberProblem(const NumberReading& reading, const FieldRule& rule)
{
    switch (reading.range) {
    case NumberRange::None:
        return rule.badCharMessage;
    case NumberRange::Overflow:
    case NumberRange::Underflow:
        return rule.rangeMessage;
    case NumberRange::Zero:
        return rule.zeroMessage;
    case NumberRange::Fits:
        break;
    }
    return std::nullopt;
}

bool isUsableResult(double x)
{
    return std::isfinite(x) && x != 0.0;
}

// x rounded to a double, range and precision. The x87 unit of i386 computes in 80-bit registers,
// whose wider exponent hides a product or quotient that overflows or underflows a double, and
// GCC rounds such a value to a double only when it stores it in memory: GCC 12 may keep it in
// the register across statements, GCC 14 within one expression. A volatile object must be
// stored and read back, so every compiler rounds here, and the range check sees on every
// architecture the values that a double holds.
double roundedToDouble(double x)
{
    const volatile double stored = x;
    return stored;
}

} // namespace

CalcOutcome Calculate(std::string_view fText, std::string_view rlText, std::string_view rsText,
                      std::string_view decimalMark)
{
    const std::array<std::string_view, 3> texts{fText, rlText, rsText};
    for (std::size_t k = 0; k < texts.size(); ++k) {
        if (auto message = CheckField(texts[k], FIELD_RULES[k]))
            return {std::move(message), false, {}, {}};
    }

    std::array<double, 3> values{};
    for (std::size_t k = 0; k < texts.size(); ++k) {
        const NumberReading reading = ScanNumber(texts[k]);
        if (const auto problem = numberProblem(reading, FIELD_RULES[k]))
            return refusal(*problem);
        values[k] = reading.value;
    }
    const double f = values[F_RULE];
    const double rl = values[RL_RULE];
    const double rs = values[RS_RULE];
    if ((rl < 0.0) != (rs < 0.0))
        return refusal(SIGN_MESSAGE);

    // Each step rounded to a double, as the refusal below depends on where a double ends.
    const double root = roundedToDouble(std::sqrt(roundedToDouble(rs * rl)));
    const double w = roundedToDouble((2 * PI_VALUE) * f);
    const double l = roundedToDouble(root / w);
    const double c = roundedToDouble(C_NUMERATOR / roundedToDouble(w * root));

    if (rs == rl) {
        return {std::string(EQUAL_MESSAGE), true, std::string(EQUAL_RESULT),
                std::string(EQUAL_RESULT)};
    }
    if (!isUsableResult(l) || !isUsableResult(c))
        return refusal(RESULT_RANGE_MESSAGE);
    return {std::nullopt, true, FormatResult(l, decimalMark), FormatResult(c, decimalMark)};
}

} // namespace calc
