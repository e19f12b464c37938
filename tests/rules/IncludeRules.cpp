// [SECTION] Reading the includes  [SECTION] Layering  [SECTION] Cycles
#include "IncludeRules.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace includerules {

// [SECTION] Reading the includes

namespace {

struct Include {
    std::string file;    // the including file, from the root
    int line = 0;        // 1-based
    std::string target;  // as written between the quotes or brackets
    bool angled = false;
    std::string resolved;  // the file of the tree it names, from the root; empty if none
};

bool isSource(const fs::path& path) {
    const std::string ext = path.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc" || ext == ".inl";
}

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

/// The source files below `root`/`folder`, as paths from the root with '/' separators, sorted.
std::vector<std::string> sourcesBelow(const fs::path& root, const std::string& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    const fs::path top = root / folder;
    if (!fs::is_directory(top, ec)) return files;
    for (auto it = fs::recursive_directory_iterator(top, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && isSource(it->path()))
            files.push_back(it->path().lexically_relative(root).generic_string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

/// The `#include` lines of `file` (a path from `root`). A line counts when `#include` opens it
/// (blanks allowed around the '#'); includes inside block comments are read too.
std::vector<Include> readIncludes(const fs::path& root, const std::string& file) {
    std::vector<Include> out;
    std::ifstream in(root / file);
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        size_t i = text.find_first_not_of(" \t");
        if (i == std::string::npos || text[i] != '#') continue;
        i = text.find_first_not_of(" \t", i + 1);
        if (i == std::string::npos || text.compare(i, 7, "include") != 0) continue;
        i = text.find_first_not_of(" \t", i + 7);
        if (i == std::string::npos || (text[i] != '"' && text[i] != '<')) continue;
        const char close = text[i] == '"' ? '"' : '>';
        const size_t end = text.find(close, i + 1);
        if (end == std::string::npos) continue;
        Include include;
        include.file = file;
        include.line = number;
        include.target = text.substr(i + 1, end - i - 1);
        include.angled = close == '>';
        out.push_back(include);
    }
    return out;
}

/// Every source file of the tree that the rules read, with its includes resolved the way the
/// build finds them: beside the including file, then from the root, then from game/.
struct Tree {
    std::vector<std::string> files;
    std::map<std::string, std::vector<Include>> includes;
};

Tree readTree(const fs::path& root) {
    Tree tree;
    for (const char* folder : {"engine", "game", "app", "tests"}) {
        for (std::string& file : sourcesBelow(root, folder)) tree.files.push_back(std::move(file));
    }
    const std::set<std::string> known(tree.files.begin(), tree.files.end());
    for (const std::string& file : tree.files) {
        std::vector<Include> includes = readIncludes(root, file);
        const fs::path here = fs::path(file).parent_path();
        for (Include& include : includes) {
            if (include.angled) continue;
            for (const fs::path& candidate : {here / include.target, fs::path(include.target),
                                              "game" / fs::path(include.target)}) {
                const std::string path = candidate.lexically_normal().generic_string();
                if (known.count(path)) {
                    include.resolved = path;
                    break;
                }
            }
        }
        tree.includes[file] = std::move(includes);
    }
    return tree;
}

std::string where(const Include& include) {
    return include.file + ":" + std::to_string(include.line);
}

std::string written(const Include& include) {
    return include.angled ? "<" + include.target + ">" : "\"" + include.target + "\"";
}

}  // namespace

// [SECTION] Layering

Layering engineBackends() {
    // SDL's audio, the property-list reader (pugixml), the program's folders, the event pump
    // and the injected input, image files, the render device, TrueType fonts, the video system
    // and the window. A new backend file is added here.
    return Layering{{
        "engine/audio/AudioEngine.cpp",
        "engine/io/PlistReader.cpp",
        "engine/io/SystemFolders.cpp",
        "engine/platform/Application.cpp",
        "engine/platform/InputInjector.cpp",
        "engine/render/ImageFile.cpp",
        "engine/render/SdlBackend.cpp",
        "engine/render/TrueTypeFont.cpp",
        "engine/render/VideoSystem.cpp",
    }};
}

namespace {

/// Which library a header belongs to: "SDL", "pugixml", or null for any other.
const char* libraryOf(const std::string& target) {
    const std::string name = fs::path(target).filename().string();
    if (startsWith(target, "SDL2/") || name == "SDL.h" ||
        (startsWith(name, "SDL_") && fs::path(name).extension() == ".h"))
        return "SDL";
    if (name == "pugixml.hpp" || name == "pugiconfig.hpp") return "pugixml";
    return nullptr;
}

bool onGameSide(const std::string& file) {
    return startsWith(file, "game/") || startsWith(file, "app/") ||
           (startsWith(file, "tests/") && !startsWith(file, "tests/engine/"));
}

}  // namespace

std::vector<Violation> checkLayering(const fs::path& root, const Layering& layering) {
    std::vector<Violation> out;
    const Tree tree = readTree(root);
    const std::set<std::string> backends(layering.backendFiles.begin(),
                                         layering.backendFiles.end());
    for (const std::string& backend : layering.backendFiles) {
        if (!std::binary_search(tree.files.begin(), tree.files.end(), backend))
            out.push_back(
                {kRuleMissingBackend,
                 backend + ": listed as an engine backend file, but there is no such file"});
    }
    for (const std::string& file : tree.files) {
        const bool engine = startsWith(file, "engine/");
        for (const Include& include : tree.includes.at(file)) {
            if (engine &&
                (startsWith(include.target, "game/") || startsWith(include.resolved, "game/"))) {
                out.push_back({kRuleEngineIncludesGame,
                               where(include) + ": includes " + written(include) +
                                   (include.resolved.empty() ? "" : " (" + include.resolved + ")") +
                                   ": the engine never includes the game"});
            }
            const char* library = libraryOf(include.target);
            if (!library) continue;
            if (engine && !backends.count(file)) {
                out.push_back({kRuleEngineNonBackendIncludesLibrary,
                               where(include) + ": includes " + written(include) + ": only the " +
                                   "engine's backend files include " + library +
                                   "; call a backend instead"});
            } else if (onGameSide(file)) {
                out.push_back({kRuleGameSideIncludesLibrary,
                               where(include) + ": includes " + written(include) + ": the game " +
                                   "and its tests reach " + library + " only through the engine"});
            }
        }
    }
    return out;
}

// [SECTION] Cycles

namespace {

/// A directed graph of names, each edge with every include that makes it, in reading order.
struct Graph {
    std::map<std::string, std::map<std::string, std::vector<Include>>> edges;
    std::set<std::string> nodes;

    void add(const std::string& from, const std::string& to, const Include& include) {
        nodes.insert(from);
        nodes.insert(to);
        if (from != to) edges[from][to].push_back(include);
    }
};

/// The groups of nodes that reach one another (strongly connected, more than one node), each
/// sorted, by Tarjan's algorithm.
std::vector<std::vector<std::string>> groupsOf(const Graph& graph) {
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    std::vector<std::vector<std::string>> groups;
    int next = 0;
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        index[v] = low[v] = next++;
        stack.push_back(v);
        onStack.insert(v);
        if (auto it = graph.edges.find(v); it != graph.edges.end()) {
            for (const auto& [w, includes] : it->second) {
                if (!index.count(w)) {
                    visit(w);
                    low[v] = std::min(low[v], low[w]);
                } else if (onStack.count(w)) {
                    low[v] = std::min(low[v], index[w]);
                }
            }
        }
        if (low[v] != index[v]) return;
        std::vector<std::string> group;
        std::string w;
        do {
            w = stack.back();
            stack.pop_back();
            onStack.erase(w);
            group.push_back(w);
        } while (w != v);
        if (group.size() > 1) {
            std::sort(group.begin(), group.end());
            groups.push_back(std::move(group));
        }
    };
    for (const std::string& node : graph.nodes) {
        if (!index.count(node)) visit(node);
    }
    std::sort(groups.begin(), groups.end());
    return groups;
}

/// A shortest cycle through the first node of `group`, as the nodes in order (the first not
/// repeated at the end).
std::vector<std::string> shortestCycle(const Graph& graph, const std::vector<std::string>& group) {
    const std::set<std::string> members(group.begin(), group.end());
    const std::string& start = group.front();
    std::map<std::string, std::string> cameFrom;
    std::deque<std::string> queue{start};
    while (!queue.empty()) {
        const std::string v = queue.front();
        queue.pop_front();
        auto it = graph.edges.find(v);
        if (it == graph.edges.end()) continue;
        for (const auto& [w, includes] : it->second) {
            if (!members.count(w)) continue;
            if (w == start) {
                std::vector<std::string> cycle{v};
                while (cycle.back() != start) cycle.push_back(cameFrom.at(cycle.back()));
                std::reverse(cycle.begin(), cycle.end());
                return cycle;
            }
            if (cameFrom.emplace(w, v).second) queue.push_back(w);
        }
    }
    return group;  // not reached: every member of a group lies on a cycle through the first
}

std::string joined(const std::vector<std::string>& names, const char* between) {
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : between) + name;
    return out;
}

/// One violation per group: its members, a shortest cycle with the first include of each of
/// its steps, then, one line per pair of members, every include from one to the other, so
/// the message shows each include that has to go (or turn round) to break the group.
void reportCycles(const Graph& graph, const char* rule, const char* what,
                  std::vector<Violation>& out) {
    for (const std::vector<std::string>& group : groupsOf(graph)) {
        const std::set<std::string> members(group.begin(), group.end());
        const std::vector<std::string> cycle = shortestCycle(graph, group);
        std::string path, because;
        for (size_t i = 0; i < cycle.size(); ++i) {
            const std::string& from = cycle[i];
            const std::string& to = cycle[(i + 1) % cycle.size()];
            const Include& include = graph.edges.at(from).at(to).front();
            path += from + " -> ";
            because +=
                (because.empty() ? "" : "; ") + where(include) + " includes " + written(include);
        }
        path += cycle.front();
        std::ostringstream message;
        message << what << " cycle: " << group.size() << " " << what << "s reach one another ("
                << joined(group, ", ") << "); one cycle: " << path << " (" << because << ")";
        message << "; the includes between them:";
        for (const std::string& from : group) {
            auto it = graph.edges.find(from);
            if (it == graph.edges.end()) continue;
            for (const auto& [to, includes] : it->second) {
                if (!members.count(to)) continue;
                message << "\n    " << from << " -> " << to << " (" << includes.size() << "):";
                for (const Include& include : includes)
                    message << " " << where(include) << " " << written(include);
            }
        }
        out.push_back({rule, message.str()});
    }
}

}  // namespace

std::vector<Violation> checkGameCycles(const fs::path& root) {
    const Tree tree = readTree(root);
    Graph folders, units;
    auto folderOf = [](const std::string& path) {
        const std::string inside = path.substr(5);  // below "game/"
        const size_t slash = inside.find('/');
        return slash == std::string::npos ? std::string("game") : inside.substr(0, slash);
    };
    auto unitOf = [](const std::string& path) {
        return fs::path(path.substr(5)).replace_extension().generic_string();
    };
    for (const std::string& file : tree.files) {
        if (!startsWith(file, "game/")) continue;
        for (const Include& include : tree.includes.at(file)) {
            if (!startsWith(include.resolved, "game/")) continue;
            folders.add(folderOf(file), folderOf(include.resolved), include);
            units.add(unitOf(file), unitOf(include.resolved), include);
        }
    }
    std::vector<Violation> out;
    reportCycles(folders, kRuleFolderCycle, "folder", out);
    reportCycles(units, kRuleUnitCycle, "unit", out);
    return out;
}

}  // namespace includerules
