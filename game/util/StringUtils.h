// Small text helpers for the comma-separated values of the data files.
#pragma once

#include <string>
#include <vector>

// Cuts `text` at every `delimiter` and returns the pieces in order. An empty text gives no
// pieces, a trailing delimiter adds no empty piece, and two adjacent delimiters give an empty
// piece between them (the way a line reader splits lines).
std::vector<std::string> split(const std::string& text, char delimiter);

// `split`, then each piece read as a decimal integer: leading blanks and sign, then the
// leading digits; 0 when there are none. Values beyond the int range are clamped to it.
std::vector<int> spliti(const std::string& text, char delimiter);

// `split`, then each piece read as a decimal float the same way; 0 when there is no number.
std::vector<float> splitf(const std::string& text, char delimiter);

// Reads one piece the way `spliti` does.
int parseDecimalInt(const std::string& piece);

// Reads one piece as a signed 64-bit decimal integer the same way; clamped to its range.
long long parseDecimalInt64(const std::string& piece);

// Reads one piece the way `splitf` does.
float parseDecimalFloat(const std::string& piece);

// Whether `piece` is one finite decimal number and nothing else, blanks around it allowed
// ("12", "-0.5", " 3 ", "1e3"); false for "", "nan", "inf" and "12abc", which the readers
// above take as 0, NaN, infinity and 12.
bool isDecimalNumber(const std::string& piece);

// Whether `piece` is one whole decimal number: an optional sign and digits, blanks around them
// allowed.
bool isDecimalInteger(const std::string& piece);
