#include "engine/web/WebOptions.h"

#include <cstdlib>

namespace voxelle {

WebOptions WebOptions::FromEnvironment() {
  WebOptions o;
  if (const char* file = std::getenv("VOXELLE_CA_FILE"); file && *file) o.caFile = file;
  return o;
}

}  // namespace voxelle
