// Recorded runs as text: what is written reads back to the very same run (floats to the bit),
// and a file that is cut short, garbled, out of order or of another version is refused with
// the number of the line at fault.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "replay/ReplayFile.h"

namespace {

using Kind = engine::InputEvent::Kind;

// The key and life-cycle events of the sample leave out the point, so theirs is compared as 0, 0.
engine::InputEvent event(std::int64_t frame, Kind kind, int code = 0, float x = 0, float y = 0) {
    engine::InputEvent e;
    e.frame = frame;
    e.kind = kind;
    e.code = code;
    e.point = engine::Vec2(x, y);
    return e;
}

// The refusal table counts lines of this run's text, so the number and order of its events matter.
// One more event here would push the end line from 21 to 22 and break the cases aimed at the lines
// after the events.
ReplayFile sample() {
    ReplayFile file;
    file.version = "9.8.7";
    // The largest unsigned 32-bit value: a reader that went through a signed 32-bit number would
    // lose it.
    file.seed = 4294967295u;
    file.level = 4;
    file.difficulty = 2;
    file.windowWidth = 1136;
    file.windowHeight = 640;
    // 1/60 has no exact float form, so the text must carry enough digits to give back the same
    // float.
    file.fixedDt = 1.0f / 60.0f;
    file.tablet = true;
    file.cornerRadius = 12.5f;
    file.language = "de";
    file.autoplay = true;
    // Coordinates that need all nine digits of a float, and one of every kind.
    file.events = {event(0, Kind::TouchBegan, 0, 1317.0781f, 0.1f),
                   event(0, Kind::TouchMoved, 0, std::nextafter(300.0f, 400.0f), -2.5f),
                   event(3, Kind::TouchEnded, 0, 1e-7f, 639.99994f),
                   event(3, Kind::TouchCancelled, 2, -0.0f, 7.0f),
                   event(9, Kind::KeyPressed, 6),
                   event(9, Kind::KeyReleased, 6),
                   event(10, Kind::Background),
                   event(12, Kind::Foreground)};
    // Must not lie before the last event, at frame 12, or the file would be refused. 7200 frames
    // of 1/60 s make the 120.0 s named in the final line.
    file.endFrame = 7200;
    file.finalLine = "final frames 7200 landed 12 time 120.0 hash 0123456789abcdef";
    return file;
}

TEST(ReplayFile, WhatIsWrittenReadsBackToTheSameRunBitForBit) {
    const ReplayFile written = sample();
    const ReplayRead read = ReplayFile::parse(written.text(), "9.8.7");
    ASSERT_TRUE(read.ok) << read.error;
    const ReplayFile& f = read.file;
    EXPECT_EQ(f.seed, written.seed);
    EXPECT_EQ(f.level, 4);
    EXPECT_EQ(f.difficulty, 2);
    EXPECT_EQ(f.windowWidth, 1136);
    EXPECT_EQ(f.windowHeight, 640);
    EXPECT_EQ(f.fixedDt, written.fixedDt);
    EXPECT_TRUE(f.tablet);
    EXPECT_EQ(f.cornerRadius, 12.5f);
    EXPECT_EQ(f.language, "de");
    EXPECT_TRUE(f.autoplay);
    EXPECT_EQ(f.endFrame, 7200);
    EXPECT_EQ(f.finalLine, written.finalLine);
    // Stops the test on a mismatch, because the loop indexes both lists with the same i.
    ASSERT_EQ(f.events.size(), written.events.size());
    for (size_t i = 0; i < f.events.size(); ++i) {
        EXPECT_EQ(f.events[i].frame, written.events[i].frame) << i;
        EXPECT_EQ(f.events[i].kind, written.events[i].kind) << i;
        EXPECT_EQ(f.events[i].code, written.events[i].code) << i;
        EXPECT_EQ(f.events[i].point.x, written.events[i].point.x) << i;
        EXPECT_EQ(f.events[i].point.y, written.events[i].point.y) << i;
    }
    // And it writes the same text again.
    EXPECT_EQ(f.text(), written.text());
}

TEST(ReplayFile, CommentsBlankLinesAndWindowsLineEndsAreRead) {
    std::string text = "# a note\n\n";
    for (char c : sample().text()) {
        // Turns each line end into \r\n. A \r left on a line by the reader would show up in the
        // final line, which is compared whole below.
        if (c == '\n') text += '\r';
        text += c;
    }
    const ReplayRead read = ReplayFile::parse(text, "9.8.7");
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.file.events.size(), 8u);
    EXPECT_EQ(read.file.finalLine, sample().finalLine);
}

