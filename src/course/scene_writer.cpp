/*
 * Builds a scene in memory as a list of JSON objects and writes it out as text on request. Add
 * returns each object's id, which AddComponent later turns back into a place in the list, so
 * objects must stay in the order they were added.
 */
#include "course/scene_writer.h"

#include <stdexcept>

#include "course/python_number.h"

namespace gh::course {

int SceneWriter::Add(NewObject object) {
  const int id = nextId();
  JsonOut o = JsonOut::Object();
  o.Set("id", id);
  o.Set("name", object.name);
  // Tag, active and parent are written only when they differ from the plain case; a parent of 0
  // means none.
  if (!object.tag.empty()) o.Set("tag", object.tag);
  if (!object.active) o.Set("active", false);
  if (object.parent) o.Set("parent", object.parent);
  JsonOut position = JsonOut::List();
  for (double v : object.position) position.Push(JsonOut::Real(Round(v, 4)));
  JsonOut transform = JsonOut::Object();
  transform.Set("position", std::move(position));
  if (object.rotation != 0) transform.Set("rotation", Round(object.rotation, 4));
  o.Set("transform", std::move(transform));
  // Must stay the last member set: AddComponent reaches this list through Last().
  o.Set("components", JsonOut::List(std::move(object.components)));
  objects_.push_back(std::move(o));
  return id;
}

void SceneWriter::AddComponent(int id, JsonOut component) {
  const int index = id - firstId_;
  if (index < 0 || index >= static_cast<int>(objects_.size()))
    throw std::out_of_range("no object " + std::to_string(id) + " in this scene");
  // "components" is always the object's last member.
  objects_[static_cast<size_t>(index)].Last().Push(std::move(component));
}

std::string SceneWriter::ListText() const {
  std::string out = "[";
  for (size_t i = 0; i < objects_.size(); ++i) {
    if (i) out += ',';
    objects_[i].Write(out);
  }
  out += ']';
  return out;
}

std::string SceneWriter::DocumentText() const { return "{\"objects\":" + ListText() + "}"; }

}  // namespace gh::course
