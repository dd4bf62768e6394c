#pragma once
// Assembly and type names as a .NET build of the game records them.
#include <string>
#include <string_view>

namespace voxelle {

// The library of the game's own record classes, as a Unity-style build names it.
inline constexpr std::string_view kGameLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kCoreLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

namespace dotnet {

// "System.String, mscorlib, ..." : a type argument inside a generic type name.
std::string CoreArgument(std::string_view type);
std::string GameArgument(std::string_view type);

std::string ListOf(std::string_view argument);
std::string DictionaryOf(std::string_view key, std::string_view value);
std::string KeyValuePairOf(std::string_view key, std::string_view value);
std::string EqualityComparerOf(std::string_view argument);

inline constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";
inline constexpr std::string_view kDictionaryPrefix = "System.Collections.Generic.Dictionary`2[[";
inline constexpr std::string_view kBoxedInt32 = "System.Int32";

}  // namespace dotnet
}  // namespace voxelle
