#include "calc/double_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Both ways the calculator converts doubles (the C library's and, where the C++ library has it,
// <charconv>) against exact expansions this test works out itself with integer arithmetic, on a
// generated table of doubles of every binary exponent, their halfway points and neighbours, and
// the edge cases: subnormals, the ends of the range, texts beyond it.
namespace {

// An exact non-negative decimal: digits (no leading zero) times ten to the power exponent.
struct Decimal
{
    std::string digits;
    int exponent = 0; // of the last digit
};

// mantissa times two to the power e2, exactly, in base 10^9 limbs, least significant first.
Decimal exactValue(std::uint64_t mantissa, int e2)
{
    constexpr std::uint64_t BASE = 1'000'000'000;
    std::vector<std::uint64_t> limbs{mantissa % BASE, mantissa / BASE % BASE,
                                     mantissa / BASE / BASE};
    const auto multiply = [&limbs](std::uint64_t factor) {
        std::uint64_t carry = 0;
        for (std::uint64_t& limb : limbs) {
            const std::uint64_t product = limb * factor + carry;
            limb = product % BASE;
            carry = product / BASE;
        }
        while (carry != 0) {
            limbs.push_back(carry % BASE);
            carry /= BASE;
        }
    };
    int exponent = 0;
    // m * 2^-k = m * 5^k * 10^-k
    for (int k = -e2; k > 0; k -= 13)
        multiply(k >= 13 ? 1'220'703'125 : static_cast<std::uint64_t>(std::pow(5, k)));
    if (e2 < 0)
        exponent = e2;
    for (int k = e2; k > 0; k -= 29)
        multiply(std::uint64_t{1} << (k >= 29 ? 29 : k));
    std::string digits;
    for (auto limb = limbs.rbegin(); limb != limbs.rend(); ++limb) {
        std::string part = std::to_string(*limb);
        digits += std::string(9 - part.size(), '0') + part;
    }
    digits.erase(0, digits.find_first_not_of('0'));
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    return {digits, exponent};
}

// The double's mantissa and binary exponent: value = mantissa * 2^e2.
std::pair<std::uint64_t, int> binaryParts(double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const int biased = static_cast<int>(bits >> 52 & 0x7ff);
    if (biased == 0)
        return {fraction, -1074};
    return {fraction | std::uint64_t{1} << 52, biased - 1075};
}

// Decimal as "d.ddd...e±XX" with EXACT_DIGITS digits after the point (the expansion is shorter).
std::string scientific(const Decimal& d)
{
    if (d.digits.empty())
        return "0." + std::string(calc::EXACT_DIGITS, '0') + "e+00";
    const int lead = d.exponent + static_cast<int>(d.digits.size()) - 1;
    std::string out = d.digits.substr(0, 1) + "." + d.digits.substr(1);
    out.append(static_cast<std::size_t>(calc::EXACT_DIGITS) - (d.digits.size() - 1), '0');
    out += lead < 0 ? "e-" : "e+";
    const std::string magnitude = std::to_string(std::abs(lead));
    return out + (magnitude.size() < 2 ? "0" : "") + magnitude;
}

// Decimal as a text ReadDecimal reads: "digits" "e" exponent.
std::string plain(const Decimal& d)
{
    return d.digits + "e" + std::to_string(d.exponent);
}

// Doubles of every binary exponent (two mantissas from a fixed generator each, and the least and
// greatest), subnormals included, and a few that matter to the calculator.
std::vector<double> generatedDoubles()
{
    std::vector<double> values{0.1,
                               0.5,
                               1.0,
                               1.5,
                               2.5,
                               159.155,
                               1591.5494309189535,
                               999.995,
                               999.994999,
                               100.0,
                               1e-5,
                               1e23,
                               5e-324,
                               std::numeric_limits<double>::min(),
                               std::numeric_limits<double>::max()};
    std::uint64_t state = 0x243f6a8885a308d3;
    const auto next = [&state] {
        state = state * 6364136223846793005 + 1442695040888963407;
        return state >> 12;
    };
    for (std::uint64_t biased = 0; biased < 0x7ff; ++biased) {
        for (const std::uint64_t fraction :
             {std::uint64_t{0}, next(), next(), (std::uint64_t{1} << 52) - 1}) {
            values.push_back(std::bit_cast<double>(biased << 52 | fraction));
        }
    }
    return values;
}

// The process locales the conversions must ignore: "C" and one whose decimal mark is the comma
// (by the name Windows' C runtime knows it there).
#ifdef _WIN32
const char* const LOCALES[] = {"C", "Italian_Italy.1252"};
#else
const char* const LOCALES[] = {"C", "it_IT.UTF-8"};
#endif

// Windows' C runtime reads some texts a unit off (near the smallest doubles, for one), so there
// the C library's way is not held to exactness: the calculator reads and writes through
// <charconv> on Windows, and the build must find it there.
#ifdef _WIN32
constexpr bool C_LIBRARY_EXACT = false;
#if !(VENDREL_HAS_FROM_CHARS_DOUBLE && VENDREL_HAS_TO_CHARS_DOUBLE)
#error "on Windows the calculator needs <charconv> for double"
#endif
#else
constexpr bool C_LIBRARY_EXACT = true;
#endif

class DoubleTextTest : public testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
#ifdef __EMSCRIPTEN__
        if (std::string_view(GetParam()) != "C")
            GTEST_SKIP() << "emscripten's C library has the C locale alone";
#endif
        ASSERT_NE(std::setlocale(LC_ALL, GetParam()), nullptr) << "no such locale (LOCPATH)";
    }
    void TearDown() override
    {
        std::setlocale(LC_ALL, "C");
    }
};

