#include "services/NumberFormat.h"

#include <cctype>

#include "services/AppLanguage.h"

namespace {

bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// The digits that start at `at` (none when there is no digit there); `at` moves past them.
std::string readDigits(const std::string& text, size_t& at) {
    const size_t from = at;
    while (at < text.size() && isDigit(text[at])) ++at;
    return text.substr(from, at - from);
}

}  // namespace

NumberFormat NumberFormat::current() {
    // The English texts are the keys: a language without them keeps the English writing.
    const orv::AppLanguage* language = orv::AppLanguage::getInstance();
    NumberFormat format;
    format.thousands = language->getString("number-format", ",");
    format.decimal = language->getString("number-format", ".");
    return format;
}

std::string NumberFormat::figure(const std::string& written) const {
    size_t end = 0;
    std::string digits = readDigits(written, end);
    if (digits.empty()) return written;
    // Further groups after ",": exactly three digits each ("1,23" is no grouped number).
    while (end < written.size() && written[end] == ',' && end + 1 < written.size() &&
           isDigit(written[end + 1])) {
        size_t at = end + 1;
        const std::string group = readDigits(written, at);
        if (group.size() != 3) return written;
        digits += group;
        end = at;
    }
    std::string fraction;
    if (end + 1 < written.size() && written[end] == '.' && isDigit(written[end + 1])) {
        ++end;
        fraction = readDigits(written, end);
    }
    // Groups of three from the right, whether or not the file wrote them.
    const size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    std::string out = digits.substr(0, lead);
    for (size_t i = lead; i < digits.size(); i += 3) out += thousands + digits.substr(i, 3);
    if (!fraction.empty()) out += decimal + fraction;
    return out + written.substr(end);
}
