// HDataBlock: the base of every saved block. A block is a plain object with a constructor without
// arguments, one file per block, and an Init that repairs it after it was loaded or created.
#pragma once

namespace Halcor {

class HDataBlock {
public:
    virtual ~HDataBlock() = default;

    // Gives every field that is still empty its default and leaves every other field alone, so that a
    // loaded block keeps its stored values and a block stored before a field existed gains it. Runs
    // exactly once each time an owner's slot is filled.
    virtual void Init() = 0;
};

}  // namespace Halcor
