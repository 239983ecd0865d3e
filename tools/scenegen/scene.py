"""Builds scene documents: objects with ids, parents, transforms and components."""
import json
import os

# Where a generator run by hand writes: the scenes folder of the release build,
# the one ./play reads. The build passes its own folder.
DEFAULT_SCENES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "build", "release",
                              "assets", "scenes")


class Ref(dict):
    """A reference to an object of the scene: {"ref": id}."""

    def __init__(self, obj_id):
        super().__init__(ref=obj_id)


class Scene:
    def __init__(self):
        self.objects = []
        self._next_id = 1

    def add(self, name, parent=None, tag=None, active=True, pos=(0, 0, 0), rot=0.0, scale=None,
            components=(), keep_alive=False):
        obj_id = self._next_id
        self._next_id += 1
        o = {"id": obj_id, "name": name}
        if tag:
            o["tag"] = tag
        if not active:
            o["active"] = False
        if keep_alive:
            o["keepAlive"] = True
        if parent is not None:
            o["parent"] = parent
        t = {"position": [round(float(v), 4) for v in pos]}
        if rot:
            t["rotation"] = round(float(rot), 4)
        if scale is not None:
            t["scale"] = [round(float(v), 4) for v in scale]
        o["transform"] = t
        o["components"] = [dict(c) for c in components]
        self.objects.append(o)
        return obj_id

    @property
    def next_id(self):
        return self._next_id

    def adopt(self, objects):
        """Appends objects made elsewhere (the course tool) that are numbered on from this scene's last."""
        for o in objects:
            if o.get("id") != self._next_id:
                raise ValueError(f"object {o.get('name')!r} has id {o.get('id')}, not the next free {self._next_id}")
            self.objects.append(o)
            self._next_id += 1

    def component(self, obj_id, comp):
        self.get(obj_id)["components"].append(dict(comp))

    def get(self, obj_id):
        for o in self.objects:
            if o["id"] == obj_id:
                return o
        raise KeyError(obj_id)

    def write(self, path):
        write_json(path, {"objects": self.objects})


def write_json(path, document):
    """Writes a scene only when its text changed, through a private temporary
    file and a rename: two builds generating at once never leave half a file."""
    text = json.dumps(document, ensure_ascii=False, separators=(",", ":")) + "\n"
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    temporary = f"{path}.partial-{os.getpid()}"
    with open(temporary, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(temporary, path)


def comp(type_name, **fields):
    d = {"type": type_name}
    d.update(fields)
    return d


def rgba(hex_colour):
    """'#rrggbb' or '#rrggbbaa' passes through: scenes accept hex colours."""
    return hex_colour
