// A drop table on an object: enemies, bosses and treasure roll it when they die or break.
#pragma once

class IDropTable {
public:
    virtual ~IDropTable() = default;
    /// Rolls the table once and creates what it draws at the object.
    virtual void SpawnItem() = 0;
};
