#pragma once

namespace voxelle {

// What a rewarded video pays.
enum class RewardType { SaveMe = 0, BuyCoin = 1 };

}  // namespace voxelle
