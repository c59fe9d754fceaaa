// Splits the input at its first two 0x01 bytes into the three field texts and checks every
// outcome of the calculation, with a point and with a comma as decimal mark.
#include "outcome_contract.h"

#include "calc/network.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view fields[3];
    for (int k = 0; k < 2; ++k) {
        const std::size_t cut = input.find('\x01');
        fields[k] = input.substr(0, cut);
        input = cut == std::string_view::npos ? std::string_view() : input.substr(cut + 1);
    }
    fields[2] = input;
    for (const std::string_view mark : {std::string_view("."), std::string_view(",")})
        fuzzing::checkOutcome(calc::Calculate(fields[0], fields[1], fields[2], mark), mark);
    return 0;
}
