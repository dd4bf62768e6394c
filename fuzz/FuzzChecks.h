#pragma once
// What each fuzz target does with one input, shared by the libFuzzer
// binaries and by the regression test that replays the saved inputs under
// the ordinary compiler. Each check returns an empty text when the input was
// handled well (accepted or refused cleanly) and says what went wrong when
// a property broke; memory errors are the sanitizers' to catch.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace voxelle::fuzz {

using Input = std::span<const std::uint8_t>;

inline std::string_view Text(Input bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

// MS-NRBF: the graph reader, its JSON dump and writer, and the game's four
// record kinds. What reads must write, and what is written must read back
// to the same bytes.
std::string CheckNrbf(Input bytes);
// World packages: the zip reader and every manifest and size check. A
// package that reads must rebuild and read back to the same levels.
std::string CheckPackage(Input bytes);
// Level files: JSON parsing, piece checks and the assembled template.
std::string CheckLevelFile(Input bytes);
// The preferences file: a file that reads must write a file that reads
// back to the same text.
std::string CheckPrefs(Input bytes);
// The game's settings file: never a throw, a refused file gives the defaults.
std::string CheckSettings(Input bytes);
// The server listing: which addresses answer and which files the device
// holds. The listing stays within its bounds and offers only probed names.
std::string CheckListing(Input bytes);

}  // namespace voxelle::fuzz
