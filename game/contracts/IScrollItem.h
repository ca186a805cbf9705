// The level's collectible scroll, taken when the hero first touches it.
#pragma once

class IScrollItem {
public:
    virtual ~IScrollItem() = default;
    virtual void Collect() = 0;
};
