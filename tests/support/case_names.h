#pragma once
// Readable names for the cases of a parameterised test, so that a test's
// name says which case it is ("Cases/Search.GivesTheClassOrTheMissBits/
// InsideAHeartZone"), never the bytes of its parameter. Header-only: the
// widget-free test programs use it too.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace rw::test {

// A case's description as a test name: each word starts with a capital and
// anything but letters and digits is left out ("inside a heart zone" gives
// "InsideAHeartZone", "  play   WAIT " gives "PlayWait", "-35" gives
// "Minus35"). Text without a letter or digit gives "Empty".
inline std::string caseName(std::string_view text)
{
    std::string out;
    bool wordStart = true;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c)) {
            out += wordStart ? static_cast<char>(std::toupper(c)) : static_cast<char>(std::tolower(c));
            wordStart = false;
        } else {
            if (ch == '-' && out.empty())
                out += "Minus";
            wordStart = true;
        }
    }
    return out.empty() ? std::string("Empty") : out;
}

// A whole number in a test name ("Minus35" for -35).
inline std::string numberName(long long n) { return n < 0 ? "Minus" + std::to_string(-n) : std::to_string(n); }

// The name generator of cases that carry their description in `what`.
struct NamedByWhat {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        return caseName(info.param.what);
    }
};

}  // namespace rw::test
