// Things that crush an enemy outright when they hit it (a block dropped or bumped onto it),
// whatever damage the hit carries.
#pragma once

class ICrushesEnemies {
public:
    virtual ~ICrushesEnemies() = default;
};
