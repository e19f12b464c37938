/*
 * Cuts delimited text into pieces and turns pieces into numbers in two styles. The readers lean on
 * the strto functions, so they stop quietly at the first character that does not fit and give 0
 * when nothing fits. The two tests trim blanks and demand that the whole rest is a number, which
 * lets a caller tell a real 0 from unreadable text.
 */
#include "util/StringUtils.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

std::vector<std::string> split(const std::string& text, char delimiter) {
    std::vector<std::string> pieces;
    std::string::size_type start = 0;
    // "a,,b," gives "a", "" and "b": after the last comma `start` equals the size and the loop
    // ends.
    while (start < text.size()) {
        const std::string::size_type end = text.find(delimiter, start);
        if (end == std::string::npos) {
            pieces.push_back(text.substr(start));
            break;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

int parseDecimalInt(const std::string& piece) {
    errno = 0;
    const long value = std::strtol(piece.c_str(), nullptr, 10);
    // A 64-bit long brings 3000000000 this far intact; a 32-bit one was already clamped by strtol.
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

long long parseDecimalInt64(const std::string& piece) {
    return std::strtoll(piece.c_str(), nullptr, 10);  // clamps to the range on overflow
}

float parseDecimalFloat(const std::string& piece) {
    return std::strtof(piece.c_str(), nullptr);
}

std::vector<int> spliti(const std::string& text, char delimiter) {
    std::vector<int> values;
    for (const std::string& piece : split(text, delimiter))
        values.push_back(parseDecimalInt(piece));
    return values;
}

std::vector<float> splitf(const std::string& text, char delimiter) {
    std::vector<float> values;
    for (const std::string& piece : split(text, delimiter)) {
        values.push_back(parseDecimalFloat(piece));
    }
    return values;
}

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// `piece` without the blanks around it.
std::string trimmed(const std::string& piece) {
    std::string::size_type start = 0;
    std::string::size_type end = piece.size();
    while (start < end && isBlank(piece[start])) ++start;
    while (end > start && isBlank(piece[end - 1])) --end;
    return piece.substr(start, end - start);
}

}  // namespace

bool isDecimalNumber(const std::string& piece) {
    const std::string text = trimmed(piece);
    if (text.empty()) return false;
    // strtod also reads "nan", "inf" and hexadecimal; only plain decimals count here.
    for (char c : text) {
        const bool allowed =
            (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
        if (!allowed) return false;
    }
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // "1-2" fails because strtod stops at the second sign, and "1e999" because it overflows to
    // infinity.
    return end == text.c_str() + text.size() && std::isfinite(value);
}

bool isDecimalInteger(const std::string& piece) {
    const std::string text = trimmed(piece);
    std::string::size_type i = text.empty() || (text[0] != '+' && text[0] != '-') ? 0 : 1;
    // A lone "+" ends here too, with i and the size both 1. The range is not checked.
    if (i == text.size()) return false;
    for (; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}
