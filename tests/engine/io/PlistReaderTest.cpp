// Property-list reading: a table of documents and the values they must give, plus the file
// paths (missing, broken) and the nesting limit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/io/PlistReader.h"
#include "engine/io/PlistWriter.h"

using engine::PlistReader;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

// Feeds property-list text to the reader and compares the result with values built by hand. The
// one-letter helpers build the expected values and `plist` wraps a body in the usual header. Most
// tests read from memory; one writes small files to a scratch folder to cover missing, broken and
// wrongly typed input. Others check key order, container capacity, exact real numbers, the nesting
// limit, and that written values read back equal. Errors are checked both through the error string
// and through captured stderr.
Value S(const char* s) {
    return Value(s);
}
// Takes the full 64-bit type so that INT64_MIN and INT64_MAX can be given as expected values
// without narrowing.
Value I(int64_t v) {
    return Value(v);
}
Value R(double v) {
    return Value(v);
}
Value B(bool v) {
    return Value(v);
}
// An empty list gives an empty array, which is a different value from the null `Value()`; the
// table relies on that difference.
Value V(std::initializer_list<Value> items) {
    return Value(ValueVector(items));
}
Value M(std::initializer_list<ValueMap::value_type> entries) {
    return Value(ValueMap(entries));
}

// The XML declaration and DOCTYPE are part of the text, so documents built this way also check
// that the reader gets past both. An empty body gives a plist element with nothing in it.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">" +
           body + "</plist>\n";
}

// `expected` is compared for malformed documents too, where it is null: a failed read must not
// hand back a partial result.
struct Case {
    const char* what;
    std::string xml;
    PlistReader::Status status;
    Value expected;
};

