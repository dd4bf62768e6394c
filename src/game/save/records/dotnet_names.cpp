/*
 * Puts together the full .NET names of generic types, with each argument qualified by its library.
 */
#include "game/save/records/dotnet_names.h"

namespace voxelle::dotnet {

std::string CoreArgument(std::string_view type) { return std::string(type) + ", " + std::string(kCoreLibrary); }
std::string GameArgument(std::string_view type) { return std::string(type) + ", " + std::string(kGameLibrary); }

// The prefix constants already end in "[[", so only the closing "]]" is added; arguments must come
// in qualified, from CoreArgument or GameArgument, as nothing here adds a library.
std::string ListOf(std::string_view argument) { return std::string(kListPrefix) + std::string(argument) + "]]"; }

std::string DictionaryOf(std::string_view key, std::string_view value) {
  return std::string(kDictionaryPrefix) + std::string(key) + "],[" + std::string(value) + "]]";
}

std::string KeyValuePairOf(std::string_view key, std::string_view value) {
  return "System.Collections.Generic.KeyValuePair`2[[" + std::string(key) + "],[" + std::string(value) + "]]";
}

std::string EqualityComparerOf(std::string_view argument) {
  return "System.Collections.Generic.GenericEqualityComparer`1[[" + std::string(argument) + "]]";
}

}  // namespace voxelle::dotnet
