// The content checks of animators: each carries the parameters its components set (by name and
// kind), the clips they time themselves by, and every clip event calls a method its object has.
#pragma once

#include <vector>

#include "level/ContentCheck.h"

class ContentSources;

void CheckAnimators(const ContentSources& content, std::vector<ContentFinding>& out);
