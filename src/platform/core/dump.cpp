/*
 * Builds the JSON picture of a running world: scene name and clock first, then the store, then one
 * entry per object. DumpObject fills that entry from the object's own state and lets the field
 * table of each component's type write the values.
 */
#include "platform/core/dump.h"

namespace gh {

json FieldInfo::Write(const Component& c) const { return Dump(c).Take(); }

json DumpObject(const SceneObject& o) {
  json j;
  j["path"] = o.Path();
  j["name"] = o.name();
  j["tag"] = o.tag();
  j["active"] = o.activeSelf();
  j["live"] = o.live();
  Vec3 p = o.transform().position();
  j["position"] = json::array({p.x, p.y, p.z});
  j["rotation"] = o.transform().rotation();
  json components = json::object();
  for (auto& c : o.components()) {
    json fields = json::object();
    for (auto& f : c->type().fields) fields[f->name] = f->Write(*c);
    // A label's text is also put at the object's top level. It is copied, and must be before the
    // move below empties `fields`.
    if (c->type().name == "TextLabel" && fields.contains("text")) j["text"] = fields["text"];
    components[c->type().name] = std::move(fields);
  }
  j["components"] = std::move(components);
  return j;
}

json DumpWorld(const World& world, const StoreEntries& store) {
  json doc;
  doc["scene"] = world.sceneName();
  doc["frame"] = world.time().sceneFrame;
  doc["time"] = world.time().time;
  doc["timeScale"] = world.time().timeScale;
  json s = json::object();
  // A key listed twice keeps its last value.
  for (auto& [key, value] : store) s[key] = value;
  doc["store"] = std::move(s);
  json objects = json::array();
  world.ForEachObject([&](SceneObject& o) { objects.push_back(DumpObject(o)); });
  doc["objects"] = std::move(objects);
  return doc;
}

}  // namespace gh
