#include "engine/io/PlistReader.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>
#include <string_view>

#include "engine/base/Macros.h"
#include "engine/io/FileUtils.h"

namespace engine {

namespace {

// Whitespace-only text is kept when it is an element's only content, so <string> </string>
// reads as one space; all other whitespace between elements is dropped by the parser. The
// first text of an element is stored in the element itself rather than in a child node: a
// property list is mostly leaf elements holding one text each, so this halves the nodes the
// parser allocates and the converter walks.
constexpr unsigned kParseFlags =
    pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_embed_pcdata;

/// The element kinds of a property list; Text for a text node (it has no name).
enum class Tag : uint8_t {
    Text, Dict, Array, Key, String, Integer, Real, True, False, Date, Data, Unknown
};

/// Whether the element name at `tag` is `name` (a literal, terminator included). The first
/// mismatch ends the comparison, so nothing past the end of `tag` is read.
template <size_t N>
bool named(const char* tag, const char (&name)[N]) {
    for (size_t i = 0; i < N; ++i) {
        if (tag[i] != name[i]) return false;
    }
    return true;
}

/// The kind of element `name`, found with one switch and one comparison.
Tag tagOf(const char* name) {
    switch (name[0]) {
        case 0:
            return Tag::Text;
        case 'k':
            return named(name, "key") ? Tag::Key : Tag::Unknown;
        case 's':
            return named(name, "string") ? Tag::String : Tag::Unknown;
        case 'i':
            return named(name, "integer") ? Tag::Integer : Tag::Unknown;
        case 'r':
            return named(name, "real") ? Tag::Real : Tag::Unknown;
        case 't':
            return named(name, "true") ? Tag::True : Tag::Unknown;
        case 'f':
            return named(name, "false") ? Tag::False : Tag::Unknown;
        case 'a':
            return named(name, "array") ? Tag::Array : Tag::Unknown;
        case 'd':
            if (named(name, "dict")) return Tag::Dict;
            if (named(name, "date")) return Tag::Date;
            if (named(name, "data")) return Tag::Data;
            return Tag::Unknown;
        default:
            return Tag::Unknown;
    }
}

/// Walks a parsed document into Values. Structural slips are counted and the first described.
class Converter {
public:
    explicit Converter(const std::string& name) : name_(name) {}

    /// False when the nesting was too deep (the result is then meaningless).
    bool convert(pugi::xml_node node, Value& out) {
        return convertNode(node, tagOf(node.name()), out, 0);
    }

    void reportSlips() const {
        if (slips_ == 0) return;
        logError("%s: %s%s", name_.c_str(), firstSlip_.c_str(),
                 slips_ > 1 ? (" (and " + std::to_string(slips_ - 1) + " more)").c_str() : "");
    }

private:
    void slip(const std::string& what) {
        if (slips_++ == 0) firstSlip_ = what;
    }

    /// Text content of an element: its own text (see kParseFlags) and any further text and
    /// CDATA children joined. The common case, one text only, is read in place; the joined
    /// text of the others is built in `scratch_`, valid until the next call.
    std::string_view textOf(pugi::xml_node node) {
        const char* own = node.value();
        pugi::xml_node child = node.first_child();
        if (!child) return own;
        scratch_.assign(own);
        for (; child; child = child.next_sibling()) {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
                scratch_.append(child.value());
            }
        }
        return scratch_;
    }

    /// The element's text without surrounding whitespace and a leading '+'.
    static std::string_view numberText(pugi::xml_node node) {
        std::string_view text(node.child_value());
        while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
        while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
        if (!text.empty() && text.front() == '+') text.remove_prefix(1);
        return text;
    }
    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

    int64_t parseInteger(pugi::xml_node node) {
        std::string_view text = numberText(node);
        int64_t v = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec == std::errc::result_out_of_range) {
            return text.front() == '-' ? INT64_MIN : INT64_MAX;
        }
        if (ec != std::errc() && !text.empty())
            slip("integer \"" + std::string(text) + "\" is no number");
        (void)end;
        return v;
    }

