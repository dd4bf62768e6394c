#pragma once
// Type metadata carried by class and array records: what a member or element slot holds.
#include <string>
#include <vector>

#include "lib/nrbf/format.h"

namespace voxelle::nrbf {

// The declared type of one slot. An empty library means the system library (mscorlib).
struct SlotType {
  BinaryType type = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::None;  // for Primitive and PrimitiveArray
  std::string class_name;                         // for SystemClass and Class
  std::string library;                            // for Class

  static SlotType Primitive(PrimitiveType p) { return {BinaryType::Primitive, p, {}, {}}; }
  static SlotType PrimitiveArray(PrimitiveType p) { return {BinaryType::PrimitiveArray, p, {}, {}}; }
  static SlotType String() { return {BinaryType::String, PrimitiveType::None, {}, {}}; }
  static SlotType Object() { return {BinaryType::Object, PrimitiveType::None, {}, {}}; }
  static SlotType StringArray() { return {BinaryType::StringArray, PrimitiveType::None, {}, {}}; }
  static SlotType ObjectArray() { return {BinaryType::ObjectArray, PrimitiveType::None, {}, {}}; }
  static SlotType SystemClass(std::string name) { return {BinaryType::SystemClass, PrimitiveType::None, std::move(name), {}}; }
  static SlotType Class(std::string name, std::string library) {
    return {BinaryType::Class, PrimitiveType::None, std::move(name), std::move(library)};
  }

  friend bool operator==(const SlotType&, const SlotType&) = default;
};

struct MemberInfo {
  std::string name;
  SlotType type;

  friend bool operator==(const MemberInfo&, const MemberInfo&) = default;
};

// Shared by every object of one class (ClassWithId records reuse it).
struct ClassInfo {
  std::string name;
  std::string library;  // empty for system classes
  std::vector<MemberInfo> members;
  bool has_member_types = true;  // false for ClassWithMembers / SystemClassWithMembers

  bool is_system() const { return library.empty(); }
  // Index of the first member with that name, or -1.
  int FindMember(std::string_view member) const;

  friend bool operator==(const ClassInfo&, const ClassInfo&) = default;
};

}  // namespace voxelle::nrbf
