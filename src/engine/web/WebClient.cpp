#include "engine/web/WebClient.h"

namespace voxelle {

namespace {
WebClient* g_client = nullptr;
}

WebClient* WebClient::Current() { return g_client; }
void WebClient::SetCurrent(WebClient* client) { g_client = client; }

}  // namespace voxelle
