#include "platform/core/scene_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "platform/core/assets.h"
#include "platform/core/field_limits.h"
#include "platform/core/file_read.h"
#include "platform/core/json_text.h"
#include "platform/core/scene_fetch.h"

namespace gh {

namespace {

[[noreturn]] void FailFile(const std::string& file, const std::string& what) {
  throw SceneError(file + ": " + what);
}

// Scene files are a few megabytes at most; a bigger one is not a scene.
constexpr size_t kMaxSceneBytes = size_t{64} << 20;

JsonDocument ParseText(std::string text, const std::string& file) {
  std::string error;
  std::optional<JsonDocument> doc = ParseJsonText(std::move(text), error);
  if (!doc) FailFile(file, error);
  return std::move(*doc);
}

JsonDocument ParseFile(const std::string& path) {
  std::string text, error;
  if (!ReadWholeFile(path, kMaxSceneBytes, text, error))
    FailFile(path, "cannot open the scene file: " + error);
  return ParseText(std::move(text), path);
}

// Deeper chains of parents than this are no scene's; the hierarchy's walks
// (world poses, activation, removal) recurse along them.
constexpr int kMaxHierarchyDepth = 64;
// No object of the game carries more than a dozen; finding a component looks
// through its object's list, so tens of thousands on one made loading quadratic.
constexpr size_t kMaxComponentsPerObject = 256;

// The keys of one object's entry, found in one pass over it.
struct ObjectEntry {
  const JsonValue* json = nullptr;  // the whole entry, for messages
  const JsonValue *id = nullptr, *name = nullptr, *tag = nullptr, *active = nullptr, *parent = nullptr,
                  *keepAlive = nullptr, *transform = nullptr, *components = nullptr;
};

constexpr std::pair<std::string_view, const JsonValue * ObjectEntry::*> kObjectKeys[] = {
    {"id", &ObjectEntry::id},
    {"name", &ObjectEntry::name},
    {"tag", &ObjectEntry::tag},
    {"active", &ObjectEntry::active},
    {"parent", &ObjectEntry::parent},
    {"keepAlive", &ObjectEntry::keepAlive},
    {"transform", &ObjectEntry::transform},
    {"components", &ObjectEntry::components}};

// Builds the objects of one document into a world, where they wait unattached
// (no hook has run for them) until the caller attaches them. Every object it
// makes, templates' too, is listed in `made` so a refused document can be
// taken out again.
class SceneBuilder {
 public:
  SceneBuilder(World& world, std::string file, const JsonValue& doc, SceneObject* prefabHolder,
               std::vector<SceneObject*>& made)
      : world_(world),
        file_(std::move(file)),
        doc_(doc),
        prefabHolder_(prefabHolder),
        made_(made),
        ctx_{file_, "", "", [this](const JsonValue& ref) { return Resolve(ref); }, nullptr} {}
  SceneBuilder(const SceneBuilder&) = delete;
  SceneBuilder& operator=(const SceneBuilder&) = delete;

  size_t objectCount() const { return objects().size(); }

  void CreateObjects() {
    const JsonValue& list = objects();
    entries_.reserve(list.size());
    order_.reserve(list.size());
    byId_.reserve(list.size());
    for (const JsonValue& o : list) {
      if (!o.is_object()) FailFile(file_, "every entry of \"objects\" must be an object");
      ObjectEntry& e = entries_.emplace_back();
      e.json = &o;
      for (const JsonMember& member : o.items()) {
        auto known = std::find_if(std::begin(kObjectKeys), std::end(kObjectKeys),
                                  [&](const auto& k) { return k.first == member.key; });
        if (known == std::end(kObjectKeys))
          FailFile(file_, "object " + ObjectLabel(o) + ": unknown key '" + std::string(member.key) + "'");
        e.*(known->second) = &member.value;  // a key given twice: the last one
      }
      if (!e.id || !e.id->is_number_integer())
        FailFile(file_, "object " + ObjectLabel(o) + ": needs a whole-number \"id\"");
      if (!FitsInt(*e.id)) FailFile(file_, "object " + ObjectLabel(o) + ": id out of range");
      int id = e.id->get<int>();
      if (byId_.count(id))
        FailFile(file_, "object " + ObjectLabel(o) + ": id " + std::to_string(id) + " is used twice");
      SceneObject& obj = Make(e.name && e.name->is_string() ? e.name->get<std::string>() : "Object");
      byId_[id] = &obj;
      order_.push_back(&obj);
    }
    for (size_t i = 0; i < entries_.size(); ++i) SetupObject(entries_[i], *order_[i]);
    for (size_t i = 0; i < entries_.size(); ++i) CheckDepth(entries_[i], *order_[i]);
    for (size_t i = 0; i < entries_.size(); ++i) AddComponents(entries_[i], *order_[i]);
  }