    double parseReal(pugi::xml_node node) {
        std::string_view text = numberText(node);
        double v = 0.0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec == std::errc::result_out_of_range) {
            v = std::strtod(std::string(text).c_str(), nullptr);  // huge or tiny: clamped
        } else if (ec != std::errc() && !text.empty()) {
            slip("real \"" + std::string(text) + "\" is no number");
        }
        // NaN and infinities (also what a huge number clamps to) poison every sum and
        // position they reach: they read as 0, like any other real that is no number.
        if (!std::isfinite(v)) {
            slip("real \"" + std::string(text) + "\" is not a finite number");
            v = 0.0;
        }
        (void)end;
        return v;
    }

    /// Converts element `node` of kind `tag` into `out`.
    bool convertNode(pugi::xml_node node, Tag tag, Value& out, int depth) {
        switch (tag) {
            case Tag::Dict:
                return convertDict(node, out, depth + 1);
            case Tag::Array:
                return convertArray(node, out, depth + 1);
            case Tag::String:
            case Tag::Date:
            case Tag::Data:
                out = Value(std::string(textOf(node)));
                return true;
            case Tag::Integer:
                out = Value(parseInteger(node));
                return true;
            case Tag::Real:
                out = Value(parseReal(node));
                return true;
            case Tag::True:
                out = Value(true);
                return true;
            case Tag::False:
                out = Value(false);
                return true;
            case Tag::Key:
            case Tag::Text:
            case Tag::Unknown:
                break;
        }
        slip(std::string("unknown element <") + node.name() + "> read as nothing");
        out = Value();
        return true;
    }

    bool checkDepth(int depth) {
        if (depth <= PlistReader::kMaxDepth) return true;
        tooDeep_ = true;
        return false;
    }

    /// Number of child nodes of `first` and its following siblings.
    static size_t countFrom(pugi::xml_node first) {
        size_t count = 0;
        for (pugi::xml_node child = first; child; child = child.next_sibling()) ++count;
        return count;
    }

    // Both containers are sized for their children once and built in `out` itself, and their
    // members converted in place, so no value is built twice and moved.
    bool convertDict(pugi::xml_node node, Value& out, int depth) {
        if (!checkDepth(depth)) return false;
        out = Value(ValueMap());
        ValueMap& map = out.asValueMap();
        pugi::xml_node child = node.first_child();
        map.reserve(countFrom(child) / 2);
        while (child) {
            Tag tag = tagOf(child.name());
            if (tag == Tag::Text) {  // text between the elements
                child = child.next_sibling();
                continue;
            }
            if (tag != Tag::Key) {
                slip(std::string("<") + child.name() + "> without a <key> in a dictionary skipped");
                child = child.next_sibling();
                continue;
            }
            pugi::xml_node valueNode = child.next_sibling();
            Tag valueTag = Tag::Text;
            while (valueNode && (valueTag = tagOf(valueNode.name())) == Tag::Text)
                valueNode = valueNode.next_sibling();
            if (!valueNode || valueTag == Tag::Key) {
                slip("key \"" + std::string(textOf(child)) + "\" without a value skipped");
                child = valueNode;
                continue;
            }
            // A later duplicate key wins: its value is converted over the earlier one.
            Value& value = map.try_emplace(textOf(child)).first->second;
            if (!convertNode(valueNode, valueTag, value, depth)) return false;
            child = valueNode.next_sibling();
        }
        return true;
    }

    bool convertArray(pugi::xml_node node, Value& out, int depth) {
        if (!checkDepth(depth)) return false;
        out = Value(ValueVector());
        ValueVector& vector = out.asValueVector();
        pugi::xml_node child = node.first_child();
        vector.reserve(countFrom(child));
        for (; child; child = child.next_sibling()) {
            Tag tag = tagOf(child.name());
            if (tag == Tag::Text) continue;  // text between the elements
            vector.emplace_back();
            if (!convertNode(child, tag, vector.back(), depth)) return false;
        }
        return true;
    }

public:
    bool tooDeep() const { return tooDeep_; }

