#include "scene_mutator.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/core/type_registry.h"

namespace gh::fuzz {

namespace {

using nlohmann::json;

// Both pointers lead into the live document, so they go stale once a container above them is
// changed or replaced.
struct Node {
  json* value;
  json* parent;  // null for the document itself
};

// Walks breadth-first, using the result as its own queue: {"a": [1, 2]} gives the document, the
// array, 1 and 2. The document is always the first entry, so the list is never empty. The cap is
// tested between nodes, so one wide container can still carry the list past 100000.
std::vector<Node> AllNodes(json& doc) {
  std::vector<Node> nodes{{&doc, nullptr}};
  // An index, not an iterator, because push_back may move the vector's storage; v stays valid as
  // it refers to the document.
  for (size_t i = 0; i < nodes.size() && nodes.size() < 100000; ++i) {
    json& v = *nodes[i].value;
    if (v.is_object() || v.is_array())
      for (auto& child : v) nodes.push_back({&child, &v});
  }
  return nodes;
}

template <class T, size_t N>
const T& PickOf(const T (&items)[N], std::mt19937& random) {
  return items[random() % N];
}

json ExtremeNumber(std::mt19937& random) {
  // 3.4e38 still fits a float and 3.5e38 does not; 1e-45 survives there only as a denormal, and
  // 1e-300 becomes zero.
  static const double kReals[] = {0.0,   -0.0,  0.5,    -1.0,    1e-45,    1e-300,   1e6,
                                  -1e6,  1e9,   1e20,   -1e20,   3.4e38,   3.5e38,   1e39,
                                  -1e39, 1e308, -1e308, 99999.5, 100000.5, -100000.5};
  // The pairs around 2147483647 and -2147483648 straddle the ends of a signed 32-bit integer.
  static const long long kWholes[] = {
      0,      1,       -1,        2147483647LL, 2147483648LL, -2147483648LL, -2147483649LL, 4294967296LL,
      100000, -100000, INT64_MAX, INT64_MIN};
  switch (random() % 3) {
    case 0:
      return PickOf(kReals, random);
    case 1:
      return PickOf(kWholes, random);
    default:
      // Kept as an unsigned number, beyond what a signed 64-bit integer can hold.
      return json(UINT64_MAX);
  }
}

json PathLike(std::mt19937& random) {
  static const char* const kPaths[] = {"",
                                       "../x.svg",
                                       "../../etc/passwd",
                                       "/etc/passwd",
                                       "sprites/../../secret.svg",
                                       "sprites/",
                                       ".",
                                       "sounds/missing.wav",
                                       "sounds/engine.wav",
                                       "scenes/Level_01_01.json",
                                       "scenes/prefabs",
                                       "Level_01_01",
                                       "Garage",
                                       "Car",
                                       "GM",
                                       "Canvas/PauseButton",
                                       "%s%n%x",
                                       "sprites/\\u0000.svg"};
  // One pick in sixteen is a run of 10000 to 19999 letters.
  if (random() % 16 == 0) return std::string(10000 + random() % 10000, 'a');
  return PickOf(kPaths, random);
}

json WrongType(std::mt19937& random) {
  switch (random() % 9) {
    case 0:
      return "text";
    case 1:
      return 7;
    case 2:
      return -1;
    case 3:
      return true;
    case 4:
      return nullptr;
    case 5:
      return json::array();
    case 6:
      return json::object();
    case 7:
      return json::array({1, 2});
    default:
      // A braced pair that starts with a string becomes an object, here {"ref": 0} to {"ref": 7}.
      return json{{"ref", random() % 8}};
  }
}

json Reference(std::mt19937& random) {
  switch (random() % 5) {
    case 0:
      return json{{"ref", 999999}};
    case 1:
      return json{{"ref", -1}};
    case 2:
      // Small ids, 0 to 63, have a chance of hitting an object the scene really has.
      return json{{"ref", random() % 64}};
    case 3:
      return json{{"prefab", PathLike(random)}};
    default:
      return json{{"prefab", "Nope"}};
  }
}

// A registered type's name, sometimes one nobody registered.
std::string TypeName(std::mt19937& random) {
  // Fetched on the first call and kept, so types registered later are not picked.
  static const std::vector<const ComponentType*> types = TypeRegistry::Get().All();
  // The empty test also guards the modulo below against a division by zero.
  if (types.empty() || random() % 8 == 0) return random() % 2 ? "Nope" : "";
  return types[random() % types.size()]->name;
}

// A field a component of some registered type has, with a value that tests it.
void GraftField(json& component, std::mt19937& random) {
  const ComponentType* type = nullptr;
  if (component.contains("type") && component["type"].is_string())
    type = TypeRegistry::Get().Find(component["type"].get<std::string>());
  // An object with no string type, an unknown type or a type without fields is left as it was.
  if (!type || type->fields.empty()) return;
  const FieldInfo& field = *type->fields[random() % type->fields.size()];
  json value;
  // The value is chosen without looking at the field's declared kind, so it may fit or clash.
  switch (random() % 4) {
    case 0:
      value = ExtremeNumber(random);
      break;
    case 1:
      value = json::array({ExtremeNumber(random), ExtremeNumber(random)});
      break;
    case 2:
      value = Reference(random);
      break;
    default:
      value = WrongType(random);
  }
  component[field.name] = value;
}

// Wraps the value `depth` times: 5 at depth 2 becomes [[5]] or {"a": {"a": 5}}. The value is taken
// as a copy, so a caller can assign the result over the original.
json Nested(json inner, int depth, bool arrays) {
  for (int i = 0; i < depth; ++i)
    inner = arrays ? json::array({std::move(inner)}) : json{{"a", std::move(inner)}};
  return inner;
}

// Keeps a run of the scene's objects: a big scene's parts become small scenes
// of their own (a car without its course), which load and run much faster.
bool KeepSlice(json& doc, std::mt19937& random) {
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) return false;
  json& objects = doc["objects"];
  if (objects.size() < 8) return false;
  size_t length = 1 + random() % 40;
  size_t first = random() % objects.size();
  json kept = json::array();
  for (size_t i = first; i < objects.size() && kept.size() < length; ++i) kept.push_back(objects[i]);
  objects = std::move(kept);
  return true;
}

// Transforms at and past what a scene may hold: turns by the billion,
// scales at their bound, positions at the edge of the world.
void ExtremeTransform(json& object, std::mt19937& random) {
  static const double kRotations[] = {1e30, -1e30, 3.4e38, 1e9 + 0.5, 360.0 * 1e7, -719.9, 1e-40};
  static const double kScales[] = {1000, -1000, 999.9, 1e-30, 0, -1, 20};
  static const double kPositions[] = {1e5, -1e5, 99999.9, 0.5, -3};
  json& t = object["transform"];
  if (!t.is_object()) t = json::object();
  switch (random() % 3) {
    case 0:
      t["rotation"] = PickOf(kRotations, random);
      break;
    case 1:
      t["scale"] = json::array({PickOf(kScales, random), PickOf(kScales, random), 1});
      break;
    default:
      t["position"] =
          json::array({PickOf(kPositions, random), PickOf(kPositions, random), PickOf(kPositions, random)});
  }
}

// One of the object's components copied many times over: around the limit
// of components per object and far past it.
void ManyComponents(json& object, std::mt19937& random) {
  json& list = object["components"];
  if (!list.is_array() || list.empty()) return;
  static const size_t kCounts[] = {2, 16, 255, 256, 257, 1000, 20000};
  const json copy = list[random() % list.size()];
  for (size_t n = PickOf(kCounts, random); list.size() < n;) list.push_back(copy);
}

// Sizes for the controls that draw (images, labels, buttons) from none to
// far more than any renderer takes.
void ExtremeControlSize(json& component, std::mt19937& random) {
  static const double kSides[] = {0, 1, 1280, 8192, 8193, 32767, 1e6, -1, 1e30};
  component["size"] = json::array({PickOf(kSides, random), PickOf(kSides, random)});
}

// A reference of a component emptied: a button bound to nothing, a manager
// whose loading panel or car was left out.
void NullReference(json& component, std::mt19937& random) {
  std::vector<std::string> refs;
  for (auto& [key, value] : component.items())
    if (value.is_object() && (value.contains("ref") || value.contains("prefab"))) refs.push_back(key);
  if (refs.empty()) {
    GraftField(component, random);
    return;
  }
  component[refs[random() % refs.size()]] = nullptr;
}

// What the structure of a scene allows and its values do not: applied to
// one object, or one of its components.
void ExtremeObject(json& doc, std::mt19937& random) {
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array() || doc["objects"].empty())
    return;
  json& object = doc["objects"][random() % doc["objects"].size()];
  if (!object.is_object()) return;
  json* component = nullptr;
  if (object.contains("components") && object["components"].is_array() && !object["components"].empty())
    component = &object["components"][random() % object["components"].size()];
  if (component && !component->is_object()) component = nullptr;
  switch (random() % 4) {
    case 0:
      ExtremeTransform(object, random);
      break;
    case 1:
      ManyComponents(object, random);
      break;
    case 2:
      if (component) ExtremeControlSize(*component, random);
      break;
    default:
      if (component) NullReference(*component, random);
  }
}

