// Resource lookup below the root folder and the second root, the text cache and XML parsing.
#include "engine/Resources.h"

#include <algorithm>
#include <fstream>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "engine/Log.h"

namespace engine::Resources {
namespace {

namespace fs = std::filesystem;

// Finds resource files under a main root and then a second one, reads them as text and parses XML.
// LoadXml goes through LoadText, which answers from the cache or has FindFile locate the file and
// ReadFile fetch it, and then passes the text to ParseXml. The roots and cached texts are one
// process-wide state with no lock. Cache keys are resource names rather than file paths, so
// changing a root has to empty the cache.
struct State {
    fs::path root = "assets/resources";
#ifdef DARTFALL_GENERATED_RESOURCES
    fs::path secondRoot = DARTFALL_GENERATED_RESOURCES;
#else
    fs::path secondRoot;
#endif
    std::unordered_map<std::string, std::string> texts;
};

State& Current() {
    static State state;
    return state;
}

// Only plain names separated by '/': nothing absolute, no "." or "..", no backslash or drive
// colon, no control characters. Checked on the text, so no file outside the root is ever touched.
bool StaysInsideRoot(std::string_view path) {
    if (path.empty()) return false;
    for (char c : path)
        if (c == '\\' || c == ':' || static_cast<unsigned char>(c) < ' ') return false;
    while (true) {
        const std::size_t end = path.find('/');
        const std::string_view part = path.substr(0, end);
        // Empty parts cover doubled, leading and trailing slashes: "ui/" yields "ui" and then an
        // empty part, and is refused.
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string_view::npos) return true;
        path.remove_prefix(end + 1);
    }
}

bool IsFile(const fs::path& file) {
    // The overload with an error code reports a missing or unreachable file as false instead of
    // throwing.
    std::error_code error;
    return fs::is_regular_file(file, error);
}

std::optional<std::string> ReadFile(const fs::path& file) {
    std::error_code error;
    const auto size = fs::file_size(file, error);
    std::ifstream in(file, std::ios::binary);
    // This has to come before the buffer is made, because size is meaningless when file_size
    // failed.
    if (error || !in) return std::nullopt;
    std::string text(size, '\0');
    // A file that shrank after it was measured gives a short read and counts as a failure.
    if (!in.read(text.data(), static_cast<std::streamsize>(size))) return std::nullopt;
    // Editors on some systems start UTF-8 files with a byte order mark; it is not part of the text.
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}

struct TextCollector : pugi::xml_tree_walker {
    std::string text;
    bool for_each(pugi::xml_node& node) override {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) text += node.value();
        // Returning true keeps the walk going, so the text of nested elements is joined in
        // document order.
        return true;
    }
};

}  // namespace

void SetRoot(fs::path root) {
    Current().root = std::move(root);
    ClearCache();
}

const fs::path& Root() { return Current().root; }

void SetSecondRoot(fs::path root) {
    Current().secondRoot = std::move(root);
    ClearCache();
}

const fs::path& SecondRoot() { return Current().secondRoot; }

std::optional<fs::path> FindFile(std::string_view path, std::initializer_list<std::string_view> extensions) {
    if (!StaysInsideRoot(path)) {
        Log::Error("Resources: refused the path '" + std::string(path) +
                   "': a resource path is a relative name inside the resources folder");
        return std::nullopt;
    }
    for (const fs::path* root : {&Current().root, &Current().secondRoot}) {
        // An empty root would make the name relative to the working directory.
        if (root->empty()) continue;
        const fs::path base = *root / std::string(path);
        for (std::string_view extension : extensions) {
            fs::path candidate = base;
            // The extension is appended, not swapped: "menu.v2" becomes "menu.v2.xml". The bare
            // name is tried after the extensions, and all of this before the next root, so a file
            // in the main root hides its namesake in the second.
            candidate += extension;
            if (IsFile(candidate)) return candidate;
        }
        if (IsFile(base)) return base;
    }
    return std::nullopt;
}

std::optional<std::string> LoadText(std::string_view path) {
    auto& texts = Current().texts;
    // Only successful reads are cached, so a file that was missing can still be found by a later
    // call.
    if (auto cached = texts.find(std::string(path)); cached != texts.end()) return cached->second;
    const std::optional<fs::path> file = FindFile(path, {".xml", ".txt", ".json"});
    if (!file) return std::nullopt;
    std::optional<std::string> text = ReadFile(*file);
    if (!text) {
        Log::Error("Resources: could not read '" + file->string() + "' for the resource '" + std::string(path) + "'");
        return std::nullopt;
    }
    return texts.emplace(std::string(path), std::move(*text)).first->second;
}

void ClearCache() { Current().texts.clear(); }

std::optional<pugi::xml_document> ParseXml(std::string_view text, std::string_view resourcePath) {
    // The default already decodes entities and keeps CDATA; whitespace-only text between child
    // elements is kept too, so "<b>a</b> <i>b</i>" reads "a b".
    constexpr unsigned options = pugi::parse_default | pugi::parse_ws_pcdata;
    std::optional<pugi::xml_document> document(std::in_place);
    const pugi::xml_parse_result result = document->load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
    if (result) return document;
    const auto offset = static_cast<std::size_t>(result.offset);
    const auto line = 1 + std::count(text.begin(), text.begin() + std::min(offset, text.size()), '\n');
    Log::Error("Resources: '" + std::string(resourcePath) + "' is not valid XML: " + result.description() +
               " at line " + std::to_string(line) + " (byte " + std::to_string(offset) + ")");
    return std::nullopt;
}

std::optional<pugi::xml_document> LoadXml(std::string_view path) {
    const std::optional<std::string> text = LoadText(path);
    if (!text) return std::nullopt;
    return ParseXml(*text, path);
}

std::string XmlText(const pugi::xml_node& node) {
    TextCollector collector;
    // traverse is not const, so it is called on a copy of the node, which is only a handle to the
    // same tree. It visits the descendants and not the node itself.
    pugi::xml_node(node).traverse(collector);
    return std::move(collector.text);
}

}  // namespace engine::Resources
