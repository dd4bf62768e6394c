#include "game/services/SnapshotShare.h"

#include <algorithm>

#include "engine/core/Api.h"
#include "engine/core/Log.h"
#include "engine/share/MainThreadDispatcher.h"
#include "engine/share/PngEncoder.h"
#include "engine/share/ShareSheet.h"
#include "engine/view/ScreenCapture.h"
#include "engine/view/Texture2D.h"
#include "engine/widgets/UiImage.h"
#include "game/core/GameManager.h"
#include "game/services/Analytic.h"
#include "game/services/SoundManager.h"
#include "game/ui/AnimationScript.h"

namespace voxelle {

namespace {
using Flow = GameManager::EventDelegate::Handler;
}

std::string SnapshotShare::FilePath() { return Runtime::Current().files().DataPathWithSlash() + FILE_NAME; }

namespace {

Image RgbOf(const Texture2D& picture) {
  Image rgb;
  rgb.width = picture.width();
  rgb.height = picture.height();
  const auto& rgba = picture.pixels();
  rgb.rgb.resize(rgba.size() / 4 * 3);
  for (std::size_t i = 0, o = 0; i + 3 < rgba.size(); i += 4, o += 3) {
    rgb.rgb[o] = rgba[i];
    rgb.rgb[o + 1] = rgba[i + 1];
    rgb.rgb[o + 2] = rgba[i + 2];
  }
  return rgb;
}

}  // namespace

std::shared_ptr<Texture2D> SnapshotShare::LoadSprite(float /*PixelsPerUnit*/, std::shared_ptr<Texture2D> texture) {
  return texture;
}

void SnapshotShare::Awake() {
  width = Runtime::Current().screen().width;
  height = Runtime::Current().screen().height;
}

void SnapshotShare::Start() {
  GameManager::loseGameDelegate += Flow::Bind(this, &SnapshotShare::_OnFlow);
  GameManager::winGameDelegate += Flow::Bind(this, &SnapshotShare::_OnFlow);
}

void SnapshotShare::OnDestroy() {
  GameManager::loseGameDelegate -= Flow::Bind(this, &SnapshotShare::_OnFlow);
  GameManager::winGameDelegate -= Flow::Bind(this, &SnapshotShare::_OnFlow);
  _alive.token.reset();  // a capture step still queued finds the object gone
  FinishSaving();
}

void SnapshotShare::FinishSaving() {
  std::string error;
  if (!_writer.png->Wait(&error)) Log::Warning("[SnapshotShare] cannot save the screenshot: " + error);
}

void SnapshotShare::Snapshot() {
  if (_isCaptured) return;
  _pixelsRead = false;
  std::weak_ptr<int> alive = _alive.token;
  auto step = [this, alive] {
    if (alive.lock()) StartCoroutine(CaptureScreen());
  };
  // Posted, the step runs next frame, and the win flow around it goes on.
  if (MainThreadDispatcher* dispatcher = Services().dispatcher)
    dispatcher->Post(step);
  else
    step();
  _isCaptured = true;
}

Sequence SnapshotShare::CaptureScreen() {
  co_await EndOfFrame{};
  ScreenCapture* capture = Services().screenCapture;
  if (capture == nullptr) {
    Log::Warning("[SnapshotShare] no screen capture on this platform");
    co_return;
  }
  std::weak_ptr<int> alive = _alive.token;
  // The screen as it is now: a window resized since the start reads the
  // square it has, not one that no longer fits (whose clipped pixels were
  // never shown).
  width = Runtime::Current().screen().width;
  height = Runtime::Current().screen().height;
  // Only the top square of the screen is read; positions count from the bottom edge.
  const int side = _Side();
  const ScreenCapture::Area top{0, height - side, side, side};
  capture->RequestCapture(top, [this, alive](Image square) {
    if (!alive.lock()) return;
    _pixels = std::move(square);
    _pixelsRead = true;
    ++_capturesTaken;
  });
}

void SnapshotShare::CaptureInGame() {
  if (_isCaptured) return;
  Snapshot();
  StartCoroutine(_DelayShowCaptureInGame());
}

Sequence SnapshotShare::_DelayShowCaptureInGame() {
  co_await WaitSeconds{0.15};
  StartCoroutine(_ShowCapture(true));
  if (captureInGame == nullptr) co_return;
  captureInGame->SetActive(true);
  if (captureInGame->children().empty()) co_return;
  SceneObject* card = captureInGame->children().front().get();
  const Vec3 half = card->transform().localScale() * 0.5f;
  StartCoroutine(AnimationScript::Scale(card, half, 0.2f, NoneDelegate{}));
}

void SnapshotShare::ShowCapture(bool isInGame) { StartCoroutine(_ShowCapture(isInGame)); }

Sequence SnapshotShare::_ShowCapture(bool isInGame) {
  // A capture still being read would show and save the previous picture.
  for (int frames = 0; _isCaptured && !_pixelsRead && frames < 10; ++frames) co_await NextFrame{};
  // Made when first shown: a screen-sized square that a session without a
  // win or a loss never needs; made again when the window's size changed it.
  const int side = std::max(_Side(), 1);
  if (screenshot == nullptr || screenshot->width() != side || screenshot->height() != side)
    screenshot = std::make_shared<Texture2D>(side, side, Rgba::Black());
  if (SoundManager::instance) SoundManager::instance->PlayCapture();
  const bool fresh = _pixelsRead && _pixels.width == screenshot->width() && _pixels.height == screenshot->height();
  if (fresh) screenshot->SetPixelsRgb(_pixels.rgb);
  for (UiImage* image : images)
    if (image) image->sprite = LoadSprite(1, screenshot);
  if (!isInGame && captureMain) StartCoroutine(AnimationScript::ScaleInOut(captureMain, Vec3(0.9f, 0.9f, 0.9f)));
  // The file holds what the picture shows: the pixels just read are those
  // already (a frame of the victory panel spent converting them back was a
  // hitch), handed over rather than copied; otherwise the picture's own.
  Image png = fresh ? std::move(_pixels) : RgbOf(*screenshot);
  _pixels = Image{};
  std::string error;
  Runtime::Current().files().EnsureDataDir(&error);
  FinishSaving();
  // Encoding a screen-sized PNG takes tens of milliseconds: off the main thread.
  _writer.png->Start(FilePath(), std::move(png));
  _isCaptured = false;
  if (Analytic::instance) Analytic::instance->CaptureScreenLog(isInGame);
}

void SnapshotShare::BackShareInGame() {
  if (SoundManager::instance) SoundManager::instance->PlayButtonClick();
  if (captureInGame && !captureInGame->children().empty()) {
    SceneObject* panel = captureInGame;
    NoneDelegate done;
    done += [panel] { panel->SetActive(false); };
    StartCoroutine(AnimationScript::Scale(captureInGame->children().front().get(), Vec3(0, 0, 0), 0.1f, done));
  } else if (captureInGame) {
    captureInGame->SetActive(false);
  }
  _isCaptured = false;
}

void SnapshotShare::Share() {
  FinishSaving();
  std::error_code ec;
  if (!std::filesystem::exists(FilePath(), ec)) return;
  ShareRequest request;
  request.filePath = FilePath();
  request.mimeType = "image/png";
  request.chooser = true;
  if (ShareSheet* sheet = Services().shareSheet) {
    std::string error;
    if (!sheet->Share(request, &error)) Log::Warning("[SnapshotShare] share: " + error);
  }
  if (captureInGame) captureInGame->SetActive(false);
}

}  // namespace voxelle
