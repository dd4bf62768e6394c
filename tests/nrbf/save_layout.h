#pragma once
// Names that recur in the expected layouts of the save files.
#include <string>

namespace voxelle::test {

inline const std::string kGameLib = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline const std::string kCore = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
inline const std::string kStringArg = "System.String, " + kCore;
inline const std::string kObjectArg = "System.Object, " + kCore;
inline const std::string kComparer = "System.Collections.Generic.GenericEqualityComparer`1[[" + kStringArg + "]]";
inline const std::string kDictStrObj = "System.Collections.Generic.Dictionary`2[[" + kStringArg + "],[" + kObjectArg + "]]";
inline const std::string kPairStrObj = "System.Collections.Generic.KeyValuePair`2[[" + kStringArg + "],[" + kObjectArg + "]]";
inline const std::string kDictStrStr = "System.Collections.Generic.Dictionary`2[[" + kStringArg + "],[" + kStringArg + "]]";
inline const std::string kPairStrStr = "System.Collections.Generic.KeyValuePair`2[[" + kStringArg + "],[" + kStringArg + "]]";
inline const std::string kListStr = "System.Collections.Generic.List`1[[" + kStringArg + "]]";
inline const std::string kListState = "System.Collections.Generic.List`1[[StructState, " + kGameLib + "]]";

}  // namespace voxelle::test
