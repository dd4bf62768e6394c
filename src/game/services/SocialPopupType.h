#pragma once

namespace voxelle {

enum class SocialPopupType { RateUs = 0, LikeUs = 1, FollowUs = 2, NotSetYet = 3 };

}  // namespace voxelle
