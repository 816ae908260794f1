/*
 * Compares EaseValue with a second set of formulas, computed in double, and checks the parameters
 * and names. A table pairs each curve with its reference function, and the first test walks it,
 * looking at both ends, three points in between and an input beyond 1. The other tests cover the
 * explicit back and elastic parameters and the way from a curve to its name and back. A curve
 * added to the enum needs a row in the table, or the count check fails.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Reference formulas in their usual published form, written independently of Ease.cpp.
constexpr double kPi = 3.14159265358979323846;
// Each branch subtracts the centre of its arc inside the square and leaves x itself unchanged.
double OutBounceRef(double x) {
    const double n1 = 7.5625, d1 = 2.75;
    if (x < 1 / d1) return n1 * x * x;
    if (x < 2 / d1) return n1 * std::pow(x - 1.5 / d1, 2) + 0.75;
    if (x < 2.5 / d1) return n1 * std::pow(x - 2.25 / d1, 2) + 0.9375;
    return n1 * std::pow(x - 2.625 / d1, 2) + 0.984375;
}

// The reference takes and returns double, so its rounding is far below the tolerances used for the
// float results.
struct EaseCase {
    Ease ease;
    std::function<double(double)> reference;
};

// c2 and c3 belong to the back curves, c4 and c5 to the elastic ones. The sines take 10x or 20x,
// so c4 stands for a period of 0.3 (3 / 10) and c5 for 0.45 (4.5 / 10, over 2x).
const double c1 = 1.70158, c2 = c1 * 1.525, c3 = c1 + 1, c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5;

// The order of the rows does not matter, since each row carries its curve; only their number is
// checked.
const EaseCase kCases[] = {
    {Ease::Linear, [](double x) { return x; }},
    {Ease::InSine, [](double x) { return 1 - std::cos(x * kPi / 2); }},
    {Ease::OutSine, [](double x) { return std::sin(x * kPi / 2); }},
    {Ease::InOutSine, [](double x) { return -(std::cos(kPi * x) - 1) / 2; }},
    {Ease::InQuad, [](double x) { return x * x; }},
    {Ease::OutQuad, [](double x) { return 1 - (1 - x) * (1 - x); }},
    {Ease::InOutQuad, [](double x) { return x < 0.5 ? 2 * x * x : 1 - std::pow(-2 * x + 2, 2) / 2; }},
    {Ease::InCubic, [](double x) { return x * x * x; }},
    {Ease::OutCubic, [](double x) { return 1 - std::pow(1 - x, 3); }},
    {Ease::InOutCubic, [](double x) { return x < 0.5 ? 4 * x * x * x : 1 - std::pow(-2 * x + 2, 3) / 2; }},
    {Ease::InQuart, [](double x) { return std::pow(x, 4); }},
    {Ease::OutQuart, [](double x) { return 1 - std::pow(1 - x, 4); }},
    {Ease::InOutQuart,
     [](double x) { return x < 0.5 ? 8 * std::pow(x, 4) : 1 - std::pow(-2 * x + 2, 4) / 2; }},
    {Ease::InQuint, [](double x) { return std::pow(x, 5); }},
    {Ease::OutQuint, [](double x) { return 1 - std::pow(1 - x, 5); }},
    {Ease::InOutQuint,
     [](double x) { return x < 0.5 ? 16 * std::pow(x, 5) : 1 - std::pow(-2 * x + 2, 5) / 2; }},
    {Ease::InExpo, [](double x) { return x == 0 ? 0 : std::pow(2, 10 * x - 10); }},
    {Ease::OutExpo, [](double x) { return x == 1 ? 1 : 1 - std::pow(2, -10 * x); }},
    {Ease::InOutExpo,
     [](double x) {
         return x == 0    ? 0
                : x == 1  ? 1
                : x < 0.5 ? std::pow(2, 20 * x - 10) / 2
                          : (2 - std::pow(2, -20 * x + 10)) / 2;
     }},
    {Ease::InCirc, [](double x) { return 1 - std::sqrt(1 - x * x); }},
    {Ease::OutCirc, [](double x) { return std::sqrt(1 - std::pow(x - 1, 2)); }},
    {Ease::InOutCirc,
     [](double x) {
         return x < 0.5 ? (1 - std::sqrt(1 - std::pow(2 * x, 2))) / 2
                        : (std::sqrt(1 - std::pow(-2 * x + 2, 2)) + 1) / 2;
     }},
    {Ease::InBack, [](double x) { return c3 * x * x * x - c1 * x * x; }},
    {Ease::OutBack, [](double x) { return 1 + c3 * std::pow(x - 1, 3) + c1 * std::pow(x - 1, 2); }},
    {Ease::InOutBack,
     [](double x) {
         return x < 0.5 ? (std::pow(2 * x, 2) * ((c2 + 1) * 2 * x - c2)) / 2
                        : (std::pow(2 * x - 2, 2) * ((c2 + 1) * (x * 2 - 2) + c2) + 2) / 2;
     }},
    {Ease::InElastic,
     [](double x) {
         // 10.75 is ten times 1 + 0.075, the end of the curve plus a quarter of the 0.3 period.
         return x == 0 ? 0 : x == 1 ? 1 : -std::pow(2, 10 * x - 10) * std::sin((x * 10 - 10.75) * c4);
     }},
    {Ease::OutElastic,
     [](double x) {
         // Only the quarter period is left here: 10 * 0.075 = 0.75.
         return x == 0 ? 0 : x == 1 ? 1 : std::pow(2, -10 * x) * std::sin((x * 10 - 0.75) * c4) + 1;
     }},
    {Ease::InOutElastic,
     [](double x) {
         if (x == 0 || x == 1) return x;
         // With 2x - 1 as the variable and a quarter period of 0.1125, the shift is 10 * 1.1125 =
         // 11.125.
         return x < 0.5 ? -(std::pow(2, 20 * x - 10) * std::sin((20 * x - 11.125) * c5)) / 2
                        : (std::pow(2, -20 * x + 10) * std::sin((20 * x - 11.125) * c5)) / 2 + 1;
     }},
    {Ease::InBounce, [](double x) { return 1 - OutBounceRef(1 - x); }},
    {Ease::OutBounce, [](double x) { return OutBounceRef(x); }},
    {Ease::InOutBounce,
     [](double x) {
         return x < 0.5 ? (1 - OutBounceRef(1 - 2 * x)) / 2 : (1 + OutBounceRef(2 * x - 1)) / 2;
     }},
};

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndFollowsItsFormula) {
    // Unset has the value 0, so the value of the last curve equals the number of curves without
    // it.
    ASSERT_EQ(std::size(kCases), static_cast<std::size_t>(Ease::InOutBounce));  // all but Unset
    for (const EaseCase& c : kCases) {
        const std::string name(EaseName(c.ease));
        // The ends are compared with a tolerance because some curves reach them through float
        // sines and cosines, which round.
        EXPECT_NEAR(EaseValue(c.ease, 0), 0, 1e-6) << name;
        EXPECT_NEAR(EaseValue(c.ease, 1), 1, 1e-6) << name;
        // 0.2 lies in the first half of the in-out curves and 0.7 in the second; 0.5 is the seam,
        // which takes the second branch.
        for (double t : {0.2, 0.5, 0.7})
            EXPECT_NEAR(EaseValue(c.ease, static_cast<float>(t)), c.reference(t), 1e-5)
                << name << " at " << t;
        // Exact equality holds because both calls compute with the same clamped input.
        EXPECT_EQ(EaseValue(c.ease, 1.5f), EaseValue(c.ease, 1)) << name << ": input is clamped";
    }
}

// At 0.3 an overshoot of 3 gives 0.108 - 0.27 = -0.162, while the default gives about -0.080.
TEST(EaseTest, ParametersChangeBackAndElastic) {
    // A larger overshoot goes further below zero early on.
    EXPECT_LT(EaseValue(Ease::InBack, 0.3f, 3.0f, 0), EaseValue(Ease::InBack, 0.3f));
    // Amplitude 2, period 0.5 against the general elastic formula.
    const double a = 2, p = 0.5, s = p / (2 * kPi) * std::asin(1 / a), t = 0.3;
    // Here s is 0.5 / 12, about 0.0417, and the expected value comes to about 0.974.
    const double expected = a * std::pow(2, -10 * t) * std::sin((t - s) * 2 * kPi / p) + 1;
    EXPECT_NEAR(EaseValue(Ease::OutElastic, 0.3f, 2.0f, 0.5f), expected, 1e-5);
    // The end is exactly 1 because it is returned without going through the wave.
    EXPECT_EQ(EaseValue(Ease::OutElastic, 1, 2.0f, 0.5f), 1.0f);
    // Amplitudes below 1 count as 1; parameters mean nothing to other curves.
    EXPECT_FLOAT_EQ(EaseValue(Ease::OutElastic, 0.3f, 0.2f, 0), EaseValue(Ease::OutElastic, 0.3f));
    // OutQuad has no use for either parameter, so even large values leave it as it was.
    EXPECT_FLOAT_EQ(EaseValue(Ease::OutQuad, 0.3f, 9.0f, 9.0f), EaseValue(Ease::OutQuad, 0.3f));
}

TEST(EaseTest, NamesRoundTrip) {
    // Starts at 0, so Unset has to survive the round trip as well.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const Ease e = static_cast<Ease>(i);
        EXPECT_EQ(EaseFromName(EaseName(e)), e);
    }
    // The loop would still pass with two names swapped, since both lookups read one table; this
    // line ties one name to its curve.
    EXPECT_EQ(EaseFromName("InOutQuint"), Ease::InOutQuint);
    // The lookup is case-sensitive.
    EXPECT_EQ(EaseFromName("inoutquint"), std::nullopt);
}

}  // namespace
}  // namespace Engine
