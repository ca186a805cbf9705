// Marks what can win a level when the hero reaches it (the finish flag, finish triggers).
#pragma once

class ILevelGoal {
public:
    virtual ~ILevelGoal() = default;
};
