#include "engine/io/PlistReader.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/DecimalText.h"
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
    Text,
    Dict,
    Array,
    Key,
    String,
    Integer,
    Real,
    True,
    False,
    Date,
    Data,
    Unknown
};

/// Whether the element name at `tag`, whose first character is known to match, is `name` (a
/// literal, terminator included). The comparison stops at the first mismatch, so nothing past
/// the end of `tag` is read.
template <size_t N, size_t... I>
bool namedFrom1(const char* tag, const char (&name)[N], std::index_sequence<I...>) {
    return ((tag[I + 1] == name[I + 1]) && ...);
}
template <size_t N>
bool named(const char* tag, const char (&name)[N]) {
    return namedFrom1(tag, name, std::make_index_sequence<N - 1>());
}

/// The kind of element `name`, found with one switch and one comparison; a key, every other
/// element of a dictionary, is tested first. Inlined into the walk, which calls it for every
/// node.
[[gnu::always_inline]] inline Tag tagOf(const char* name) {
    if (name[0] == 'k') return named(name, "key") ? Tag::Key : Tag::Unknown;
    switch (name[0]) {
        case 0:
            return Tag::Text;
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

/// Powers of ten a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Plain numbers, the text of nearly every <integer> and <real> of our data files, are read in
// one pass over the element's text as the parser left it (ending at its NUL), without measuring
// or trimming it first. Any other text goes to the full conversion.

/// Reads a plain integer ("-12", "7"): an optional minus and at most 18 digits, the whole text.
bool readPlainInteger(const char* p, int64_t& out) {
    bool negative = *p == '-';
    if (negative) ++p;
    uint64_t digits = 0;
    int count = 0;
    for (; static_cast<unsigned>(*p - '0') < 10; ++p) {
        if (++count > 18) return false;
        digits = digits * 10 + static_cast<unsigned>(*p - '0');
    }
    if (count == 0 || *p != 0) return false;
    out = negative ? -static_cast<int64_t>(digits) : static_cast<int64_t>(digits);
    return true;
}

/// Reads a plain decimal ("-12.375", ".5", "3e4"), the whole text, whose digits fit in a
/// double's mantissa (at most 15) and whose power of ten a double holds exactly. The result is
/// then one correctly rounded multiplication or division, the very value the full conversion
/// gives, at a fraction of its cost.
bool readPlainDecimal(const char* p, double& out) {
    bool negative = *p == '-';
    if (negative) ++p;
    uint64_t digits = 0;
    int count = 0;  // digits taken, leading zeros included
    int scale = 0;  // power of ten the digits are to be multiplied by
    for (; static_cast<unsigned>(*p - '0') < 10; ++p) {
        if (++count > 15) return false;
        digits = digits * 10 + static_cast<unsigned>(*p - '0');
    }
    if (*p == '.') {
        for (++p; static_cast<unsigned>(*p - '0') < 10; ++p) {
            if (++count > 15) return false;
            digits = digits * 10 + static_cast<unsigned>(*p - '0');
            --scale;
        }
    }
    if (count == 0) return false;
    if (*p == 'e' || *p == 'E') {
        ++p;
        bool negativeExponent = *p == '-';
        if (*p == '-' || *p == '+') ++p;
        int exponent = 0;
        int exponentDigits = 0;
        for (; static_cast<unsigned>(*p - '0') < 10; ++p) {
            if (++exponentDigits > 3) return false;
            exponent = exponent * 10 + (*p - '0');
        }
        if (exponentDigits == 0) return false;
        scale += negativeExponent ? -exponent : exponent;
    }
    if (*p != 0 || scale < -22 || scale > 22) return false;
    double v = static_cast<double>(digits);
    v = scale < 0 ? v / kExactPowersOfTen[-scale] : v * kExactPowersOfTen[scale];
    out = negative ? -v : v;
    return true;
}

/// Builds Values from a parsed document in one walk over its nodes in document order. The walk
/// is pugixml's traverse, which follows the tree's links inside the library, so each node costs
/// one callback and a few reads rather than a call per step between siblings.
///
/// Every value is built in its final place: a dictionary's pair is added when its value starts
/// and a member of an array is added as it starts, and the open dictionaries and arrays are kept
/// on a stack of frames that point at their Values. A container cannot move while a member of
/// it is open, because only that member grows, so the pointers stay valid. A new container
/// reserves room for as many members as the last one closed at its depth had: the dictionaries
/// of a list of records mostly share their shape, so they are sized once. A container left with
/// much more room than it used gives the rest back when it ends.
///
/// A leaf element's descendants are skipped, except the text and CDATA children of a key or
/// string, which are joined to its text. Structural slips are counted and the first described.
class Converter : public pugi::xml_tree_walker {
public:
    explicit Converter(const std::string& name) : name_(name) {}

    /// Converts element `top` into `out`; false when it is nested deeper than kMaxDepth (`out`
    /// is then meaningless).
    bool convert(pugi::xml_node top, Value& out) {
        out = Value();  // whatever the caller's Value held, an unknown top element reads as null
        Tag tag = tagOf(top.name());
        if (tag != Tag::Dict && tag != Tag::Array) {
            setLeaf(out, top, tag);
            if (isText(tag)) {
                startText(Text::String, &out, 0);
                for (pugi::xml_node child = top.first_child(); child; child = child.next_sibling())
                    addText(child);
                endText();
            }
            return true;
        }
        open(out, tag == Tag::Dict, -1);
        if (!top.traverse(*this)) return false;
        endText();
        while (!frames_.empty()) close();
        return true;
    }

    void reportSlips() const {
        if (slips_ == 0) return;
        logError("%s: %s%s", name_.c_str(), firstSlip_.c_str(),
                 slips_ > 1 ? (" (and " + std::to_string(slips_ - 1) + " more)").c_str() : "");
    }

private:
    // An open dictionary or array: the depth of its element in the walk (-1 for the top one)
    // and the container, held by a Value.
    struct Frame {
        int depth;
        bool dict;
        union {
            ValueMap* map;
            ValueVector* vector;
        };
    };
    static constexpr int kNoSkip = INT_MAX;
    /// Most members a new container reserves room for from the size of the last one.
    static constexpr size_t kMaxSizeHint = 64;

    static bool isText(Tag tag) {
        return tag == Tag::String || tag == Tag::Date || tag == Tag::Data;
    }

    void slip(const std::string& what) {
        if (slips_++ == 0) firstSlip_ = what;
    }
    void slipKeyWithoutValue() {
        slip("key \"" + std::string(pendingKey_) + "\" without a value skipped");
        keyPending_ = false;
    }

    bool for_each(pugi::xml_node& node) override {
        int depth = this->depth();
        if (depth > skip_) {  // inside a leaf element: only its texts matter
            if (depth == skip_ + 1 && text_ != Text::None) addText(node);
            return true;
        }
        if (skip_ != kNoSkip) {
            endText();
            skip_ = kNoSkip;
        }
        while (frames_.back().depth >= depth) close();
        Tag tag = tagOf(node.name());
        if (tag == Tag::Text) return true;  // text between the elements
        Frame& frame = frames_.back();
        Value* member;
        if (frame.dict) {
            if (tag == Tag::Key) {
                if (keyPending_) slipKeyWithoutValue();
                pendingKey_ = node.value();
                keyPending_ = true;
                startText(Text::Key, nullptr, depth);
                return true;
            }
            if (!keyPending_) {
                slip(std::string("<") + node.name() + "> without a <key> in a dictionary skipped");
                skip_ = depth;
                return true;
            }
            keyPending_ = false;
            auto [pair, added] = frame.map->try_emplace(pendingKey_);
            if (!added) pair->second = Value();  // a later duplicate key wins
            member = &pair->second;
        } else {
            member = &frame.vector->emplace_back();
        }
        if (tag == Tag::Dict || tag == Tag::Array) {
            if (frames_.size() >= size_t(PlistReader::kMaxDepth)) return false;  // too deep
            open(*member, tag == Tag::Dict, depth);
            return true;
        }
        setLeaf(*member, node, tag);
        if (isText(tag)) {
            startText(Text::String, member, depth);
        } else {
            skip_ = depth;
        }
        return true;
    }

    /// Makes `value` an empty dictionary or array sized from the last one closed at `depth`,
    /// and opens it.
    void open(Value& value, bool dict, int depth) {
        size_t hint = sizeHint(dict, depth);
        Frame frame{depth, dict, {}};
        if (dict) {
            ValueMap map;
            map.reserve(hint);
            value = Value(std::move(map));
            frame.map = &value.asValueMap();
        } else {
            ValueVector vector;
            vector.reserve(hint);
            value = Value(std::move(vector));
            frame.vector = &value.asValueVector();
        }
        frames_.push_back(frame);
    }

    /// Ends the innermost open container.
    void close() {
        Frame frame = frames_.back();
        frames_.pop_back();
        size_t size;
        if (frame.dict) {
            if (keyPending_) slipKeyWithoutValue();
            ValueMap& map = *frame.map;
            size = map.size();
            if (map.capacity() > 2 * size + 8) map.shrink_to_fit();
        } else {
            ValueVector& vector = *frame.vector;
            size = vector.size();
            if (vector.capacity() > 2 * size + 8) vector.shrink_to_fit();
        }
        sizeHint(frame.dict, frame.depth) = std::min(size, kMaxSizeHint);
    }

    size_t& sizeHint(bool dict, int depth) {
        size_t index = size_t(depth + 1) * 2 + (dict ? 1 : 0);
        if (index >= sizeHints_.size()) sizeHints_.resize(index + 1, 0);
        return sizeHints_[index];
    }

    /// Sets `out`, a null Value, to the value of element `node` of a kind that holds no members;
    /// a string gets the element's own text only (the walk adds any further texts).
    void setLeaf(Value& out, pugi::xml_node node, Tag tag) {
        switch (tag) {
            case Tag::String:
            case Tag::Date:
            case Tag::Data:
                out = Value(node.value());
                return;
            case Tag::Integer:
                out = Value(parseInteger(node));
                return;
            case Tag::Real:
                out = Value(parseReal(node));
                return;
            case Tag::True:
                out = Value(true);
                return;
            case Tag::False:
                out = Value(false);
                return;
            case Tag::Dict:
            case Tag::Array:
            case Tag::Key:
            case Tag::Text:
            case Tag::Unknown:
                break;
        }
        slip(std::string("unknown element <") + node.name() + "> read as nothing");
    }

    // [SECTION] Texts of keys and strings: the element's own text (see kParseFlags) and then
    // any text and CDATA children, joined in joined_ once a second piece comes.
    enum class Text : uint8_t { None, Key, String };

    void startText(Text kind, Value* string, int depth) {
        text_ = kind;
        textValue_ = string;
        skip_ = depth;
    }
    void addText(pugi::xml_node node) {
        if (node.type() != pugi::node_pcdata && node.type() != pugi::node_cdata) return;
        std::string& joined = text_ == Text::Key ? joinedKey_ : joined_;
        if (!joining_) {
            if (text_ == Text::Key) {
                joined.assign(pendingKey_);
            } else {
                joined = textValue_->asString();
            }
            joining_ = true;
        }
        joined.append(node.value());
        if (text_ == Text::Key) pendingKey_ = joinedKey_;
    }
    void endText() {
        if (joining_ && text_ == Text::String) {
            *textValue_ = Value(std::move(joined_));
            joined_.clear();
        }
        joining_ = false;
        text_ = Text::None;
    }

    // [SECTION] Numbers

    /// `raw`, an element's text, without surrounding whitespace and a leading '+'.
    static std::string_view numberText(const char* raw) {
        std::string_view text(raw);
        while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
        while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
        if (!text.empty() && text.front() == '+') text.remove_prefix(1);
        return text;
    }
    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

    int64_t parseInteger(pugi::xml_node node) {
        const char* raw = node.child_value();
        int64_t v = 0;
        if (readPlainInteger(raw, v)) return v;
        std::string_view text = numberText(raw);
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
        const char* raw = node.child_value();
        double v = 0.0;
        if (readPlainDecimal(raw, v)) return v;
        std::string_view text = numberText(raw);
        // A huge or tiny number reads clamped (to infinity or zero).
        if (readDouble(text.data(), text.data() + text.size(), v).status ==
                DecimalStatus::NoNumber &&
            !text.empty()) {
            slip("real \"" + std::string(text) + "\" is no number");
        }
        // NaN and infinities (also what a huge number clamps to) poison every sum and
        // position they reach: they read as 0, like any other real that is no number.
        if (!std::isfinite(v)) {
            slip("real \"" + std::string(text) + "\" is not a finite number");
            v = 0.0;
        }
        return v;
    }

    const std::string& name_;
    std::vector<Frame> frames_;
    // Members of the last dictionary and array closed at each depth, by depth + 1 (dictionaries
    // at odd places).
    std::vector<size_t> sizeHints_;
    // The key read last in the innermost dictionary, waiting for its value: in place in the
    // parsed document, which outlives the walk, or in joinedKey_ when it was joined from
    // several texts.
    std::string_view pendingKey_;
    bool keyPending_ = false;
    std::string joinedKey_;
    int skip_ = kNoSkip;      // depth of the leaf element whose descendants are being passed
    Text text_ = Text::None;  // whose text is being gathered, and where it goes
    Value* textValue_ = nullptr;
    bool joining_ = false;
    std::string joined_;
    int slips_ = 0;
    std::string firstSlip_;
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
    std::string why;
    if (!FileUtils::readFileAtPath(path, bytes, &why))
        return fail(path + ": cannot be read (" + why + ")", out, error);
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
