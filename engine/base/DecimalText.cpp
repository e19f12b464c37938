#include "engine/base/DecimalText.h"

#include <locale.h>
#include <stdlib.h>

#include <cerrno>
#include <cmath>
#include <limits>
#include <string>

namespace engine {

namespace {

bool isDigit(char c) {
    return static_cast<unsigned>(c - '0') < 10;
}
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}
/// Whether [p, last) starts with `word` (lower case), in any case.
bool startsWithWord(const char* p, const char* last, const char* word) {
    for (; *word; ++word, ++p) {
        if (p == last || lower(*p) != *word) return false;
    }
    return true;
}

/// The end of the decimal (not inf or nan) that starts at `p` (after any '-'), or `p` when
/// none does.
const char* decimalEnd(const char* p, const char* last) {
    const char* start = p;
    int digits = 0;
    while (p != last && isDigit(*p)) ++p, ++digits;
    if (p != last && *p == '.') {
        ++p;
        while (p != last && isDigit(*p)) ++p, ++digits;
    }
    if (digits == 0) return start;
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* e = p + 1;
        if (e != last && (*e == '-' || *e == '+')) ++e;
        if (e != last && isDigit(*e)) {
            while (e != last && isDigit(*e)) ++e;
            p = e;
        }
    }
    return p;
}

/// The "C" locale, made once: its decimal point is always '.'.
locale_t cLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

template <class T>
T convert(const char* text, char** end);
template <>
double convert<double>(const char* text, char** end) {
    return strtod_l(text, end, cLocale());
}
template <>
float convert<float>(const char* text, char** end) {
    return strtof_l(text, end, cLocale());
}

template <class T>
DecimalRead readReal(const char* first, const char* last, T& out) {
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (negative) ++p;
    const T sign = negative ? T(-1) : T(1);
    // Infinity and NaN are spelled out; the C conversion would also take other forms.
    if (startsWithWord(p, last, "inf")) {
        p += startsWithWord(p, last, "infinity") ? 8 : 3;
        out = sign * std::numeric_limits<T>::infinity();
        return {p, DecimalStatus::Ok};
    }
    if (startsWithWord(p, last, "nan")) {
        p += 3;
        if (p != last && *p == '(') {
            const char* q = p + 1;
            while (q != last &&
                   (isDigit(*q) || *q == '_' || (lower(*q) >= 'a' && lower(*q) <= 'z')))
                ++q;
            if (q != last && *q == ')') p = q + 1;
        }
        out = std::copysign(std::numeric_limits<T>::quiet_NaN(), sign);
        return {p, DecimalStatus::Ok};
    }
    const char* end = decimalEnd(p, last);
    if (end == p) return {first, DecimalStatus::NoNumber};

    // The C conversion wants a terminated text: short numbers are copied to the stack.
    constexpr size_t kShort = 64;
    const size_t length = static_cast<size_t>(end - first);
    char shortCopy[kShort];
    std::string longCopy;
    const char* text = shortCopy;
    if (length < kShort) {
        for (size_t i = 0; i < length; ++i) shortCopy[i] = first[i];
        shortCopy[length] = 0;
    } else {
        longCopy.assign(first, length);
        text = longCopy.c_str();
    }
    const int savedErrno = errno;
    errno = 0;
    char* stop = nullptr;
    const T value = convert<T>(text, &stop);
    const bool range = errno == ERANGE;
    errno = savedErrno;
    out = value;
    // A tiny number that still has a (subnormal) value is read; only overflow to infinity and
    // underflow to zero are out of range.
    if (range && (std::isinf(value) || value == T(0))) return {end, DecimalStatus::OutOfRange};
    return {end, DecimalStatus::Ok};
}

}  // namespace

DecimalRead readDouble(const char* first, const char* last, double& out) {
    return readReal(first, last, out);
}

DecimalRead readFloat(const char* first, const char* last, float& out) {
    return readReal(first, last, out);
}

}  // namespace engine
