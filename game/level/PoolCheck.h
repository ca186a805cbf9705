// The content checks of effects and pooled templates: every template the code takes from the
// pool is in the "Playing" pool list, pooled effects switch themselves off and created ones
// remove themselves.
#pragma once

#include <vector>

#include "level/ContentCheck.h"

class ContentSources;

void CheckPooledTemplates(const ContentSources& content, std::vector<ContentFinding>& out);
