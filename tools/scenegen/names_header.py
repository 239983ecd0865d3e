"""Writes the C++ header of the names the scene generator and the game share
(names.json): the tags the game looks objects up by, the children it finds
by name, the sound and music
names, the dashboard needles' angles. The build runs this, so a name is
written once, in names.json, for both sides.

  python3 names_header.py NAMES_JSON OUT_HEADER"""
import json
import os
import sys


def constant(key):
    return "k" + key[0].upper() + key[1:]


def header(names):
    out = ["// Made by tools/scenegen/names_header.py from tools/scenegen/names.json; edit that file.",
           "#pragma once", "", "namespace gh::names {", ""]
    for group, kind in (("tags", "tag"), ("children", "child"), ("sounds", "sound"), ("music", "music")):
        out.append(f"namespace {kind} {{")
        for key, value in names[group].items():
            out.append(f'inline constexpr const char* {constant(key)} = "{value}";')
        out.append(f"}}  // namespace {kind}")
        out.append("")
    out.append("namespace needle {  // degrees, counter-clockwise; at rest and across the full gauge")
    for key, value in names["needles"].items():
        out.append(f"inline constexpr float {constant(key)} = {float(value)!r}f;")
    out.append("}  // namespace needle")
    out.append("")
    out.append("// Every tag and child name above, for the check that the scenes carry each.")
    out.append("inline constexpr const char* kAllTags[] = {" +
               ", ".join(f"tag::{constant(k)}" for k in names["tags"]) + "};")
    out.append("inline constexpr const char* kAllChildren[] = {" +
               ", ".join(f"child::{constant(k)}" for k in names["children"]) + "};")
    out += ["", "}  // namespace gh::names", ""]
    return "\n".join(out)


def main(source, target):
    with open(source, encoding="utf-8") as f:
        text = header(json.load(f))
    os.makedirs(os.path.dirname(target) or ".", exist_ok=True)
    with open(target, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main(*sys.argv[1:3])
