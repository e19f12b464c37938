// A separate process for the key-value store tests: writes, checks or keeps rewriting a store
// in the folder given, so the tests see what a fresh process reads and what a killed one
// leaves behind.
//   store_helper write DIR    set one value of every type and flush
//   store_helper check DIR    exit 0 when the values of "write" are all there
//   store_helper loop DIR     rewrite a full set of values, one generation per flush, forever
//   store_helper fsize DIR    flush a large value with the file size limited; exit 0 when the
//                             write reported failure
//   store_helper burst DIR    flush generations 1 to 200 one after another and return from
//                             main at once, without waiting for the writes
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "StoreValues.h"
#include "engine/io/UserDefault.h"

using engine::UserDefault;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: store_helper write|check|loop|fsize|burst DIR\n");
        return 2;
    }
    const std::string mode = argv[1];
    UserDefault::setDataPath(argv[2]);
    UserDefault* store = UserDefault::getInstance();
    if (mode == "write") {
        storevalues::writeAll(*store);
        return store->flush() ? 0 : 1;
    }
    if (mode == "check") {
        std::string problem = storevalues::checkAll(*store);
        if (!problem.empty()) std::fprintf(stderr, "store_helper: %s\n", problem.c_str());
        return problem.empty() ? 0 : 1;
    }
    if (mode == "loop") {
        for (int generation = store->getIntegerForKey(storevalues::kGenerationKey) + 1;;
             ++generation) {
            storevalues::writeGeneration(*store, generation);
            if (!store->flush()) return 1;
        }
    }
    if (mode == "fsize") {
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = {64, 64};
        setrlimit(RLIMIT_FSIZE, &limit);
        store->setStringForKey("big", std::string(4096, 'x'));
        store->flush();
        return store->waitForWrites() ? 1 : 0;
    }
    if (mode == "burst") {
        for (int generation = 1; generation <= 200; ++generation) {
            storevalues::writeGeneration(*store, generation);
            if (!store->flush()) return 1;
        }
        return 0;
    }
    return 2;
}
