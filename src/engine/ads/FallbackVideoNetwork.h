#pragma once
#include <functional>
#include <string>

namespace voxelle {

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

// The fallback video network: initialised with a game identifier, it keeps
// videos ready for its default placement and shows a named placement.
class FallbackVideoNetwork {
 public:
  using ResultCallback = std::function<void(ShowResult)>;
  virtual ~FallbackVideoNetwork() = default;

  virtual void Initialize(const std::string& gameId) = 0;
  virtual bool IsInitialized() const = 0;
  virtual bool IsSupported() const = 0;
  virtual bool TestMode() const = 0;
  // A video of the default placement is ready.
  virtual bool IsReady() const = 0;
  virtual void Show(const std::string& placementId, ResultCallback resultCallback) = 0;
};

}  // namespace voxelle
