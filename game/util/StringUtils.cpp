#include "util/StringUtils.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

std::vector<std::string> split(const std::string& text, char delimiter) {
    std::vector<std::string> pieces;
    std::string::size_type start = 0;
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