  // Reads the component fields of objects [begin, end).
  void ReadComponents(size_t begin, size_t end) {
    for (size_t i = begin; i < end && i < entries_.size(); ++i) ReadObjectFields(entries_[i], *order_[i]);
  }

  const std::vector<SceneObject*>& order() const { return order_; }

 private:
  SceneObject& Make(std::string name) {
    SceneObject& o = world_.Create(std::move(name));
    made_.push_back(&o);
    return o;
  }

  const JsonValue& objects() const {
    if (!doc_.is_object() || !doc_.contains("objects") || !doc_["objects"].is_array())
      FailFile(file_, "a scene file is an object with an \"objects\" array");
    return doc_["objects"];
  }

  static bool FitsInt(const JsonValue& v) {
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX);
    return v.is_number_integer() && v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX;
  }

  // The context of a message about object entry `o`.
  LoadContext& ContextOf(const JsonValue& o) {
    ctx_.entry = &o;
    ctx_.field.clear();
    return ctx_;
  }

  void SetupObject(const ObjectEntry& e, SceneObject& obj) {
    LoadContext& ctx = ContextOf(*e.json);
    auto check = [&](const char* key, const JsonValue* v, bool ok, const char* what) {
      ctx.field = key;
      if (v && !ok) ctx.Fail(what);
    };
    check("name", e.name, e.name && e.name->is_string(), "expected a string");
    check("tag", e.tag, e.tag && e.tag->is_string(), "expected a string");
    check("active", e.active, e.active && e.active->is_boolean(), "expected true or false");
    check("keepAlive", e.keepAlive, e.keepAlive && e.keepAlive->is_boolean(), "expected true or false");
    if (e.tag) obj.SetTag(e.tag->get<std::string>());
    if (e.active) obj.SetActive(e.active->get<bool>());
    if (e.keepAlive) obj.SetKeepAlive(e.keepAlive->get<bool>());
    if (e.parent && !e.parent->is_null()) {
      const JsonValue& parent = *e.parent;
      ctx.field = "parent";
      if (!parent.is_number_integer()) ctx.Fail("expected an object id or null");
      auto it = FitsInt(parent) ? byId_.find(parent.get<int>()) : byId_.end();
      if (it == byId_.end()) ctx.Fail("no object with id " + parent.dump());
      // Walked no further than the deepest hierarchy allowed: a chain of
      // parents as long as the file would make each object's walk cost the
      // whole chain.
      int ancestors = 0;
      for (const SceneObject* p = it->second; p; p = p->parent()) {
        if (p == &obj) ctx.Fail("object " + parent.dump() + " is this object or below it");
        if (++ancestors > kMaxHierarchyDepth) ctx.Fail(TooManyAncestors());
      }
      obj.transform().SetParent(&it->second->transform(), false);
    }
    if (e.transform) ReadTransform(*e.transform, obj, ctx);
  }

  static std::string TooManyAncestors() {
    return "more than " + std::to_string(kMaxHierarchyDepth) + " ancestors";
  }

  void CheckDepth(const ObjectEntry& e, const SceneObject& obj) {
    int depth = 0;
    for (const SceneObject* p = obj.parent(); p; p = p->parent())
      if (++depth > kMaxHierarchyDepth)
        LoadContext{file_, "", "parent", nullptr, e.json}.Fail(TooManyAncestors());
  }

