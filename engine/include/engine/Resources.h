// Game resources by path below the root folder (and a second one the build fills): finding
// files, cached texts and XML documents.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace engine::Resources {

/// Sets the folder that resource paths are relative to, and clears the cache.
void SetRoot(std::filesystem::path root);
/// The resources folder; "assets/resources" below the working folder until set.
const std::filesystem::path& Root();
/// Sets a second folder, searched after the root: the resources the build renders (sounds,
/// music) live there, outside the source tree. By default the building tree's own; empty for none.
void SetSecondRoot(std::filesystem::path root);
const std::filesystem::path& SecondRoot();

/// The file of a resource path such as "Level Map/Level 3": the path plus the first extension
/// that exists, else the path itself, below the root and then below the second root; none when
/// missing. A path that would leave the root
/// (absolute, "..", backslashes) is refused with an error naming it.
std::optional<std::filesystem::path> FindFile(std::string_view path,
                                              std::initializer_list<std::string_view> extensions);

/// The text of a resource (.xml, .txt or .json, else the exact name), read once then cached;
/// none when missing or refused.
std::optional<std::string> LoadText(std::string_view path);
/// Forgets every cached text, so the next load reads the file again.
void ClearCache();

/// Parses UTF-8 XML with entities decoded and whitespace kept as written; on failure logs an
/// error naming the resource and where the fault is, and yields none.
std::optional<pugi::xml_document> ParseXml(std::string_view text, std::string_view resourcePath);
/// Loads a text resource and parses it as XML; none when missing or broken.
std::optional<pugi::xml_document> LoadXml(std::string_view path);
/// The text and CDATA of a node and all its descendants in document order, exactly as written.
std::string XmlText(const pugi::xml_node& node);

}  // namespace engine::Resources
