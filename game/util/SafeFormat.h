// printf-style formatting for texts that come from data files or translations.
//
// Such a text may carry any conversion, and a wrong or extra one would make a printf-style
// call read arguments that are not there. `safeFormat` formats the text itself and accepts
// only %d and %ld (an integer value), %s (a text value) and %% (a percent sign), each
// conversion matching the kind of the value at its place. A text with fewer conversions than
// values is fine (the remaining values are unused, as with printf); a text with any other
// conversion, a flag or width, a conversion of the wrong kind or more conversions than values
// is returned as it is, and one line on stderr names it (once per text).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

// One value for `safeFormat`: an integer or a text.
class FormatArg {
public:
    FormatArg(int value) : isText_(false), integer_(value) {}
    FormatArg(long value) : isText_(false), integer_(value) {}
    FormatArg(long long value) : isText_(false), integer_(value) {}
    FormatArg(const char* value) : isText_(true), text_(value ? value : "") {}
    FormatArg(const std::string& value) : isText_(true), text_(value) {}

    bool isText() const { return isText_; }
    std::int64_t integer() const { return integer_; }
    const std::string& text() const { return text_; }

private:
    bool isText_;
    std::int64_t integer_ = 0;
    std::string text_;
};

// `format` filled with `args`, or `format` unchanged when it does not fit them (see above).
std::string safeFormat(const std::string& format, std::initializer_list<FormatArg> args);

// Whether `format` fits `args`: the test `safeFormat` makes, without the stderr line.
bool isSafeFormat(const std::string& format, std::initializer_list<FormatArg> args);
