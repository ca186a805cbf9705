// A checkpoint the hero takes by touching it; the hero saves the respawn place itself.
#pragma once

class ICheckpoint {
public:
    virtual ~ICheckpoint() = default;
    /// The hero touched it: show and sound that it is taken (once; later touches are quiet).
    virtual void Reached() = 0;
};
