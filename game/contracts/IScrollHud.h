// The HUD's scroll icons, as the level's scrolls light them up.
#pragma once

class IScrollHud {
public:
    virtual ~IScrollHud() = default;
    /// Marks scroll `ID` (1..3) collected, without its animation when `noAnimation`.
    virtual void ScrollCollectAnim(int ID, bool noAnimation) = 0;
};
