#pragma once
// The bucket counts a .NET Dictionary grows through, so a written HashSize matches what a
// .NET build would write for the same history of insertions.
#include <cstdint>

namespace voxelle::dotnet {

// The smallest size .NET picks that is at least `min` (its prime table, then odd primes).
std::int32_t GetPrime(std::int32_t min);
// The size after a full dictionary of `old_size` entries grows: GetPrime(2 * old_size).
std::int32_t ExpandPrime(std::int32_t old_size);

}  // namespace voxelle::dotnet
