// Reading decimal numbers from text the same way on every platform: the syntax of
// std::from_chars in its general format, the correctly rounded value, whatever the process
// locale says a decimal point is. Some standard libraries (the browser build's among them) have
// no floating-point std::from_chars, so the engine reads reals through these instead.
#pragma once

namespace engine {

enum class DecimalStatus {
    Ok,          ///< a number was read; `end` is just past it
    NoNumber,    ///< the text does not start with a number; `end` is the start, out unchanged
    OutOfRange,  ///< the number is too large or too small for the type; out holds the clamped
                 ///< value (infinity or zero with the number's sign), `end` is just past it
};

struct DecimalRead {
    const char* end;
    DecimalStatus status;
};

/// Reads a real from the start of [first, last): an optional '-', digits with an optional '.'
/// and fraction (at least one digit in all), an optional exponent ('e' or 'E', an optional
/// sign, digits); or "inf", "infinity", "nan" or "nan(letters, digits, '_')" in any case. No
/// leading whitespace and no '+' before the number. The value is the double nearest to the
/// decimal (ties to even), as the standard conversion gives.
DecimalRead readDouble(const char* first, const char* last, double& out);
/// The same for a float, rounded once from the decimal (not through a double).
DecimalRead readFloat(const char* first, const char* last, float& out);

}  // namespace engine
