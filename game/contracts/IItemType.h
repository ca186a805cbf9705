// A pick-up (coin, darts, heart, ...) the hero takes while it overlaps it.
#pragma once

class IItemType {
public:
    virtual ~IItemType() = default;
    /// Called every physics step while the hero's trigger overlaps the item.
    virtual void Collect() = 0;
};