private:
    const std::string& name_;
    int slips_ = 0;
    std::string firstSlip_;
    std::string scratch_;  // joined text of elements holding several texts (see textOf)
    bool tooDeep_ = false;
};

PlistReader::Status fail(const std::string& message, Value& out, std::string* error) {
    out = Value();
    if (error) {
        *error = message;
    } else {
        logError("%s", message.c_str());
    }
    return PlistReader::Status::Malformed;
}

/// Parses `doc`'s loaded result into `out`.
PlistReader::Status convertDocument(const pugi::xml_document& doc,
                                    const pugi::xml_parse_result& result, const std::string& name,
                                    Value& out, std::string* error) {
    if (!result) {
        return fail(name + ": malformed property list: " + result.description() + " at offset " +
                        std::to_string(result.offset),
                    out, error);
    }
    pugi::xml_node root = doc.document_element();
    pugi::xml_node top;
    if (std::strcmp(root.name(), "plist") == 0) {
        for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
            if (child.type() == pugi::node_element) {
                top = child;
                break;
            }
        }
        if (!top) {
            out = Value();
            return PlistReader::Status::Ok;
        }
    } else if (std::strcmp(root.name(), "dict") == 0 || std::strcmp(root.name(), "array") == 0) {
        top = root;
    } else {
        return fail(name + ": not a property list (root element <" + root.name() + ">)", out,
                    error);
    }
    Converter converter(name);
    if (!converter.convert(top, out)) {
        return fail(name + ": property list nested deeper than " +
                        std::to_string(PlistReader::kMaxDepth) + " levels",
                    out, error);
    }
    converter.reportSlips();
    return PlistReader::Status::Ok;
}

}  // namespace

PlistReader::Status PlistReader::readFile(const std::string& path, Value& out, std::string* error) {
    out = Value();
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR))
        return Status::Missing;
    std::string bytes;
    if (!FileUtils::readFileAtPath(path, bytes)) {
        int err = errno;
        return fail(path + ": cannot be read (" + std::strerror(err ? err : EIO) + ")", out, error);
    }
    pugi::xml_document doc;
    pugi::xml_parse_result result =
        doc.load_buffer_inplace(bytes.data(), bytes.size(), kParseFlags);
    return convertDocument(doc, result, path, out, error);
}

PlistReader::Status PlistReader::readBuffer(const char* data, size_t size, const std::string& name,
                                            Value& out, std::string* error) {
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(data, size, kParseFlags);
    return convertDocument(doc, result, name, out, error);
}

namespace {

ValueMap takeMap(PlistReader::Status status, Value& value, const std::string& name) {
    if (status != PlistReader::Status::Ok || value.isNull()) return {};
    if (value.getType() != Value::Type::Map) {
        logError("%s: property list holds no dictionary at its top", name.c_str());
        return {};
    }
    return std::move(value.asValueMap());
}

ValueVector takeVector(PlistReader::Status status, Value& value, const std::string& name) {
    if (status != PlistReader::Status::Ok || value.isNull()) return {};
    if (value.getType() != Value::Type::Vector) {
        logError("%s: property list holds no array at its top", name.c_str());
        return {};
    }
    return std::move(value.asValueVector());
}

}  // namespace

ValueMap PlistReader::readDictionaryFromFile(const std::string& path) {
    Value value;
    Status status = readFile(path, value);
    return takeMap(status, value, path);
}

ValueVector PlistReader::readArrayFromFile(const std::string& path) {
    Value value;
    Status status = readFile(path, value);
    return takeVector(status, value, path);
}

ValueMap PlistReader::readDictionaryFromBuffer(const char* data, size_t size,
                                               const std::string& name) {
    Value value;
    Status status = readBuffer(data, size, name, value);
    return takeMap(status, value, name);
}

ValueVector PlistReader::readArrayFromBuffer(const char* data, size_t size,
                                             const std::string& name) {
    Value value;
    Status status = readBuffer(data, size, name, value);
    return takeVector(status, value, name);
}

}  // namespace engine