// The sample's text with line `number` (1-based) replaced by `line` (or removed when empty).
std::string withLine(int number, const std::string& line) {
    const std::string text = sample().text();
    std::string out;
    int at = 1;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        if (at == number) {
            if (!line.empty()) out += line + "\n";
        } else {
            out += text.substr(start, end - start + 1);
        }
        // Relies on the text ending in a newline. Without one, end would be npos, start would wrap
        // to 0 and the loop would begin again.
        start = end + 1;
        ++at;
    }
    return out;
}

// The sample's text cut after its first `lines` lines.
std::string firstLines(int lines) {
    const std::string text = sample().text();
    size_t at = 0;
    for (int i = 0; i < lines; ++i) at = text.find('\n', at) + 1;
    return text.substr(0, at);
}

struct BadFile {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    std::string name;
    // May hold zero bytes; such a literal needs its length given, or the string would end at the
    // first zero.
    std::string text;
    int line;           // the line the error names
    std::string words;  // part of the message
};

class ReplayFileRefuses : public ::testing::TestWithParam<BadFile> {};

TEST_P(ReplayFileRefuses, WithTheLineAtFault) {
    const BadFile& c = GetParam();
    const ReplayRead read = ReplayFile::parse(c.text, "9.8.7");
    ASSERT_FALSE(read.ok);
    EXPECT_EQ(read.error.rfind("line " + std::to_string(c.line) + ": ", 0), 0u) << read.error;
    EXPECT_NE(read.error.find(c.words), std::string::npos) << read.error;
}

// Lines of the sample: 1 format, 2 version, 3 seed, ... 11 autoplay, 12 events, 13-20 the
// events, 21 end, 22 final.
INSTANTIATE_TEST_SUITE_P(
    Files, ReplayFileRefuses,
    ::testing::Values(
        BadFile{"Empty", "", 1, "empty"},
        BadFile{"NotAReplay", "<plist>\n", 1, "not a replay file"},
        BadFile{"Garbage", std::string("\x7f\x45\x4c\x46\x01\0\0", 7), 1, "not"},
        BadFile{"OtherFormat", withLine(1, "tarmiva-replay 2"), 1, "format '2'"},
        BadFile{"OtherVersion", withLine(2, "version 0.0.1"), 2,
                "recorded by tarmiva 0.0.1; this is tarmiva 9.8.7"},
        BadFile{"MissingKey", withLine(3, ""), 3, "expected 'seed', found 'level'"},
        BadFile{"BadSeed", withLine(3, "seed -1"), 3, "bad value '-1' for 'seed'"},
        BadFile{"BadWindow", withLine(6, "window 1136"), 6, "'window'"},
        BadFile{"NanFrameTime", withLine(7, "fixed-dt nan"), 7, "'fixed-dt'"},
        BadFile{"UnknownEvent", withLine(14, "0 wiggle 0 1 2"), 14, "unknown event 'wiggle'"},
        BadFile{"TouchWithoutPoint", withLine(14, "0 moved 0 1"), 14, "takes 3 values"},
        BadFile{"HugeCoordinate", withLine(14, "0 moved 0 1e30 2"), 14, "two coordinates"},
        BadFile{"OutOfOrder", withLine(16, "1 ended 0 1 2"), 16, "out of order"},
        BadFile{"EndBeforeLastEvent", withLine(21, "end 5"), 21, "ends before its last event"},
        BadFile{"CutInTheHeader", firstLines(5), 6, "cut short"},
        BadFile{"CutInTheEvents", firstLines(15), 16, "cut short"},
        BadFile{"CutBeforeFinal", firstLines(21), 22, "'final'"},
        BadFile{"TrailingLine", sample().text() + "0 began 0 1 2\n", 23, "nothing may follow"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
