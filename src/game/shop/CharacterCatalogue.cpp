#include "game/shop/CharacterCatalogue.h"

#include <algorithm>
#include <cctype>
#include <future>
#include <map>
#include <set>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/RunAside.h"
#include "engine/files/FileSystem.h"
#include "engine/files/JsonReader.h"
#include "engine/view/Material.h"
#include "engine/view/MeshFilter.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/VoxelGrid.h"
#include "engine/view/VoxelMesher.h"
#include "game/shop/CharacterShop.h"

namespace voxelle {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr std::size_t kMaxFileBytes = 1u << 20;

// A model is named by its file in the models folder; a name that could
// reach past that folder ("../", a drive, a separator) names no model.
bool PlainModelName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (const char ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_' && ch != '-') return false;
  return true;
}

json ReadJson(const fs::path& file) {
  std::string error;
  const auto text = ReadFileBounded(file, kMaxFileBytes, &error);
  if (!text) throw std::runtime_error(file.string() + ": cannot be read (" + error + ")");
  try {
    return JsonReader::Parse(*text);
  } catch (const JsonReader::Failure& f) {
    throw std::runtime_error(file.string() + ": not JSON: " + f.Text());
  }
}

Rgba ParseColour(const std::string& text, const std::string& where) {
  const auto colour = Rgba::FromHexText(text);
  if (!colour) throw std::runtime_error(where + ": colour \"" + text + "\" is not #rrggbb or #rrggbbaa");
  return *colour;
}

// The character's settings are read through the shared reader; its
// messages keep the catalogue's own words.
std::string Text(JsonReader& r, const char* field, const std::string& where, bool required = true) {
  const json* v = r.Find(field);
  if (!v) {
    if (required) throw std::runtime_error(where + ": needs \"" + field + "\"");
    return {};
  }
  if (!v->is_string() || v->get_ref<const std::string&>().empty())
    throw std::runtime_error(where + ": \"" + field + "\" must be a non-empty text");
  return v->get<std::string>();
}

int Count(JsonReader& r, const char* field, const std::string& where) {
  const json* v = r.Find(field);
  if (!v) return 0;
  if (!v->is_number_integer() || v->get<long long>() < 0 || v->get<long long>() > 1000000)
    throw std::runtime_error(where + ": \"" + field + "\" must be a whole number from 0 to 1000000");
  return v->get<int>();
}

std::shared_ptr<Template> PlainCube(const std::shared_ptr<Material>& material) {
  VoxelGrid g(1, 1, 1);
  g.Set(0, 0, 0, Rgba::FromHex(0xf4f1e8));
  VoxelMesher::Options o;
  o.voxelSize = CharacterCatalogue::kTemplateSize;
  o.pivot = {0.5f, 0.5f, 0.5f};
  auto tpl = std::make_shared<Template>("cube");
  tpl->root().AddComponent<MeshFilter>()->mesh = VoxelMesher::Build(g, o);
  tpl->root().AddComponent<MeshRenderer>()->SetSharedMaterial(material);
  return tpl;
}

}  // namespace

std::shared_ptr<Material> CharacterCatalogue::SharedMaterial() {
  static const auto material = std::make_shared<Material>(ShaderKind::Lit, "Characters");
  return material;
}

TypeExchange CharacterCatalogue::ParseType(const std::string& name) {
  static const std::map<std::string, TypeExchange> kTypes{{"Coin", TypeExchange::Coin},
                                                          {"Money", TypeExchange::Money},
                                                          {"UnLockLevel", TypeExchange::UnLockLevel},
                                                          {"ShareFaceBook", TypeExchange::ShareFaceBook},
                                                          {"ShareTwitter", TypeExchange::ShareTwitter}};
  auto it = kTypes.find(name);
  if (it == kTypes.end())
    throw std::runtime_error("type \"" + name + "\" is not Coin, Money, UnLockLevel, ShareFaceBook or ShareTwitter");
  return it->second;
}

std::shared_ptr<Template> CharacterCatalogue::LoadModel(const fs::path& file, const std::string& name) {
  return BuildModel(ReadModel(file), name);
}

VoxelGrid CharacterCatalogue::ReadModel(const fs::path& file) {
  const json doc = ReadJson(file);
  const std::string where = file.string();
  if (!doc.is_object()) throw std::runtime_error(where + ": must be an object");
  if (!doc.contains("palette") || !doc["palette"].is_object() || doc["palette"].empty())
    throw std::runtime_error(where + ": needs a non-empty \"palette\" object");
  std::map<char, Rgba> palette;
  for (const auto& [key, value] : doc["palette"].items()) {
    if (key.size() != 1 || key == ".") throw std::runtime_error(where + ": palette key \"" + key + "\" must be one character other than '.'");
    if (!value.is_string()) throw std::runtime_error(where + ": palette \"" + key + "\" must be a colour text");
    palette[key[0]] = ParseColour(value.get<std::string>(), where);
  }
  if (!doc.contains("layers") || !doc["layers"].is_array() || doc["layers"].empty())
    throw std::runtime_error(where + ": needs a non-empty \"layers\" array (bottom to top)");
  const json& layers = doc["layers"];
  const int sy = int(layers.size());
  if (!layers[0].is_array() || layers[0].empty() || !layers[0][0].is_string())
    throw std::runtime_error(where + ": a layer is an array of row texts");
  const int sz = int(layers[0].size());
  const int sx = int(layers[0][0].get<std::string>().size());
  if (sx < 1 || sx > kMaxModelSize || sy > kMaxModelSize || sz > kMaxModelSize)
    throw std::runtime_error(where + ": a model is 1 to " + std::to_string(kMaxModelSize) + " voxels on each side");
  VoxelGrid grid(sx, sy, sz);
  int solid = 0;
  for (int y = 0; y < sy; ++y) {
    const json& layer = layers[std::size_t(y)];
    if (!layer.is_array() || int(layer.size()) != sz)
      throw std::runtime_error(where + ": layer " + std::to_string(y) + " must have " + std::to_string(sz) + " rows");
    for (int z = 0; z < sz; ++z) {
      const json& row = layer[std::size_t(z)];
      if (!row.is_string() || int(row.get<std::string>().size()) != sx)
        throw std::runtime_error(where + ": layer " + std::to_string(y) + " row " + std::to_string(z) + " must be " +
                                 std::to_string(sx) + " characters");
      const std::string cells = row.get<std::string>();
      for (int x = 0; x < sx; ++x) {
        if (cells[std::size_t(x)] == '.') continue;
        auto it = palette.find(cells[std::size_t(x)]);
        if (it == palette.end())
          throw std::runtime_error(where + ": layer " + std::to_string(y) + " row " + std::to_string(z) +
                                   " uses '" + cells[std::size_t(x)] + "', which the palette lacks");
        grid.Set(x, y, z, it->second);
        ++solid;
      }
    }
  }
  if (solid == 0) throw std::runtime_error(where + ": the model has no voxels");
  return grid;
}

