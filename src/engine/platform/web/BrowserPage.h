#pragma once
#include <functional>
#include <string>

namespace voxelle {

// The game's side of the web page (page/voxelle-page.js holds the other):
// the frame loop on the browser's animation frames, the page being hidden
// or shown, and the copy of the data directory to the browser's lasting
// storage after every save.
class BrowserPage {
 public:
  // Runs `frame` once per animation frame from now on, and returns at once:
  // what `frame` uses must outlive the caller (main returns, the page goes
  // on). Nothing may unwind the caller's stack to get there, since with
  // WebAssembly's own exceptions that runs every destructor on it.
  static void RunFrames(std::function<void()> frame);

  // Called with true when the page is hidden (another tab, a locked phone,
  // the page left) and false when it shows again. The call comes straight
  // from the page's event, outside any frame, so what it saves is written
  // before the page can go.
  static void OnVisibility(std::function<void(bool hidden)> listener);

  // Runs `then` once, before the second frame, after the first has gone to
  // the screen: the place for what the first picture does not need.
  static void AfterFirstFrame(std::function<void()> then);
  // True when the page's only pointer is a finger (a phone or a tablet).
  static bool FingerOnly();
  // Asks the page for the files the build left out of the first download
  // (the music), checked against the build's list, written into `folder`;
  // `arrived` is called after each one lands.
  static void FetchLateFiles(const std::string& folder, std::function<void()> arrived);

  // From now on every atomic write in the data directory is followed by a
  // copy of the directory to the browser's storage.
  static void KeepWritesDurable();
  // Asks the page to copy the data directory to lasting storage now.
  static void FlushFiles();
};

}  // namespace voxelle
