/*
 * Loads a property list by asset name and turns a failure into a short phrase. The two-argument
 * read() prints the phrase that the three-argument one hands back, so both fail on the same input.
 */
#include "util/DataFile.h"

#include <cstdio>

#include "engine/io/FileUtils.h"
#include "engine/io/PlistReader.h"

bool DataFile::read(const std::string& file, engine::Value& out) {
    std::string problem;
    if (read(file, out, problem)) return true;
    std::fprintf(stderr, "%s: %s\n", file.c_str(), problem.c_str());
    return false;
}

bool DataFile::read(const std::string& file, engine::Value& out, std::string& problem) {
    // Done before the lookup, so the early return for a missing file cannot leave an older value
    // in `out`.
    out = engine::Value();
    const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) {
        problem = "missing";
        return false;
    }
    std::string error;
    if (engine::PlistReader::readFile(path, out, &error) != engine::PlistReader::Status::Ok) {
        // The reader's error starts with the path it read; the asset name says it shorter.
        if (error.rfind(path + ": ", 0) == 0) error.erase(0, path.size() + 2);
        // The fallback keeps `problem` from being empty on failure, even when the error held
        // nothing but the path prefix.
        problem = error.empty() ? "unreadable" : error;
        return false;
    }
    return true;
}

const char* DataFile::typeName(const engine::Value& value) {
    switch (value.getType()) {
        case engine::Value::Type::Null:
            return "nothing";
        case engine::Value::Type::Boolean:
            return "a boolean";
        case engine::Value::Type::Integer:
        case engine::Value::Type::Double:
            return "a number";
        case engine::Value::Type::String:
            return "a string";
        case engine::Value::Type::Vector:
            return "an array";
        case engine::Value::Type::Map:
            return "a dictionary";
    }
    return "nothing";
}
