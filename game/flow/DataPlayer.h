// The player's record, saved as the block "DataPlayer": a coin balance, kept for the shop a later
// version may bring. Coins picked up on the slide only score points and never reach it.
#pragma once

#include "framework/persistence/HData.h"
#include "framework/persistence/HDataBlock.h"

#include "core/TypeName.h"
#include "serialize/KeyedArchive.h"

#include <optional>

namespace Rillway {

class DataPlayer : public Halcor::HDataBlock {
    RW_TYPE_NAME("Rillway.DataPlayer");

public:
    // Valid once Init has run.
    int Coin() const { return _coin->Data(); }
    void SetCoin(int coin) { _coin->SetData(coin); }
    Halcor::HData<int>& CoinData() { return *_coin; }

    // A missing balance is made 0; a stored one keeps its value.
    void Init() override;

    template <class Archive>
    void serialize(Archive& archive) {
        archive(platform::Field("_coin", _coin));
    }

private:
    std::optional<Halcor::HData<int>> _coin;
};

}  // namespace Rillway
