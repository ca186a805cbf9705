// Keys written twice in one JSON object: the parser keeps the last silently, so a designer's
// edit that lands on the wrong copy would vanish without a word.
#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Logs a warning naming `file`, the key and where it sits ("layers/2/objects/0") for every
/// key that appears twice in the same object of `text`. Broken JSON is left to the parser.
void WarnDuplicateKeys(std::string_view text, std::string_view file);

}  // namespace engine