  void ReadTransform(const JsonValue& t, SceneObject& obj, LoadContext& ctx) {
    ctx.field = "transform";
    if (!t.is_object()) ctx.Fail("expected an object with position, rotation and scale");
    for (auto& [key, value] : t.items()) {
      ctx.field.assign("transform.").append(key);
      if (key == "position" || key == "scale") {
        Vec3 v = key == "scale" ? Vec3{1, 1, 1} : Vec3{};
        if (!value.is_array() || (value.size() != 2 && value.size() != 3))
          ctx.Fail("expected an array of 2 or 3 numbers");
        ReadFloats(value, &v.x, value.size(), ctx);
        if (key == "position") {
          CheckWithin(v, {-kMaxCoordinate, kMaxCoordinate}, ctx);
          obj.transform().SetLocalPosition(v);
        } else {
          CheckWithin(v, {-kMaxScale, kMaxScale}, ctx);
          obj.transform().SetLocalScale(v);
        }
      } else if (key == "rotation") {
        if (!value.is_number()) ctx.Fail("expected a number of degrees");
        // Whole turns change nothing but the cost of every sine taken of the
        // angle: 1e30 degrees made each physics step take tens of milliseconds.
        obj.transform().SetLocalRotation(std::fmod(ReadFloat(value, ctx), 360.0f));
      } else {
        ctx.Fail("unknown transform key");
      }
    }
  }

  // Components exist on every object before any field is read, so fields can
  // refer to components of objects later in the file.
  void AddComponents(const ObjectEntry& e, SceneObject& obj) {
    if (!e.components) return;
    LoadContext& ctx = ContextOf(*e.json);
    ctx.field = "components";
    const JsonValue& list = *e.components;
    if (!list.is_array()) ctx.Fail("expected an array of components");
    if (list.size() > kMaxComponentsPerObject)
      ctx.Fail("more than " + std::to_string(kMaxComponentsPerObject) + " components on one object");
    for (const JsonValue& c : list) {
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
        ctx.Fail("each component needs a \"type\" string");
      std::string_view typeName = c["type"].get<std::string_view>();
      const ComponentType* type = TypeRegistry::Get().Find(typeName);
      if (!type) ctx.Fail("unknown component type '" + std::string(typeName) + "'");
      obj.Add(*type);
    }
  }

  void ReadObjectFields(const ObjectEntry& e, SceneObject& obj) {
    const JsonValue* list = e.components;
    if (!list) return;
    LoadContext& ctx = ContextOf(*e.json);
    for (size_t i = 0; i < list->size(); ++i) {
      const JsonValue& c = (*list)[i];
      Component& comp = *obj.components()[i];
      const ComponentType& type = comp.type();
      for (auto& [key, value] : c.items()) {
        if (key == "type") continue;
        ctx.field.assign(type.name).append(".").append(key);  // reuses the buffer
        const FieldInfo* field = type.FindField(key);
        if (!field) ctx.Fail("unknown field");
        if (field->state) ctx.Fail("run-time state, not settable in a scene");
        field->Read(comp, value, ctx);
      }
    }
  }

  ObjectHandle Resolve(const JsonValue& ref) {
    if (ref.contains("ref")) {
      if (!ref["ref"].is_number_integer()) throw SceneError("reference ids are whole numbers");
      auto it = FitsInt(ref["ref"]) ? byId_.find(ref["ref"].get<int>()) : byId_.end();
      if (it == byId_.end()) throw SceneError("no object with id " + ref["ref"].dump());
      return it->second->handle();
    }
    if (!ref["prefab"].is_string()) throw SceneError("a prefab reference names a template");
    return LoadPrefab(ref["prefab"].get<std::string>());
  }