std::shared_ptr<Template> CharacterCatalogue::BuildModel(const VoxelGrid& grid, const std::string& name) {
  VoxelMesher::Options o;
  o.voxelSize = kTemplateSize / float(std::max({grid.sizeX(), grid.sizeY(), grid.sizeZ()}));
  o.pivot = {0.5f, 0.5f, 0.5f};
  auto tpl = std::make_shared<Template>(name);
  tpl->root().AddComponent<MeshFilter>()->mesh = VoxelMesher::Build(grid, o);
  tpl->root().AddComponent<MeshRenderer>()->SetSharedMaterial(SharedMaterial());
  return tpl;
}

std::vector<Character> CharacterCatalogue::Load(const fs::path& dataDir) {
  const fs::path file = dataDir / "characters.json";
  const json doc = ReadJson(file);
  if (!doc.is_object() || !doc.contains("characters") || !doc["characters"].is_array() || doc["characters"].empty())
    throw std::runtime_error(file.string() + ": needs a non-empty \"characters\" array");
  // Each model is read and checked at the first entry that names it, and
  // meshed when first asked for: most runs show one or two of the models.
  // (Read on threads of their own, the models cost more in starting the
  // threads than the reading took.)
  std::vector<Character> out;
  std::set<std::string> keys;
  std::map<std::string, CharacterModel> models;
  int index = 0;
  for (const auto& e : doc["characters"]) {
    const std::string where = file.string() + ": character " + std::to_string(index++);
    if (!e.is_object()) throw std::runtime_error(where + " is not an object");
    JsonReader r(e, where);
    Character c;
    c._keyStore = Text(r, "key", where);
    if (c._keyStore != ToLowerKey(c._keyStore)) throw std::runtime_error(where + ": key \"" + c._keyStore + "\" must be lower case");
    if (!keys.insert(c._keyStore).second) throw std::runtime_error(where + ": key \"" + c._keyStore + "\" appears twice");
    c.name = Text(r, "name", where);
    try {
      c.typeExchange = ParseType(Text(r, "type", where));
    } catch (const std::runtime_error& err) {
      throw std::runtime_error(where + ": " + err.what());
    }
    c.infinitePrice = Count(r, "price", where);
    c.limitPrice = Count(r, "limitPrice", where);
    if (c.typeExchange == TypeExchange::Coin && c.infinitePrice == 0 && index != 1)
      throw std::runtime_error(where + ": a Coin character needs a price above 0");
    if (c.typeExchange == TypeExchange::UnLockLevel) Text(r, "world", where);
    const std::string model = Text(r, "model", where);
    if (!PlainModelName(model))
      throw std::runtime_error(where + ": model \"" + model + "\" must be a plain name (letters, digits, _ or -)");
    auto& tpl = models[model];
    if (!tpl)
      tpl = CharacterModel::Deferred(
          [grid = std::make_shared<const VoxelGrid>(ReadModel(dataDir / "models" / (model + ".json"))),
           key = c._keyStore] { return BuildModel(*grid, key); });
    c.character = tpl;
    out.push_back(std::move(c));
  }
  if (out.front()._keyStore != "cube")
    throw std::runtime_error(file.string() + ": entry 0 must be \"cube\", the character a new save owns");
  return out;
}

bool CharacterCatalogue::Install(CharacterShop& shop, const fs::path& dataDir) {
  return Fill(shop, [&dataDir] { return Load(dataDir); });
}

CharacterCatalogue::Reading CharacterCatalogue::ReadAside(const fs::path& dataDir) {
  return RunAside([dataDir] { return Load(dataDir); }).share();
}

std::future<void> CharacterCatalogue::MeshAside(const std::vector<Character>& characters) {
  std::vector<CharacterModel> models;
  for (const auto& c : characters) models.push_back(c.character);
  return RunAside([models = std::move(models)] {
    for (const auto& m : models) m.get();
  });
}

bool CharacterCatalogue::Install(CharacterShop& shop, const Reading& reading) {
  return Fill(shop, [&reading] { return reading.get(); });
}

bool CharacterCatalogue::Fill(CharacterShop& shop, const std::function<std::vector<Character>()>& read) {
  try {
    shop.characters = read();
    return true;
  } catch (const std::exception& e) {
    Log::Error(std::string("[CharacterCatalogue] ") + e.what() + "; only the plain cube is available");
    shop.characters.clear();
    shop.characters.emplace_back("cube", PlainCube(SharedMaterial()));
    shop.characters.back().name = "Cube";
    return false;
  }
}

}  // namespace voxelle