// Each way of reading gives expected for text.
void expectRead(const std::string& text, std::optional<double> expected)
{
    if (C_LIBRARY_EXACT) {
        const std::optional<double> c = calc::c_library::ReadDecimal(text);
        ASSERT_EQ(c.has_value(), expected.has_value()) << text;
        if (expected) {
            ASSERT_EQ(std::bit_cast<std::uint64_t>(*c), std::bit_cast<std::uint64_t>(*expected))
                << text;
        }
    }
#if VENDREL_HAS_FROM_CHARS_DOUBLE
    const std::optional<double> standard = calc::charconv::ReadDecimal(text);
    ASSERT_EQ(standard.has_value(), expected.has_value()) << text;
    if (expected) {
        ASSERT_EQ(std::bit_cast<std::uint64_t>(*standard), std::bit_cast<std::uint64_t>(*expected))
            << text;
    }
#endif
    const std::optional<double> chosen = calc::ReadDecimal(text);
    ASSERT_EQ(chosen.has_value(), expected.has_value()) << text;
    if (expected) {
        ASSERT_EQ(std::bit_cast<std::uint64_t>(*chosen), std::bit_cast<std::uint64_t>(*expected))
            << text;
    }
}

TEST_P(DoubleTextTest, WritesEveryDoubleExactly)
{
    for (const double value : generatedDoubles()) {
        const auto [mantissa, e2] = binaryParts(value);
        const std::string expected = scientific(exactValue(mantissa, e2));
        if (C_LIBRARY_EXACT) {
            ASSERT_EQ(calc::c_library::WriteExact(value).view(), expected);
        }
#if VENDREL_HAS_TO_CHARS_DOUBLE
        ASSERT_EQ(calc::charconv::WriteExact(value).view(), expected);
#endif
        ASSERT_EQ(calc::WriteExact(value).view(), expected);
    }
}