std::string tmpDir() {
    std::string dir = std::string(TARMIVA_TEST_TMP) + "/plist";
    // Does nothing when the folder already exists, so repeated runs are fine.
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

TEST(PlistReader, TableOfDocuments) {
    using St = PlistReader::Status;
    // Dates and data are expected as plain strings; "AAEC" is not decoded. The clamped integer has
    // twenty digits, more than 64 bits can hold, so it becomes INT64_MAX. In the joined-text row,
    // `4<i>5</i>` reads as 4, because text inside a nested element does not count, while the "d"
    // after such an element is still added to its string.
    const Case cases[] = {
        {"every scalar type",
         plist("<dict><key>s</key><string>text</string><key>i</key><integer>-42</integer>"
               "<key>r</key><real>2.5</real><key>t</key><true/><key>f</key><false/>"
               "<key>d</key><date>2024-01-02T03:04:05Z</date><key>b</key><data>AAEC</data></dict>"),
         St::Ok,
         M({{"s", S("text")},
            {"i", I(-42)},
            {"r", R(2.5)},
            {"t", B(true)},
            {"f", B(false)},
            {"d", S("2024-01-02T03:04:05Z")},
            {"b", S("AAEC")}})},
        {"array at the top keeps file order",
         plist("<array><integer>3</integer><integer>1</integer><integer>2</integer></array>"),
         St::Ok, V({I(3), I(1), I(2)})},
        {"nesting of dictionaries and arrays",
         plist("<dict><key>a</key><array><dict><key>b</key><array><array/><dict/></array></dict>"
               "</array></dict>"),
         St::Ok, M({{"a", V({M({{"b", V({V({}), M({})})}})})}})},
        {"empty containers, both spellings",
         plist("<dict><key>e1</key><dict></dict><key>e2</key><array></array><key>e3</key><dict/>"
               "<key>s</key><string/></dict>"),
         St::Ok, M({{"e1", M({})}, {"e2", V({})}, {"e3", M({})}, {"s", S("")}})},
        {"numbers stored as strings stay strings",
         plist("<dict><key>n</key><string>2.0</string><key>m</key><string>7</string></dict>"),
         St::Ok, M({{"n", S("2.0")}, {"m", S("7")}})},
        {"numbers with surrounding whitespace",
         plist("<array><integer> 12\n</integer><real>\t-0.25 </real><real>1e3</real></array>"),
         St::Ok, V({I(12), R(-0.25), R(1000.0)})},
        {"entities, character references, CDATA and UTF-8",
         plist("<array><string>a &amp; b &lt;c&gt; &quot;d&quot; &apos;e&apos;</string>"
               "<string>&#233;&#x263A;</string><string><![CDATA[<raw> & ]]></string>"
               "<string>Größe ✈ 飛行機</string></array>"),
         St::Ok, V({S("a & b <c> \"d\" 'e'"), S("é☺"), S("<raw> & "), S("Größe ✈ 飛行機")})},
        {"whitespace inside strings is kept",
         plist("<array><string> </string><string>  two  words "
               "</string><string>line\nnext</string></array>"),
         St::Ok, V({S(" "), S("  two  words "), S("line\nnext")})},
        {"entities in keys", plist("<dict><key>a&amp;b</key><integer>1</integer></dict>"), St::Ok,
         M({{"a&b", I(1)}})},
        {"texts and CDATA of one string or key are joined; elements inside are passed over",
         plist("<dict><key>k<![CDATA[<&>]]>1</key><string>a<![CDATA[<b>]]>c<i>x</i>d</string>"
               "<key>n</key><integer>4<i>5</i></integer></dict>"),
         St::Ok, M({{"k<&>1", S("a<b>cd")}, {"n", I(4)}})},
        {"a string alone in the plist, joined from text and CDATA",
         plist("<string>top<![CDATA[ & ]]>end</string>"), St::Ok, S("top & end")},
        {"a later duplicate key wins over a container too",
         plist("<dict><key>k</key><dict><key>a</key><true/></dict><key>k</key><array/></dict>"),
         St::Ok, M({{"k", V({})}})},
        {"a later duplicate key wins",
         plist("<dict><key>k</key><integer>1</integer><key>k</key><integer>2</integer></dict>"),
         St::Ok, M({{"k", I(2)}})},
        {"key without a value is skipped, the rest is read",
         plist("<dict><key>lost</key><key>kept</key><true/></dict>"), St::Ok,
         M({{"kept", B(true)}})},
        {"unknown element reads as null",
         plist("<array><integer>1</integer><blob>x</blob></array>"), St::Ok, V({I(1), Value()})},
        {"integer beyond 64 bits is clamped",
         plist("<array><integer>99999999999999999999</integer></array>"), St::Ok,
         V({I(INT64_MAX)})},
        {"empty plist", plist(""), St::Ok, Value()},
        {"bare dict without the plist wrapper", "<dict><key>a</key><string>b</string></dict>",
         St::Ok, M({{"a", S("b")}})},
        {"unclosed element", plist("<dict><key>a</key><string>b</dict>"), St::Malformed, Value()},
        {"mismatched closing tag", "<plist><array></dict></plist>", St::Malformed, Value()},
        {"not XML at all", "this is not a property list", St::Malformed, Value()},
        {"empty input", "", St::Malformed, Value()},
        {"other root element", "<html><body/></html>", St::Malformed, Value()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from a value that no row expects, so a reader that leaves `out` alone fails even
        // where null is the right answer.
        Value out(std::string("not touched"));
        std::string error;
        PlistReader::Status status =
            PlistReader::readBuffer(c.xml.data(), c.xml.size(), "case.plist", out, &error);
        // Compared as integers so that a failure prints plain numbers.
        EXPECT_EQ(static_cast<int>(status), static_cast<int>(c.status));
        EXPECT_TRUE(out == c.expected) << engine::PlistWriter::toXml(out);
        if (c.status == St::Malformed) {
            // The name passed to the reader is just a label for messages, as no such file is
            // opened; each error has to mention it.
            EXPECT_NE(error.find("case.plist"), std::string::npos) << error;
        }
    }
}

TEST(PlistReader, DictionariesKeepTheKeyOrderOfTheFile) {
    std::string keys;
    std::string xml = "<dict>";
    // The keys are neither sorted nor reversed, and "a1" stands before "a0", so a container that
    // sorts its keys would give a different sequence.
    for (const char* key : {"zeta", "alpha", "mid", "beta", "omega", "a1", "a0", "q", "b", "c"}) {
        xml += std::string("<key>") + key + "</key><integer>1</integer>";
        keys += std::string(key) + " ";
    }
    xml = plist(xml + "</dict>");
    ValueMap map = PlistReader::readDictionaryFromBuffer(xml.data(), xml.size(), "order.plist");
    std::string read;
    // Builds the string just as the loop above did, trailing space included, so the two can be
    // compared directly.
    for (const auto& [key, value] : map) read += key + " ";
    EXPECT_EQ(read, keys);
}

// Containers are sized from the last one read at their depth. A run of records of one shape
// reads exactly sized; a small container after a large one does not keep the large one's room;
// and each keeps its own contents whichever size it started from.
TEST(PlistReader, ContainersAreSizedFromTheirNeighboursAndKeepNoSpareRoom) {
    auto keyName = [](int k) {
        std::string key = "k";
        key += std::to_string(k);
        return key;
    };
    // Builds a dictionary in which key number k holds an array of k % 4 integers counting up from
    // 0. With six keys the arrays have 0, 1, 2, 3, 0 and 1 members, so the inner sizes vary as
    // well.
    auto dict = [&](int keys) {
        std::string xml = "<dict>";
        for (int k = 0; k < keys; ++k) {
            xml += "<key>" + keyName(k) + "</key><array>";
            for (int i = 0; i < k % 4; ++i) xml += "<integer>" + std::to_string(i) + "</integer>";
            xml += "</array>";
        }
        return xml + "</dict>";
    };
    // Three equal records come first, for the exact fit. Then 60 is followed by 0 and 1, the case
    // where a large neighbour could leave too much room behind, and the rest shrink from 30 to 3.
    std::vector<int> sizes = {6, 6, 6, 60, 0, 1, 30, 25, 3};
    std::string xml = "<array>";
    for (int keys : sizes) xml += dict(keys);
    xml = plist(xml + "</array>");
    ValueVector records = PlistReader::readArrayFromBuffer(xml.data(), xml.size(), "sizes.plist");
    // Stops the test on a mismatch, since the loop below indexes `records` by the positions in
    // `sizes`.
    ASSERT_EQ(records.size(), sizes.size());
    for (size_t r = 0; r < sizes.size(); ++r) {
        SCOPED_TRACE(r);
        const ValueMap& record = records[r].asValueMap();
        ASSERT_EQ(record.size(), size_t(sizes[r]));
        // The bound scales with the record's own size: the empty record after the one with 60 keys
        // may have room for at most 8 entries, and the one with a single key for at most 10.
        EXPECT_LE(record.capacity(), 2 * record.size() + 8) << "no spare room kept";
        for (int k = 0; k < sizes[r]; ++k) {
            const ValueVector& members = record.at(keyName(k)).asValueVector();
            ASSERT_EQ(members.size(), size_t(k % 4));
            // The same bound one level down: an array of three may have room for 14, an empty one
            // for 8.
            EXPECT_LE(members.capacity(), 2 * members.size() + 8);
            for (int i = 0; i < k % 4; ++i) EXPECT_EQ(members[i].asInt(), i);
        }
    }
    // Record 1 follows another record of six keys, so its room is taken from that one and needs no
    // rounding up.
    EXPECT_EQ(records[1].asValueMap().capacity(), 6u) << "a record shaped like the last is exact";
}

// Reals read to the very double the standard conversion gives: plain decimals of every length
// (short ones take a faster path), exponents near the limits of that path, and forms beyond it.
TEST(PlistReader, RealsReadAsTheStandardConversionReadsThem) {
    // Values where a shortcut is likely to go wrong. 1e22 is the largest power of ten a double
    // holds exactly, and 1e23 is just past it. 9007199254740993 is 2^53 + 1, which has to be
    // rounded. Others sit at the smallest normal, the largest finite and the smallest subnormal
    // double.
    std::vector<std::string> texts = {"0",
                                      "-0",
                                      "-0.0",
                                      ".5",
                                      "5.",
                                      "1e22",
                                      "1e23",
                                      "1e-22",
                                      "1e-23",
                                      "0.1",
                                      "1E+5",
                                      "-3.5E2",
                                      "7e-3",
                                      "123456789012345",
                                      "1234567890123456",
                                      "0.30000000000000004",
                                      "2.2250738585072014e-308",
                                      "9007199254740993",
                                      "1.7976931348623157e308",
                                      "4.9e-324"};
    // The fixed seed gives the same texts on every run, so a failure can be repeated. Taking
    // remainders directly also avoids the standard distributions, whose results may differ between
    // libraries.
    std::mt19937_64 random(7);
    for (int i = 0; i < 3000; ++i) {
        int length = 1 + static_cast<int>(random() % 18);
        std::string digits;
        for (int k = 0; k < length; ++k) digits += static_cast<char>('0' + random() % 10);
        // The point may fall before the first digit or after the last, so forms such as ".12" and
        // "12." occur too.
        size_t point = random() % (digits.size() + 1);
        std::string text = random() % 2 ? "-" : "";
        // With digits "1234" and a point of 1 this appends "1.234", after the sign if there is
        // one.
        text.append(digits, 0, point).append(".").append(digits, point);
        if (random() % 3 == 0) {
            text += 'e';
            // Exponents run from -30 to 30, which reaches past 1e22 and 1e-22 on both sides.
            text += std::to_string(static_cast<int>(random() % 61) - 30);
        }
        texts.push_back(text);
    }
    std::string xml = "<array>";
    for (const std::string& text : texts) xml += "<real>" + text + "</real>";
    xml = plist(xml + "</array>");
    ValueVector read = PlistReader::readArrayFromBuffer(xml.data(), xml.size(), "reals.plist");
    // Each result is matched to its text by position, so a lost or extra element must stop the
    // test here.
    ASSERT_EQ(read.size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        double expected = std::strtod(texts[i].c_str(), nullptr);
        double got = read[i].asDouble();
        // Compares the bytes because == treats 0.0 and -0.0 as equal; this way the sign of "-0"
        // counts, and so does a difference in the last bit.
        EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0)
            << texts[i] << " read as " << got << ", not " << expected;
    }
}

TEST(PlistReader, XmlErrorNamesFileAndOffset) {
    // The string is never closed, so the mistake shows up at the dictionary's closing tag, in the
    // middle of the document.
    std::string xml = plist("<dict><key>a</key><string>b</dict>");
    std::string error;
    Value out;
    // The status is not checked here, as the table already covers this kind of document; the
    // message is what matters.
    PlistReader::readBuffer(xml.data(), xml.size(), "levels/level3.xml", out, &error);
    EXPECT_NE(error.find("levels/level3.xml"), std::string::npos) << error;
    EXPECT_NE(error.find("offset"), std::string::npos) << error;

    // Without an error string the message goes to stderr, as one line.
    testing::internal::CaptureStderr();
    ValueMap map =
        PlistReader::readDictionaryFromBuffer(xml.data(), xml.size(), "levels/level3.xml");
    std::string printed = testing::internal::GetCapturedStderr();
    // This function returns no status, so a caller sees a broken document as an empty map.
    EXPECT_TRUE(map.empty());
    EXPECT_NE(printed.find("levels/level3.xml"), std::string::npos);
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
}

TEST(PlistReader, FilesMissingBrokenAndOfTheWrongKind) {
    const std::string dir = tmpDir();
    const std::string good = dir + "/good.plist";
    const std::string broken = dir + "/broken.plist";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is read below.
    std::ofstream(good) << plist("<array><string>x</string></array>");
    std::ofstream(broken) << plist("<array><string>x</array>");

    testing::internal::CaptureStderr();
    EXPECT_TRUE(PlistReader::readDictionaryFromFile(dir + "/missing.plist").empty());
    EXPECT_TRUE(PlistReader::readArrayFromFile(dir + "/missing.plist").empty());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a missing file is silent";

    EXPECT_EQ(PlistReader::readArrayFromFile(good), (ValueVector{S("x")}));

    testing::internal::CaptureStderr();
    EXPECT_TRUE(PlistReader::readArrayFromFile(broken).empty());
    std::string printed = testing::internal::GetCapturedStderr();
    // The message has to contain the whole path, so the broken file can be found from the output
    // alone.
    EXPECT_NE(printed.find(broken), std::string::npos) << printed;

    testing::internal::CaptureStderr();
    // The file itself is well formed; only its top element is of the wrong kind. The result is
    // empty as for a missing file, but here a message is printed.
    EXPECT_TRUE(PlistReader::readDictionaryFromFile(good).empty()) << "an array is no dictionary";
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no dictionary"), std::string::npos);

    Value out;
    // The status tells an absent file from an unusable one, which the functions returning plain
    // containers cannot do.
    EXPECT_EQ(PlistReader::readFile(dir + "/missing.plist", out), PlistReader::Status::Missing);
    std::string error;
    // The folder exists, so the result is Malformed and not Missing.
    EXPECT_EQ(PlistReader::readFile(dir, out, &error), PlistReader::Status::Malformed)
        << "a folder is not readable as a file";
}

// A Value read into again holds only what the last read gave, whatever the top element is.
TEST(PlistReader, ReadingIntoAUsedValueReplacesIt) {
    struct Case {
        const char* xml;
        Value expected;
    };
    // Rows whose top element gives no value, such as a lone key or an unknown element, matter
    // most: nothing is stored for them, so the old content has to be cleared explicitly.
    for (const Case& c :
         {Case{"<plist><blob/></plist>", Value()}, Case{"<plist><key>k</key></plist>", Value()},
          Case{"<plist><string>x</string></plist>", Value("x")},
          Case{"<plist><integer>3</integer></plist>", Value(3)},
          Case{"<plist><array/></plist>", Value(ValueVector())}, Case{"<plist/>", Value()}}) {
        SCOPED_TRACE(c.xml);
        // The old value is a map holding a string of 40 characters, so leftovers of a previous
        // read would show up in the comparison.
        Value out(ValueMap{{"old", Value(std::string(40, 'o'))}});
        std::string error;
        EXPECT_EQ(PlistReader::readBuffer(c.xml, std::strlen(c.xml), "again", out, &error),
                  PlistReader::Status::Ok);
        EXPECT_EQ(out, c.expected);
    }
}

TEST(PlistReader, NestingIsLimited) {
    // Wraps `depth` arrays inside one another. The plist element around them does not count
    // towards the limit, since exactly kMaxDepth arrays must still be accepted.
    auto nested = [](int depth) {
        std::string xml = "<plist>";
        for (int i = 0; i < depth; ++i) xml += "<array>";
        for (int i = 0; i < depth; ++i) xml += "</array>";
        return xml + "</plist>";
    };
    Value out;
    std::string error;
    std::string ok = nested(PlistReader::kMaxDepth);
    EXPECT_EQ(PlistReader::readBuffer(ok.data(), ok.size(), "deep", out, &error),
              PlistReader::Status::Ok);
    // One level more than the last accepted depth, which pins the limit from both sides.
    std::string deep = nested(PlistReader::kMaxDepth + 1);
    EXPECT_EQ(PlistReader::readBuffer(deep.data(), deep.size(), "deep", out, &error),
              PlistReader::Status::Malformed);
    EXPECT_NE(error.find("deeper"), std::string::npos) << error;
    // Far beyond the limit: a reader that recursed once per level without checking could run out
    // of stack. It has to come back with an ordinary error.
    std::string hostile = nested(200000);
    EXPECT_EQ(PlistReader::readBuffer(hostile.data(), hostile.size(), "deep", out, &error),
              PlistReader::Status::Malformed);
}

TEST(PlistWriter, WrittenValuesReadBackEqual) {
    // Picks values that are easily lost in writing. XML parsers turn a bare carriage return into a
    // newline, and character 1 is not allowed in XML 1.0 at all, so both need special treatment.
    // 5e-324 needs enough care to come back as the same subnormal, and the string of two spaces
    // must not be trimmed.
    Value root = M({{"text", S("a & <b> \"c\"\r\n\ttab \x01")},
                    {"int", I(INT64_MIN)},
                    {"real", R(0.1)},
                    {"tiny", R(5e-324)},
                    {"flags", V({B(true), B(false)})},
                    {"nested", M({{"empty", V({})}, {"dict", M({})}, {"utf8", S("Größe ✈")}})},
                    {"spaces", S("  ")}});
    std::string xml = engine::PlistWriter::toXml(root);
    Value back;
    // Must succeed before the comparisons mean anything, so a failure ends the test here.
    ASSERT_EQ(PlistReader::readBuffer(xml.data(), xml.size(), "written", back),
              PlistReader::Status::Ok);
    EXPECT_TRUE(back == root) << xml;
    // Writing the value that was read must give the same text again, which also requires the
    // dictionary keys to have kept their order.
    EXPECT_EQ(engine::PlistWriter::toXml(back), xml) << "same values, same bytes";
}