void MutateOnce(json& doc, std::mt19937& random) {
  if (random() % 16 == 0 && KeepSlice(doc, random)) return;
  if (random() % 6 == 0) return ExtremeObject(doc, random);
  std::vector<Node> nodes = AllNodes(doc);
  Node& n = nodes[random() % nodes.size()];
  json& v = *n.value;
  switch (random() % 10) {
    case 0:  // delete a key or an element
      if (n.parent && n.parent->is_object()) {
        for (auto it = n.parent->begin(); it != n.parent->end(); ++it)
          if (&*it == n.value) {
            n.parent->erase(it);
            break;
          }
      } else if (n.parent && n.parent->is_array()) {
        for (size_t i = 0; i < n.parent->size(); ++i)
          if (&(*n.parent)[i] == n.value) {
            n.parent->erase(i);
            break;
          }
      }
      break;
    case 1:
      v = WrongType(random);
      break;
    case 2:
      v = ExtremeNumber(random);
      break;
    case 3: {  // around the nesting limit, and far below it
      static const int kDepths[] = {1, 2, 5, 20, 60, 63, 64, 65, 70};
      v = Nested(v, PickOf(kDepths, random), random() % 2);
      break;
    }
    case 4:
      if (v.is_object()) v["type"] = TypeName(random);
      break;
    case 5:
      if (v.is_object()) {
        static const char* const kKeys[] = {"parent", "id", "ref"};
        const char* key = PickOf(kKeys, random);
        v[key] = key[0] == 'r' ? Reference(random) : ExtremeNumber(random);
      } else {
        v = Reference(random);
      }
      break;
    case 6:
      v = PathLike(random);
      break;
    case 7: {  // a copy of another part of the document
      json copy = *nodes[random() % nodes.size()].value;
      if (v.is_array() && v.size() < 1000)
        v.push_back(std::move(copy));
      else
        v = std::move(copy);
      break;
    }
    default:
      if (v.is_object()) GraftField(v, random);
  }
}

}  // namespace