TEST_P(DoubleTextTest, ReadsValuesHalfwayPointsAndNeighbours)
{
    for (const double value : generatedDoubles()) {
        const auto [mantissa, e2] = binaryParts(value);
        if (value != 0.0)
            expectRead(plain(exactValue(mantissa, e2)), value);
        const double above = std::nextafter(value, std::numeric_limits<double>::infinity());
        // The halfway point to the next double up: (2m + 1) * 2^(e2 - 1).
        const Decimal half = exactValue(2 * mantissa + 1, e2 - 1);
        const bool evenBelow = (mantissa & 1) == 0;
        const std::optional<double> belowOrNone =
            value == 0.0 ? std::nullopt : std::optional<double>(value);
        const std::optional<double> aboveOrNone =
            std::isinf(above) ? std::nullopt : std::optional<double>(above);
        expectRead(plain(half), evenBelow ? belowOrNone : aboveOrNone);
        // A little above and a little below the halfway point: 10^-21 of its last digit's unit
        // added or taken away (its last digit is not zero).
        const std::string exponent = "e" + std::to_string(half.exponent - 21);
        expectRead(half.digits + "000000000000000000001" + exponent, aboveOrNone);
        std::string less = half.digits;
        --less.back();
        expectRead(less + "999999999999999999999" + exponent, belowOrNone);
    }
}

TEST_P(DoubleTextTest, ReadsTheEdgesOfTheRange)
{
    struct Edge
    {
        const char* text;
        std::optional<double> value;
    };
    const double max = std::numeric_limits<double>::max();
    const Edge edges[] = {
        {"1.7976931348623157e308", max},
        {"1.7976931348623158e308", max},
        {"1.7976931348623159e308", std::nullopt},
        {"1e309", std::nullopt},
        {"1e99999999", std::nullopt},
        {"-1e400", std::nullopt},
        {"4.9406564584124654e-324", 5e-324},
        {"2.4703282292062328e-324", 5e-324},
        {"2.4703282292062327e-324", std::nullopt},
        {"1e-400", std::nullopt},
        {"0.00001e-320", std::nullopt},
        {"2.2250738585072011e-308", 2.2250738585072009e-308},
        {"2.2250738585072014e-308", std::numeric_limits<double>::min()},
        {"-2.5e1", -25.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"9007199254740993", 9007199254740992.0},
        {"9007199254740995", 9007199254740996.0},
    };
    for (const Edge& edge : edges)
        expectRead(edge.text, edge.value);
    // Long texts: every digit counts.
    expectRead("1." + std::string(800, '0') + "1", 1.0);
    expectRead("0." + std::string(400, '0') + "1e401", 1.0);
}

// Texts of every length and exponent, from a fixed generator: both ways give the same double.
TEST_P(DoubleTextTest, ReadsGeneratedTextsAlike)
{
    if (!C_LIBRARY_EXACT)
        GTEST_SKIP() << "the C library's way is not the calculator's here";
    std::uint64_t state = 0x13198a2e03707344;
    const auto next = [&state](std::uint64_t bound) {
        state = state * 6364136223846793005 + 1442695040888963407;
        return (state >> 20) % bound;
    };
    for (int k = 0; k < 200000; ++k) {
        std::string text = k % 7 == 0 ? "-" : "";
        const std::uint64_t whole = next(25);
        for (std::uint64_t d = 0; d < whole; ++d)
            text += static_cast<char>('0' + next(10));
        text += '.';
        const std::uint64_t fraction = next(25);
        for (std::uint64_t d = 0; d < fraction; ++d)
            text += static_cast<char>('0' + next(10));
        text += 'e' + std::to_string(static_cast<int>(next(700)) - 350);
        if (text.find_first_of("123456789") > text.find('e') || text.size() < 4)
            continue; // no non-zero mantissa digit
        const std::optional<double> c = calc::c_library::ReadDecimal(text);
#if VENDREL_HAS_FROM_CHARS_DOUBLE
        const std::optional<double> standard = calc::charconv::ReadDecimal(text);
        ASSERT_EQ(c.has_value(), standard.has_value()) << text;
        if (c) {
            ASSERT_EQ(std::bit_cast<std::uint64_t>(*c), std::bit_cast<std::uint64_t>(*standard))
                << text;
        }
#else
        ASSERT_TRUE(!c || std::isfinite(*c)) << text;
#endif
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, DoubleTextTest, testing::ValuesIn(LOCALES),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param[0] == 'C' ? "c" : "italian");
                         });

} // namespace
