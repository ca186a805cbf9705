// The upgradeable items; each value's name is the preference key of its level and power.
#pragma once

#include <string_view>

enum class UPGRADE_ITEM_TYPE { sword = 0, dart = 1, dartHoler = 2, shield = 3, doggeRecharge = 4 };

/// The value's name, e.g. "dartHoler".
constexpr std::string_view UpgradeItemName(UPGRADE_ITEM_TYPE type) {
    switch (type) {
        case UPGRADE_ITEM_TYPE::sword: return "sword";
        case UPGRADE_ITEM_TYPE::dart: return "dart";
        case UPGRADE_ITEM_TYPE::dartHoler: return "dartHoler";
        case UPGRADE_ITEM_TYPE::shield: return "shield";
        case UPGRADE_ITEM_TYPE::doggeRecharge: return "doggeRecharge";
    }
    return "";
}
