#pragma once

#include <cstddef>
#include <string_view>

namespace calc {

// Bytes tested together before looking for the one that stopped a run: a whole block is tested
// without a branch per byte, which the compiler turns into vector instructions.
inline constexpr std::size_t SCAN_BLOCK = 64;

// Byte tests for the scans below: 1 where the run stops, 0 where it goes on. They are written
// with byte-wide operations and no branch so that a block of them vectorises.

// Stops at any byte a field may not hold: all but the digits, '.', 'e', 'E' and '-'.
constexpr unsigned char notAllowed(unsigned char c)
{
    const unsigned char digit = static_cast<unsigned char>(c - '0');
    const unsigned char lower = static_cast<unsigned char>(c | 0x20);
    return static_cast<unsigned char>(digit > 9) & static_cast<unsigned char>(lower != 'e') &
           static_cast<unsigned char>(c != '.') & static_cast<unsigned char>(c != '-');
}

// Stops at any byte but a decimal digit.
constexpr unsigned char notDigit(unsigned char c)
{
    return static_cast<unsigned char>(static_cast<unsigned char>(c - '0') > 9);
}

// Stops at any byte but '0'.
constexpr unsigned char notZero(unsigned char c)
{
    return static_cast<unsigned char>(c != '0');
}

// Position of the first byte at or after from for which stop gives 1, or text.size().
template <typename Stop> std::size_t skipUntil(std::string_view text, std::size_t from, Stop stop)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t i = from;
    while (text.size() - i >= SCAN_BLOCK) {
        unsigned char stopped = 0;
        for (std::size_t k = 0; k < SCAN_BLOCK; ++k)
            stopped |= stop(bytes[i + k]);
        if (stopped)
            break;
        i += SCAN_BLOCK;
    }
    while (i < text.size() && !stop(bytes[i]))
        ++i;
    return i;
}

} // namespace calc
