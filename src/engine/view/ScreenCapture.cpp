#include "engine/view/ScreenCapture.h"

namespace voxelle {

namespace {
ScreenCapture* g_capture = nullptr;
}

ScreenCapture* ScreenCapture::Current() { return g_capture; }
void ScreenCapture::SetCurrent(ScreenCapture* capture) { g_capture = capture; }

}  // namespace voxelle
