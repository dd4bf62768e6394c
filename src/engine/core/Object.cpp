#include "engine/core/Object.h"

#include <atomic>

namespace voxelle {

namespace {
std::atomic<int> g_nextInstanceId{-1};
}

Object::Object() : instanceId_(g_nextInstanceId.fetch_sub(2)), life_(std::make_shared<const int>(0)) {}

Object::Object(const Object&) : Object() {}

}  // namespace voxelle
