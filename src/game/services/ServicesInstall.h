#pragma once
#include "engine/math/Vec3.h"
#include "game/services/ServiceSettings.h"

namespace voxelle {

class Scene;
class SceneObject;
class RewardedAds;
class FallbackAds;
class Weather;

// Puts the service behaviours of this subsystem into the game scene. The
// platform services they talk to (advert networks, analytics, audio) are
// made by the application and put in the runtime's table of services first.
struct ServicesInstall {
  struct Installed {
    RewardedAds* rewardedAds = nullptr;
    FallbackAds* fallbackAds = nullptr;
    Weather* weather = nullptr;
  };
  // Adverts (on a "Ads" object) and the weather (rain and snow over `weatherAt`).
  static Installed Install(Scene& scene, const ServiceSettings& settings, Vec3 weatherAt = {5, 10, 5});
  // A weather object with a rain and a snow child, both off.
  static Weather* InstallWeather(Scene& scene, Vec3 position);
};

}  // namespace voxelle
