#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/share/PngFileWriter.h"
#include "engine/view/Image.h"

namespace voxelle {

class SceneObject;
class Texture2D;
class UiImage;

// Takes a square screenshot of the top of the screen, shows it in the
// preview images, saves it as a PNG and hands it to the share sheet.
class SnapshotShare : public Behaviour {
  VOXELLE_COMPONENT(SnapshotShare)

  static constexpr const char* FILE_NAME = "ScreenShot.png";

  std::shared_ptr<Texture2D> screenshot;  // made when a capture is first shown
  int width = 0, height = 0;  // the screen, read when the object is created and at each capture
  std::vector<UiImage*> images;
  SceneObject* captureMain = nullptr;
  SceneObject* captureInGame = nullptr;  // its first child is the panel's card

  // The persistent data folder followed by "/ScreenShot.png".
  static std::string FilePath();
  // The whole texture as a picture for an image widget (pivot bottom-left;
  // interface images are sized by their rectangle, so the density is unused).
  static std::shared_ptr<Texture2D> LoadSprite(float PixelsPerUnit, std::shared_ptr<Texture2D> texture);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Snapshot();
  void CaptureInGame();
  void ShowCapture(bool isInGame);
  void BackShareInGame();
  void Share();
  // Waits until the last picture is on disk (it is encoded in the background).
  void FinishSaving();

  bool isCaptured() const { return _isCaptured; }
  int capturesTaken() const { return _capturesTaken; }

 private:
  Sequence CaptureScreen();
  Sequence _DelayShowCaptureInGame();
  Sequence _ShowCapture(bool isInGame);
  void _OnFlow(const std::vector<std::string>&) { Snapshot(); }
  // The square read from the screen: as wide as the narrower side, from the top.
  int _Side() const { return width < height ? width : height; }

  bool _isCaptured = false;
  bool _pixelsRead = false;
  int _capturesTaken = 0;
  Image _pixels;
  // A clone starts with its own liveness token.
  struct Alive {
    std::shared_ptr<int> token = std::make_shared<int>(0);
    Alive() = default;
    Alive(const Alive&) {}
    Alive& operator=(const Alive&) { return *this; }
  };
  // A clone gets a writer of its own.
  struct Writer {
    std::unique_ptr<PngFileWriter> png = std::make_unique<PngFileWriter>();
    Writer() = default;
    Writer(const Writer&) : Writer() {}
    Writer& operator=(const Writer&) { return *this; }
  };
  Alive _alive;
  Writer _writer;
};

}  // namespace voxelle
