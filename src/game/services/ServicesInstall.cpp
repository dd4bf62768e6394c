#include "game/services/ServicesInstall.h"

#include "engine/core/Scene.h"
#include "engine/view/ParticlePresets.h"
#include "engine/view/ParticleSystem.h"
#include "game/catalogue/LevelManager.h"
#include "game/services/FallbackAds.h"
#include "game/services/RewardedAds.h"
#include "game/services/Weather.h"

namespace voxelle {

ServicesInstall::Installed ServicesInstall::Install(Scene& scene, const ServiceSettings& settings, Vec3 weatherAt) {
  Installed out;
  SceneObject* ads = scene.CreateObject("Ads");
  out.fallbackAds = ads->AddComponent<FallbackAds>();
  out.fallbackAds->gameIdAndroid = settings.fallbackGameIdAndroid;
  out.fallbackAds->gameIdOther = settings.fallbackGameIdOther;
  out.fallbackAds->label = settings.fallbackLabel;
  out.rewardedAds = ads->AddComponent<RewardedAds>();
  out.rewardedAds->adRewardIdAndroid = settings.adRewardIdAndroid;
  out.rewardedAds->adRewardIdOther = settings.adRewardIdOther;
  out.rewardedAds->testDevice = settings.testDevice;
  out.rewardedAds->testDeviceId = settings.testDeviceId;
  out.rewardedAds->label = settings.primaryLabel;
  out.weather = InstallWeather(scene, weatherAt);
  if (LevelManager::Instance && !settings.packageServer.empty()) LevelManager::Instance->serverBase = settings.packageServer;
  return out;
}

Weather* ServicesInstall::InstallWeather(Scene& scene, Vec3 position) {
  SceneObject* root = scene.CreateObject("Weather");
  root->transform().SetPosition(position);
  SceneObject* rain = root->CreateChild("Rain");
  ParticlePresets::Rain(*rain->AddComponent<ParticleSystem>());
  rain->SetActive(false);
  SceneObject* snow = root->CreateChild("Snow");
  ParticlePresets::Snow(*snow->AddComponent<ParticleSystem>());
  snow->SetActive(false);
  return root->AddComponent<Weather>();
}

}  // namespace voxelle