  ObjectHandle LoadPrefab(const std::string& name) {
    auto it = prefabs_.find(name);
    if (it != prefabs_.end()) return it->second;
    auto path = ResolveAsset("scenes/prefabs/" + name + ".json");
    if (!path || name.find('/') != std::string::npos) throw SceneError("bad template name '" + name + "'");
    if (!prefabHolder_) {
      prefabHolder_ = &Make("Prefabs");
      prefabHolder_->SetActive(false);
      order_.push_back(prefabHolder_);
    }
    // A template that needs itself, directly or through others, would load forever.
    if (std::find(templateChain_.begin(), templateChain_.end(), name) != templateChain_.end())
      throw SceneError("template '" + name + "' refers to itself");
    // Kept like scenes while the file is unchanged: every race loads the same templates.
    std::shared_ptr<const SceneData> doc = ParseSceneFileKept(*path);
    SceneBuilder builder(world_, *path, doc->document.root(), prefabHolder_, made_);
    builder.templateChain_ = templateChain_;
    builder.templateChain_.push_back(name);
    builder.CreateObjects();
    builder.ReadComponents(0, builder.objectCount());
    ObjectHandle root;
    for (SceneObject* o : builder.order()) {
      if (o == prefabHolder_) continue;
      if (!o->parent()) {
        o->transform().SetParent(&prefabHolder_->transform(), false);
        if (!root) root = o->handle();
      }
      order_.push_back(o);
    }
    if (!root) throw SceneError(*path + ": a template needs at least one object");
    prefabs_[name] = root;
    return root;
  }

  World& world_;
  std::string file_;
  const JsonValue& doc_;
  SceneObject* prefabHolder_;
  std::vector<SceneObject*>& made_;
  LoadContext ctx_;                   // one for every message of this document, its buffers reused
  std::vector<ObjectEntry> entries_;  // in file order, beside order_
  std::unordered_map<int, SceneObject*> byId_;
  std::unordered_map<std::string, ObjectHandle> prefabs_;
  std::vector<std::string> templateChain_;  // the templates being loaded around this one
  // Starts with the document's objects, index for index with its "objects" array; the holder and
  // template objects follow. Inserting anywhere but at the end would pair objects with the wrong
  // JSON.
  std::vector<SceneObject*> order_;
};

// Checks a document by building it into a world that never runs.
void CheckInScratchWorld(const std::string& file, const JsonValue& doc) {
  World scratch;
  std::vector<SceneObject*> made;
  SceneBuilder builder(scratch, file, doc, nullptr, made);
  builder.CreateObjects();
  builder.ReadComponents(0, builder.objectCount());
}

// Whatever else goes wrong (memory, say) is still this file's fault to report.
template <class Work>
auto AsSceneError(const std::string& file, Work work) {
  try {
    return work();
  } catch (const SceneError&) {
    throw;
  } catch (const std::exception& e) {
    FailFile(file, std::string("cannot be loaded: ") + e.what());
  }
}

}  // namespace

std::string ScenePath(const std::string& sceneName) {
  auto p = ResolveAsset("scenes/" + sceneName + ".json");
  if (!p || sceneName.find('/') != std::string::npos) throw SceneError("bad scene name '" + sceneName + "'");
  return *p;
}

SceneData ReadSceneFile(const std::string& path) {
  return AsSceneError(path, [&] {
    SceneData data{path, ParseFile(path)};
    CheckInScratchWorld(path, data.document.root());
    return data;
  });
}

namespace {

// What tells one version of a file from the next.
struct FileStamp {
  long long size = 0;
  long long seconds = 0, nanoseconds = 0;  // last written
  bool known = false;
  bool operator==(const FileStamp&) const = default;
};

// Two scenes (the race and the garage it is left for) and the templates they load.
constexpr size_t kKeptScenes = 4;

FileStamp StampOf(const std::string& path) {
  FileStamp stamp;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return stamp;  // one call for both, not one each
  stamp.size = st.st_size;
  stamp.seconds = st.st_mtim.tv_sec;
  stamp.nanoseconds = st.st_mtim.tv_nsec;
  stamp.known = true;
  return stamp;
}

struct KeptScene {
  std::string path;
  FileStamp stamp;
  std::shared_ptr<const SceneData> data;
};

std::vector<KeptScene>& Kept() {
  static std::vector<KeptScene> kept;  // the most recent last
  return kept;
}

// The kept copy of `path` if the file is still the one that was read.
std::shared_ptr<const SceneData> FindKept(const std::string& path, const FileStamp& stamp) {
  if (!stamp.known) return nullptr;
  std::vector<KeptScene>& kept = Kept();
  for (size_t i = 0; i < kept.size(); ++i) {
    if (kept[i].path != path) continue;
    if (kept[i].stamp != stamp) {
      kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(i));
      return nullptr;
    }
    std::rotate(kept.begin() + static_cast<std::ptrdiff_t>(i),
                kept.begin() + static_cast<std::ptrdiff_t>(i) + 1, kept.end());
    return kept.back().data;
  }
  return nullptr;
}

