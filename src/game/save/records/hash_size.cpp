/*
 * Reproduces the sequence of .NET bucket counts: a fixed table for small sizes, then a search
 * through odd numbers.
 */
#include "game/save/records/hash_size.h"

namespace voxelle::dotnet {

namespace {
constexpr std::int32_t kPrimes[] = {
    3,       7,       11,      17,      23,      29,      37,      47,      59,      71,      89,      107,
    131,     163,     197,     239,     293,     353,     431,     521,     631,     761,     919,     1103,
    1327,    1597,    1931,    2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
    12143,   14591,   17519,   21023,   25229,   30293,   36353,   43627,   52361,   62851,   75431,   90523,
    108631,  130363,  156437,  187751,  225307,  270371,  324449,  389357,  467237,  560689,  672827,  807403,
    968897,  1162687, 1395263, 1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};
constexpr std::int32_t kHashPrime = 101;
constexpr std::int32_t kMaxPrimeArrayLength = 0x7FEFFFFD;

bool IsPrime(std::int32_t candidate) {
  if ((candidate & 1) == 0) return candidate == 2;
  // A 64-bit divisor keeps the square from overflowing: for candidates near the 32-bit limit it
  // reaches 46341, whose square no longer fits 32 bits.
  for (std::int64_t divisor = 3; divisor * divisor <= candidate; divisor += 2) {
    if (candidate % divisor == 0) return false;
  }
  return true;
}
}  // namespace

// Takes the first table entry not below min, so 8 gives 11 and 0 gives 3. Above the table it tries
// odd numbers only, passing over primes that are one more than a multiple of 101.
std::int32_t GetPrime(std::int32_t min) {
  for (std::int32_t p : kPrimes) {
    if (p >= min) return p;
  }
  for (std::int32_t i = min | 1; i < 0x7FFFFFFF; i += 2) {
    if (IsPrime(i) && (i - 1) % kHashPrime != 0) return i;
  }
  return min;
}

std::int32_t ExpandPrime(std::int32_t old_size) {
  const std::int64_t new_size = 2 * std::int64_t{old_size};
  // Doubling in 64 bits cannot overflow. A size of 3 becomes 6 and then 7, while 1,200,000,000
  // would double past the limit and gets the limit itself.
  if (new_size > kMaxPrimeArrayLength && kMaxPrimeArrayLength > old_size) return kMaxPrimeArrayLength;
  return GetPrime(static_cast<std::int32_t>(new_size));
}

}  // namespace voxelle::dotnet
