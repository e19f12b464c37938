/*
 * Turns a Value tree into the text of an XML property list, built up in one string. Both toXml
 * overloads put the fixed head and tail around a body written at depth 0. appendValue and
 * appendMap call each other to go down through nested containers, passing the depth that sets the
 * tab indent. Recursion has no limit of its own here, while PlistReader refuses nesting deeper
 * than its kMaxDepth.
 */
#include "engine/io/PlistWriter.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace engine {

namespace {

// Quotes stay as they are, because the result is used only as element text, never inside an
// attribute.
void appendEscaped(std::string& out, const std::string& text) {
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '\0':
                break;  // XML cannot hold it at all
            case '\t':
            case '\n':
                out.push_back(c);
                break;
            default:
                // Other control characters (among them '\r', which the reader's end-of-line
                // folding would eat) travel as character references.
                if (static_cast<unsigned char>(c) < 0x20) {
                    // A carriage return, code 13, becomes "&#13;".
                    out += "&#" + std::to_string(static_cast<int>(c)) + ";";
                } else {
                    // UTF-8 bytes from 0x80 up land here unchanged; without the unsigned cast
                    // above, a signed char would make them negative and send them to the reference
                    // branch.
                    out.push_back(c);
                }
                break;
        }
    }
}

void appendIndent(std::string& out, int depth) {
    out.append(static_cast<size_t>(depth), '\t');
}

void appendMap(std::string& out, const ValueMap& map, int depth);

/// Shortest text of `v` that reads back to the same double.
std::string realText(double v) {
    char buffer[40];
    // 0.1 already matches at 15 digits and gives "0.1"; 0.1 + 0.2 needs all 17 and gives
    // "0.30000000000000004". Seventeen digits are enough for any finite double.
    for (int digits = 15; digits <= 17; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, v);
        if (std::strtod(buffer, nullptr) == v) break;
    }
    return buffer;
}

// Indents the opening line itself, so the branches add only the tag; a filled container must
// indent its closing tag again.
void appendValue(std::string& out, const Value& value, int depth) {
    appendIndent(out, depth);
    switch (value.getType()) {
        case Value::Type::Null:
            out += "<string></string>\n";
            break;
        case Value::Type::Boolean:
            out += value.asBool() ? "<true/>\n" : "<false/>\n";
            break;
        case Value::Type::Integer: {
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%" PRId64, value.asInt64());
            out += "<integer>";
            out += buffer;
            out += "</integer>\n";
            break;
        }
        case Value::Type::Double:
            out += "<real>";
            out += realText(value.asDouble());
            out += "</real>\n";
            break;
        case Value::Type::String:
            out += "<string>";
            appendEscaped(out, value.asString());
            out += "</string>\n";
            break;
        case Value::Type::Vector: {
            const ValueVector& vector = value.asValueVector();
            if (vector.empty()) {
                out += "<array/>\n";
                break;
            }
            out += "<array>\n";
            for (const Value& item : vector) appendValue(out, item, depth + 1);
            appendIndent(out, depth);
            out += "</array>\n";
            break;
        }
        case Value::Type::Map:
            appendMap(out, value.asValueMap(), depth);
            break;
    }
}

// Expects the caller to have indented the current line already, as appendValue does.
void appendMap(std::string& out, const ValueMap& map, int depth) {
    if (map.empty()) {
        out += "<dict/>\n";
        return;
    }
    // Sorting pointers avoids copying keys and values; they stay valid because the map is not
    // changed meanwhile.
    std::vector<const ValueMap::value_type*> entries;
    entries.reserve(map.size());
    for (const auto& entry : map) entries.push_back(&entry);
    // Plain string order, not numeric: "item10" comes before "item2".
    std::sort(entries.begin(), entries.end(),
              [](const auto* a, const auto* b) { return a->first < b->first; });
    out += "<dict>\n";
    for (const auto* entry : entries) {
        appendIndent(out, depth + 1);
        out += "<key>";
        appendEscaped(out, entry->first);
        out += "</key>\n";
        // The value must directly follow its key, since only their order pairs them.
        appendValue(out, entry->second, depth + 1);
    }
    appendIndent(out, depth);
    out += "</dict>\n";
}

constexpr const char* kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";
constexpr const char* kTail = "</plist>\n";

}  // namespace

std::string PlistWriter::toXml(const Value& root) {
    std::string out = kHead;
    appendValue(out, root, 0);
    out += kTail;
    return out;
}

std::string PlistWriter::toXml(const ValueMap& dictionary) {
    std::string out = kHead;
    // Adds nothing at depth 0, but keeps the indent-first contract of appendMap.
    appendIndent(out, 0);
    appendMap(out, dictionary, 0);
    out += kTail;
    return out;
}

}  // namespace engine
