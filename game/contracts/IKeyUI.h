// The HUD's key indicator, as the flow tells it about the key.
#pragma once

class IKeyUI {
public:
    virtual ~IKeyUI() = default;
    /// The hero picked up the key.
    virtual void Get() = 0;
    /// The key opened its gate.
    virtual void Used() = 0;
};
