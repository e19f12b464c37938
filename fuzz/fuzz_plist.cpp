// Property-list reader under libFuzzer: any bytes must give a result or a clean refusal, never
// a crash, a hang or unbounded recursion. What it reads must also survive a write and a second
// read unchanged, since the key-value store rewrites what it read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/io/PlistReader.h"
#include "engine/io/PlistWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::PlistReader;
    engine::Value value;
    std::string error;
    PlistReader::Status status = PlistReader::readBuffer(reinterpret_cast<const char*>(data), size,
                                                         "fuzz.plist", value, &error);
    if (status != PlistReader::Status::Ok) return 0;
    const std::string written = engine::PlistWriter::toXml(value);
    engine::Value again;
    if (PlistReader::readBuffer(written.data(), written.size(), "rewritten.plist", again, &error) !=
        PlistReader::Status::Ok) {
        __builtin_trap();
    }
    if (engine::PlistWriter::toXml(again) != written) __builtin_trap();
    return 0;
}
