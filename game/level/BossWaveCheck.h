// The content checks of bosses and waves: every boss of a level is started by a wave that sends
// "Play" or by a dialog, bosses in waves are shown one by one, and every entry of a wave's
// order names one of its groups.
#pragma once

#include <vector>

#include "level/ContentCheck.h"

class ContentSources;

void CheckBossesAndWaves(const ContentSources& content, std::vector<ContentFinding>& out);
