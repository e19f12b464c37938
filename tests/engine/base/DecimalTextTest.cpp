#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "engine/base/DecimalText.h"

using engine::DecimalStatus;
using engine::readDouble;
using engine::readFloat;

namespace {

struct Case {
    const char* text;
    DecimalStatus status;
    size_t length;  // characters read
    double value;   // when Ok or OutOfRange (NaN: any NaN)
};

}  // namespace

// What is read of a text, and where the reading stops: the forms std::from_chars takes in its
// general format, and the ones it refuses.
TEST(DecimalText, ReadsTheNumberAtTheStartOfTheText) {
    const double inf = HUGE_VAL;
    const Case cases[] = {
        {"0", DecimalStatus::Ok, 1, 0.0},
        {"-0", DecimalStatus::Ok, 2, -0.0},
        {"12.5", DecimalStatus::Ok, 4, 12.5},
        {".5", DecimalStatus::Ok, 2, 0.5},
        {"5.", DecimalStatus::Ok, 2, 5.0},
        {"-3.5E2", DecimalStatus::Ok, 6, -350.0},
        {"1e+3", DecimalStatus::Ok, 4, 1000.0},
        {"1e", DecimalStatus::Ok, 1, 1.0},  // no exponent digits: stops before 'e'
        {"1e+", DecimalStatus::Ok, 1, 1.0},
        {"2.5px", DecimalStatus::Ok, 3, 2.5},  // stops at the first character not read
        {"0x10", DecimalStatus::Ok, 1, 0.0},   // no hexadecimal
        {"1,5", DecimalStatus::Ok, 1, 1.0},    // the decimal point is '.', in every locale
        {"inf", DecimalStatus::Ok, 3, inf},
        {"-Infinity", DecimalStatus::Ok, 9, -inf},
        {"infinit", DecimalStatus::Ok, 3, inf},
        {"NaN", DecimalStatus::Ok, 3, NAN},
        {"nan(0x1f_a)", DecimalStatus::Ok, 11, NAN},
        {"nan(", DecimalStatus::Ok, 3, NAN},
        {"1e400", DecimalStatus::OutOfRange, 5, inf},
        {"-1e400", DecimalStatus::OutOfRange, 6, -inf},
        {"1e-400", DecimalStatus::OutOfRange, 6, 0.0},
        {"4.9e-324", DecimalStatus::Ok, 8, 4.9e-324},  // subnormal: still a value
        {"0e-999", DecimalStatus::Ok, 6, 0.0},
        {"", DecimalStatus::NoNumber, 0, 0.0},
        {".", DecimalStatus::NoNumber, 0, 0.0},
        {"-", DecimalStatus::NoNumber, 0, 0.0},
        {"+1", DecimalStatus::NoNumber, 0, 0.0},
        {" 1", DecimalStatus::NoNumber, 0, 0.0},
        {"e5", DecimalStatus::NoNumber, 0, 0.0},
        {"in", DecimalStatus::NoNumber, 0, 0.0},
    };
    for (const Case& c : cases) {
        const char* first = c.text;
        const char* last = first + std::strlen(first);
        double value = 7.0;
        auto [end, status] = readDouble(first, last, value);
        EXPECT_EQ(status, c.status) << c.text;
        EXPECT_EQ(end - first, static_cast<ptrdiff_t>(c.length)) << c.text;
        if (c.status == DecimalStatus::NoNumber) {
            EXPECT_EQ(value, 7.0) << c.text << ": left unchanged";
        } else if (std::isnan(c.value)) {
            EXPECT_TRUE(std::isnan(value)) << c.text;
        } else {
            EXPECT_EQ(std::memcmp(&value, &c.value, sizeof value), 0)
                << c.text << " read as " << value;
        }
    }
}

// The text is not read past its end, even when the characters after it would continue it.
TEST(DecimalText, StopsAtTheEndOfTheRange) {
    const char text[] = "12.5e3";
    double value = 0.0;
    EXPECT_EQ(readDouble(text, text + 4, value).end, text + 4);
    EXPECT_EQ(value, 12.5);
    float single = 0.0f;
    EXPECT_EQ(readFloat(text, text + 2, single).end, text + 2);
    EXPECT_EQ(single, 12.0f);
}

// Every decimal reads to the very value std::from_chars gives (correctly rounded), for doubles
// and for floats: digits on both sides of the point, long mantissas, exponents near the limits.
TEST(DecimalText, ReadsTheNearestValueAsFromCharsDoes) {
    std::mt19937_64 random(11);
    std::vector<std::string> texts = {"0.1",
                                      "9007199254740993",
                                      "2.2250738585072014e-308",
                                      "1.7976931348623157e308",
                                      "3.4028235e38",
                                      "1.1754944e-38",
                                      "0.30000000000000004",
                                      std::string(80, '9') + "e-70"};
    for (int i = 0; i < 4000; ++i) {
        std::string digits;
        const int length = 1 + static_cast<int>(random() % 25);
        for (int k = 0; k < length; ++k) digits += static_cast<char>('0' + random() % 10);
        const size_t point = random() % (digits.size() + 1);
        std::string text = random() % 2 ? "-" : "";
        text.append(digits, 0, point).append(".").append(digits, point);
        text += 'e' + std::to_string(static_cast<int>(random() % 640) - 320);
        texts.push_back(text);
    }
    // Reads `text` as a T both ways and compares the bits (or that both are out of range).
    auto check = [](const std::string& text, auto zero, auto read) {
        const char* first = text.data();
        const char* last = first + text.size();
        decltype(zero) expected = zero, got = zero;
        auto reference = std::from_chars(first, last, expected);
        auto mine = read(first, last, got);
        EXPECT_EQ(mine.end, reference.ptr) << text;
        if (reference.ec == std::errc()) {
            EXPECT_EQ(mine.status, DecimalStatus::Ok) << text;
            EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0)
                << text << " read as " << got << ", not " << expected;
        } else {
            EXPECT_EQ(mine.status, DecimalStatus::OutOfRange) << text;
        }
    };
    for (const std::string& text : texts) {
        check(text, 0.0, readDouble);
        check(text, 0.0f, readFloat);
    }
}
