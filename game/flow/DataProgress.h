// The game's own progress block, saved as "DataProgress". It holds nothing yet: the songs' best scores
// and stars live in the song template's progress block. It is written with the others all the same,
// so that a later version finds the file in place.
#pragma once

#include "framework/persistence/HDataBlock.h"

#include "core/TypeName.h"

namespace Rillway {

class DataProgress : public Halcor::HDataBlock {
    RW_TYPE_NAME("Rillway.DataProgress");

public:
    void Init() override {}

    template <class Archive>
    void serialize(Archive&) {}
};

}  // namespace Rillway
