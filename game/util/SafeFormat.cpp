#include "util/SafeFormat.h"

#include <cstdio>
#include <set>

namespace {

// Walks `format` once. Appends the formatted text to `out` when `out` is not null; returns
// false at the first conversion that does not fit.
bool formatInto(const std::string& format, std::initializer_list<FormatArg> args,
                std::string* out) {
    const FormatArg* next = args.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c != '%') {
            if (out) out->push_back(c);
            continue;
        }
        if (i + 1 >= format.size()) return false;  // a lone % at the end
        char conv = format[++i];
        if (conv == '%') {
            if (out) out->push_back('%');
            continue;
        }
        if (conv == 'l') {
            if (i + 1 >= format.size() || format[i + 1] != 'd') return false;
            conv = format[++i];
        }
        if (next == args.end()) return false;  // more conversions than values
        if (conv == 'd') {
            if (next->isText()) return false;
            if (out) out->append(std::to_string(next->integer()));
        } else if (conv == 's') {
            if (!next->isText()) return false;
            if (out) out->append(next->text());
        } else {
            return false;
        }
        ++next;
    }
    return true;
}

std::string describeArgs(std::initializer_list<FormatArg> args) {
    std::string kinds;
    for (const FormatArg& a : args) {
        if (!kinds.empty()) kinds += ", ";
        kinds += a.isText() ? "%s" : "%d";
    }
    return kinds.empty() ? "no values" : kinds;
}

}  // namespace

bool isSafeFormat(const std::string& format, std::initializer_list<FormatArg> args) {
    return formatInto(format, args, nullptr);
}

std::string safeFormat(const std::string& format, std::initializer_list<FormatArg> args) {
    std::string out;
    // Room for the format's own characters only: a short text (a countdown's number, a score)
    // then stays in the string's inline storage instead of taking a block from the heap.
    out.reserve(format.size());
    if (formatInto(format, args, &out)) return out;

    static std::set<std::string> reported;
    if (reported.insert(format).second) {
        std::fprintf(stderr,
                     "format: the text \"%s\" does not fit its values (%s); shown as it is\n",
                     format.c_str(), describeArgs(args).c_str());
    }
    return format;
}
