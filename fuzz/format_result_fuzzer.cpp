// Formats arbitrary doubles and checks that the text reads back to within half a unit of its
// last digit.
#include "outcome_contract.h"

#include "calc/format_result.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // -1 tells libFuzzer to keep this input out of the corpus.
    if (size != sizeof(double))
        return -1;
    double value;
    // Copying the bytes lets the fuzzer reach every bit pattern, NaNs and subnormals included.
    std::memcpy(&value, data, sizeof value);
    const std::string text = calc::FormatResult(value);
    if (!std::isfinite(value)) {
        if (!text.empty())
            std::abort();
        return 0;
    }
    if (!fuzzing::isResultText(text, "."))
        std::abort();
    int whole = 0, hundredths = 0, exponent = 0;
    char sign = 0;
    const char* digits = text.c_str() + (text[0] == '-' ? 1 : 0);
    if (std::sscanf(digits, "%3d.%2dE%c%d", &whole, &hundredths, &sign, &exponent) != 4)
        std::abort();
    if (sign == '-')
        exponent = -exponent;
    // Negative zero is not less than 0, so it must be written without a minus.
    if ((text[0] == '-') != (value < 0 && value != 0))
        std::abort();
    // "159.15E+01" reads back as 1591.5, with half a unit being 0.05.
    const long double shown = (whole + hundredths / 100.0L) * std::pow(10.0L, exponent);
    const long double halfUnit = 0.005L * std::pow(10.0L, exponent);
    // The small slack absorbs long double rounding on exact ties: 100.125 shown as 100.13 is off
    // by the full half unit.
    if (std::fabs(std::fabs(static_cast<long double>(value)) - shown) > halfUnit * (1 + 1e-12L)) {
        std::fprintf(stderr, "%.17g gave %s\n", value, text.c_str());
        std::abort();
    }
    return 0;
}
