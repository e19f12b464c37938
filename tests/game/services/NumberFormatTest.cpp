#include <gtest/gtest.h>

#include <string>

#include "services/NumberFormat.h"

namespace {

TEST(NumberFormat, FiguresAreWrittenWithTheLanguagesSeparators) {
    const NumberFormat english;
    const NumberFormat german{".", ","};
    const NumberFormat french{"\u00a0", ","};
    struct Case {
        std::string written;
        std::string english, german, french;
    };
    const Case cases[] = {
        {"13,400 km", "13,400 km", "13.400 km", "13\u00a0400 km"},
        {"910 km/h", "910 km/h", "910 km/h", "910 km/h"},
        {"1,250.5 m", "1,250.5 m", "1.250,5 m", "1\u00a0250,5 m"},
        {"1,234,567", "1,234,567", "1.234.567", "1\u00a0234\u00a0567"},
        // Groups the file left out are written too.
        {"9000 km", "9,000 km", "9.000 km", "9\u00a0000 km"},
        {"0.75", "0.75", "0,75", "0,75"},
        // A full stop that ends a sentence is no decimal point.
        {"650 km.", "650 km.", "650 km.", "650 km."},
        // Not a grouped number, or no number at its start: as written.
        {"1,23 km", "1,23 km", "1,23 km", "1,23 km"},
        {"1,2345", "1,2345", "1,2345", "1,2345"},
        {"about 400 km", "about 400 km", "about 400 km", "about 400 km"},
        {"", "", "", ""},
        {"3, 4", "3, 4", "3, 4", "3, 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        EXPECT_EQ(english.figure(c.written), c.english);
        EXPECT_EQ(german.figure(c.written), c.german);
        EXPECT_EQ(french.figure(c.written), c.french);
    }
}

}  // namespace
