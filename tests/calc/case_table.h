#pragma once

#include <gtest/gtest.h>

#include <concepts>
#include <ostream>
#include <string>

// Tables of test cases: each row is a struct that derives from cases::Named, whose name is the
// row's unique tag. The tag names the test and is what GoogleTest prints of the row.
namespace cases {

struct Named
{
    const char* name;
};

// A parameterised test over rows of Case.
template <std::derived_from<Named> Case> using Table = testing::TestWithParam<Case>;

// Prints a row as its tag (found by GoogleTest through the row's base).
template <std::derived_from<Named> Case> void PrintTo(const Case& row, std::ostream* os)
{
    *os << row.name;
}

// Names each instance of a parameterised test after its row's tag.
struct TagOf
{
    template <typename Case> std::string operator()(const testing::TestParamInfo<Case>& info) const
    {
        return info.param.name;
    }
};

} // namespace cases
