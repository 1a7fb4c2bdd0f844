/*
 * Checks the decimal number type through its printed text, its conversion back to double, its
 * comparisons and its exceptions. The two helpers turn float and double literals into decimals,
 * and that conversion already rounds, so operands are rounded before any arithmetic starts. Tables
 * pair a computed value with the text it must print. Text is the stricter check, because it also
 * shows the scale, which comparison ignores.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "game/rules/Decimal.h"

using TolkLib::Utils::Decimal;

namespace {

Decimal F(float v) {
    return Decimal::FromFloat(v);
}
Decimal D(double v) {
    return Decimal::FromDouble(v);
}

struct TextCase {
    const char* what;
    Decimal value;
    const char* text;
};

}  // namespace

TEST(Decimal, ConversionsRoundToSignificantDigitsTiesToEven) {
    // Floats keep 7 significant digits. 12345685 is a tie between 12345680 and 12345690, and the
    // even seventh digit 8 wins; 12345675 reaches the same 12345680 from below.
    const TextCase cases[] = {
        {"float 1.01 is exactly 1.01", F(1.01f), "1.01"},
        {"float 0.01 (the trim) is exactly 0.01", F(0.01f), "0.01"},
        {"float trailing zeros dropped", F(2.5f), "2.5"},
        {"float tie 1234567.5 goes to even 8", F(1234567.5f), "1234568"},
        {"float tie 12345685 goes down to even 8", F(12345685.0f), "12345680"},
        {"float tie 12345675 goes up to even 8", F(12345675.0f), "12345680"},
        {"negative float", F(-0.75f), "-0.75"},
        {"double keeps 15 digits", D(1.0 / 3.0), "0.333333333333333"},
        {"double rounds up the 16th", D(2.0 / 3.0), "0.666666666666667"},
        {"double just below 3 is 3", D(std::nextafter(3.0, 0.0)), "3"},
        {"large double loses digits", D(1234567890123456789.0), "1234567890123460000"},
        {"tiny double keeps scale 28 at most", D(1e-17), "0.00000000000000001"},
        {"below half of 10^-28 is zero", D(1e-30), "0"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(c.value.ToString(), c.text) << c.what;
}

TEST(Decimal, ArithmeticIsExactWhenItFitsAndKeepsItsScale) {
    // The scale is the number of decimals kept, at most 28. 5e-14 * 5e-15 is 2.5 units of 10^-28
    // and goes to the even 2, while 5e-14 * 7e-15 is 3.5 units and goes to 4. In 1.25 - 0.25 the
    // scale of 2 survives, hence "1.00".
    const TextCase cases[] = {
        {"1/3 has 28 decimal threes", F(1) / F(3), "0.3333333333333333333333333333"},
        {"2/3 rounds the last digit up", F(2) / F(3), "0.6666666666666666666666666667"},
        {"10/3 uses all 96 bits", F(10) / F(3), "3.3333333333333333333333333333"},
        {"an exact quotient drops zeros", F(1) / F(8), "0.125"},
        {"an exact quotient keeps the natural scale", F(1.5f) / F(0.5f), "3"},
        {"a quotient never has negative scale", F(100) / F(0.5f), "200"},
        {"difference keeps the larger scale", F(1.25f) - F(0.25f), "1.00"},
        {"difference of mixed signs", F(0.5f) - F(-0.25f), "0.75"},
        {"negative difference", F(1.5f) - F(2.25f), "-0.75"},
        {"product adds the scales", F(1.5f) * F(1.5f), "2.25"},
        {"product past scale 28 is rounded", D(1.0 / 3.0) * D(1e-14), "0.0000000000000033333333333333"},
        {"product tie rounds to even (down)", D(5e-14) * D(5e-15), "0.0000000000000000000000000002"},
        {"product tie rounds to even (up)", D(5e-14) * D(7e-15), "0.0000000000000000000000000004"},
        {"the intercept of (1,1)-(7,3)", F(1) - D((F(2) / F(6)).ToDouble()) * F(1), "0.666666666666667"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(c.value.ToString(), c.text) << c.what;
}

TEST(Decimal, ToDoubleDividesTheCoefficientByThePowerOfTheScale) {
    double third = (F(1) / F(3)).ToDouble();
    // The decimal is slightly below one third, yet the double lands one step above 1.0 / 3.0. A
    // correctly rounded conversion would return 1.0 / 3.0 itself, so replacing the division would
    // change line slopes.
    EXPECT_GT(third, 1.0 / 3.0);
    EXPECT_EQ(third, std::nextafter(1.0 / 3.0, 1.0));
    EXPECT_EQ((F(2) / F(3)).ToDouble(), std::nextafter(2.0 / 3.0, 1.0));
    EXPECT_EQ((F(1.25f) - F(0.25f)).ToDouble(), 1.0);
    EXPECT_EQ(F(-0.75f).ToDouble(), -0.75);
}

TEST(Decimal, ComparesByValueAcrossScales) {
    EXPECT_EQ(F(1.25f) - F(0.25f), F(1));
    EXPECT_LT(F(-0.5f), F(0.25f));
    EXPECT_LT(F(-0.5f), F(-0.25f));
    // 28 threes are more than the 15 threes that the double keeps.
    EXPECT_GT(F(1) / F(3), D(1.0 / 3.0));
    EXPECT_EQ(D(std::nextafter(3.0, 0.0)), F(3));
    EXPECT_EQ(F(0.5f) - F(0.5f), Decimal());
}

TEST(Decimal, OutOfRangeIsReportedNotWrapped) {
    EXPECT_THROW(D(1e29), std::overflow_error);
    EXPECT_THROW(F(std::numeric_limits<float>::quiet_NaN()), std::overflow_error);
    EXPECT_THROW(F(std::numeric_limits<float>::infinity()), std::overflow_error);
    // The coefficient has 96 bits, so the largest value is about 7.92e28; 1.4e29 does not fit,
    // while the 6.9e28 below does.
    EXPECT_THROW(D(7e28) * F(2), std::overflow_error);
    // Division by zero has its own exception type, so a handler for std::overflow_error does not
    // catch it.
    EXPECT_THROW(F(1) / Decimal(), std::domain_error);
    EXPECT_EQ((D(7.9e28) - D(1e28)).ToString(), "69000000000000000000000000000");
}