void Keep(const std::string& path, const FileStamp& stamp, std::shared_ptr<const SceneData> data) {
  if (!stamp.known) return;
  std::vector<KeptScene>& kept = Kept();
  if (kept.size() >= kKeptScenes) kept.erase(kept.begin());
  kept.push_back({path, stamp, std::move(data)});
}

}  // namespace

std::shared_ptr<const SceneData> ParseSceneFileKept(const std::string& path) {
  // Stamped before reading, so a file changed while it is read is read again next time.
  const FileStamp stamp = StampOf(path);
  if (auto data = FindKept(path, stamp)) return data;
  auto data = AsSceneError(path, [&] {
    return std::make_shared<const SceneData>(SceneData{path, ParseFile(path)});
  });
  Keep(path, stamp, data);
  return data;
}

SceneData ReadSceneText(const std::string& text, const std::string& file) {
  return AsSceneError(file, [&] {
    SceneData data{file, ParseText(text, file)};
    CheckInScratchWorld(file, data.document.root());
    return data;
  });
}

SceneData ParseSceneText(std::string text, const std::string& file) {
  return AsSceneError(file, [&] { return SceneData{file, ParseText(std::move(text), file)}; });
}

std::vector<SceneObject*> StageScene(World& world, const SceneData& scene) {
  std::vector<SceneObject*> made;
  try {
    return AsSceneError(scene.file, [&] {
      SceneBuilder builder(world, scene.file, scene.document.root(), nullptr, made);
      builder.CreateObjects();
      builder.ReadComponents(0, builder.objectCount());
      return builder.order();
    });
  } catch (const SceneError&) {
    world.Discard(made);
    throw;
  }
}

void BuildScene(World& world, const SceneData& scene) { world.Attach(StageScene(world, scene)); }

// The scratch world in which an asynchronous load checks its objects.
struct SceneLoad::Checker {
  Checker(const std::string& path, JsonDocument doc)
      : document(std::move(doc)), builder(scratch, path, document.root(), nullptr, made) {}
  JsonDocument document;
  World scratch;
  std::vector<SceneObject*> made;
  SceneBuilder builder;
};

SceneLoad::SceneLoad() = default;
SceneLoad::~SceneLoad() = default;

bool SceneLoad::Advance() {
  try {
    if (stage_ == 0) {
      // A scene still to be downloaded takes the first half of the bar.
      const SceneFetch fetch = FetchScene(name);
      if (fetch.state == SceneFetch::Pending) {
        fetchShare_ = 0.5f;
        progress = fetchShare_ * std::clamp(fetch.progress, 0.0f, 1.0f);
        return false;
      }
      if (fetch.state == SceneFetch::Failed) {
        error = name + ": cannot be downloaded: " + fetch.reason;
        reason = fetch.reason;
        return false;
      }
      path_ = ScenePath(name);
      checker_ = std::make_unique<Checker>(path_, ParseFile(path_));
      checker_->builder.CreateObjects();
      stage_ = 1;
      progress = fetchShare_ + (1 - fetchShare_) * 0.1f;
      return false;
    }
    if (stage_ == 1) {
      // Check the objects a slice per frame; the final build is one step.
      size_t total = checker_->builder.objectCount();
      size_t slice = std::max<size_t>(1, total / 8);
      size_t end = std::min(total, checked_ + slice);
      checker_->builder.ReadComponents(checked_, end);
      checked_ = end;
      const float checked = total ? static_cast<float>(checked_) / static_cast<float>(total) : 1.0f;
      progress = fetchShare_ + (1 - fetchShare_) * (0.1f + 0.85f * checked);
      if (checked_ < total) return false;
      data = std::make_shared<const SceneData>(SceneData{path_, std::move(checker_->document)});
      checker_.reset();
      stage_ = 2;
    }
    return true;
  } catch (const SceneError& e) {
    error = e.what();
  } catch (const std::exception& e) {
    error = (path_.empty() ? name : path_) + ": cannot be loaded: " + e.what();
  }
  checker_.reset();
  return false;
}

}  // namespace gh