void MutateScene(json& scene, std::mt19937& random) {
  int count = 1 + static_cast<int>(random() % 3);
  // Each round lists the nodes afresh, as the round before may have left the old pointers stale.
  for (int i = 0; i < count; ++i) MutateOnce(scene, random);
}

}  // namespace gh::fuzz

namespace {

// Deeper than this the document is left to byte mutations: writing it back
// out walks it recursively.
bool ShallowEnough(const uint8_t* data, size_t size) {
  // Scans the raw bytes before any parsing. Brackets inside strings do not count, and a backslash
  // shields the next character, so the quote in "a\"[" does not end the string.
  int depth = 0;
  bool inString = false, escaped = false;
  for (size_t i = 0; i < size; ++i) {
    char c = static_cast<char>(data[i]);
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // 200 open levels pass; the 201st is refused.
      if (++depth > 200) return false;
    } else if (c == ']' || c == '}') {
      // Unmatched closers can take this below zero, but such text is not valid JSON and the parse
      // turns it away.
      --depth;
    }
  }
  return true;
}

}  // namespace

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
  std::mt19937 random(seed);
  // A share of byte-level mutations keeps the parser's own paths covered.
  if (random() % 5 == 0 || !ShallowEnough(data, size)) return LLVMFuzzerMutate(data, size, maxSize);
  // The last argument turns exceptions off: bad text gives a discarded value, tested next.
  nlohmann::json doc = nlohmann::json::parse(data, data + size, nullptr, false);
  if (doc.is_discarded()) return LLVMFuzzerMutate(data, size, maxSize);
  gh::fuzz::MutateScene(doc, random);
  // Written compactly; bytes that are not valid UTF-8 are replaced, where the default handler
  // would throw.
  std::string text = doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // The buffer still holds the original input here, so the byte mutator starts from that and this
  // mutation is dropped.
  if (text.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
  std::memcpy(data, text.data(), text.size());
  return text.size();
}
