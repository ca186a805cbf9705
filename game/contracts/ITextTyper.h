// A typewriter on a text: types a message letter by letter.
#pragma once

#include <string>

class ITextTyper {
public:
    virtual ~ITextTyper() = default;
    /// Stops what it is typing, clears the text and types `message`.
    virtual void Reset(const std::string& message) = 0;
};
