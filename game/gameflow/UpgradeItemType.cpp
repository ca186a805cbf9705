// Registers the upgrade lines so scene files name them.
#include "gameflow/UpgradeItemType.h"

#include "engine/Reflection.h"

ENGINE_ENUM(UPGRADE_ITEM_TYPE, sword, dart, dartHoler, shield, doggeRecharge);
