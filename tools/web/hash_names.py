#!/usr/bin/env python3
"""Names the page's files by their content, so a new build replaces exactly
what changed, and writes the service worker that keeps them for offline play.

    python3 tools/web/hash_names.py OUT SW_TEMPLATE

gravehill.js, .wasm and .data become gravehill.<hash>.<ext>; every later
level's file becomes <name>.<hash>.<ext>, listed in later/levels.json under
"urls" (the list itself is named by its content too). index.html gets the
map (GH_FILES) the page finds them by, and sw.js the build's own list.
"""
import hashlib
import json
import os
import sys

SHELL = ("gravehill.js", "gravehill.wasm", "gravehill.data")
PLAIN = ("./", "index.html", "manifest.webmanifest", "icon.svg", "icon-192.png", "icon-512.png")


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()[:12]


def hashed(folder, name):
    """Renames folder/name to its content-named form; the new name."""
    stem, ext = os.path.splitext(name)
    new = f"{stem}.{digest(os.path.join(folder, name))}{ext}"
    os.replace(os.path.join(folder, name), os.path.join(folder, new))
    return new


def main():
    out, template = sys.argv[1], sys.argv[2]
    files = {name: hashed(out, name) for name in SHELL}

    later = os.path.join(out, "later")
    listing_path = os.path.join(later, "levels.json")
    with open(listing_path, encoding="utf-8") as f:
        listing = json.load(f)
    urls = {}
    for name in sorted({n for names in listing["scenes"].values() for n in names}):
        urls[name] = hashed(later, name)
    listing["urls"] = urls
    with open(listing_path, "w", encoding="utf-8") as f:
        json.dump(listing, f, indent=1, sort_keys=True)
        f.write("\n")
    files["later/levels.json"] = "later/" + hashed(later, "levels.json")

    index = os.path.join(out, "index.html")
    with open(index, encoding="utf-8") as f:
        html = f.read()
    script = 'src="gravehill.js"'
    if script not in html:
        sys.exit("hash_names: index.html does not load gravehill.js")
    html = html.replace(script, f'src="{files["gravehill.js"]}"')
    # Set before the game's script runs: its data loader asks locateFile first thing.
    html = html.replace("</head>", f"<script>var GH_FILES = {json.dumps(files, sort_keys=True)};\n"
                        "var Module = {locateFile: function (name) { return GH_FILES[name] || name; }};</script>\n"
                        "</head>", 1)
    with open(index, "w", encoding="utf-8") as f:
        f.write(html)

    # The worker's own text changes with every build that changes a file, so
    # the browser installs the new one (and uses it from the next start).
    version = hashlib.sha256("".join(sorted(files.values())).encode()
                             + digest(index).encode()).hexdigest()[:12]
    build = {"version": version, "shell": list(PLAIN) + sorted(v for k, v in files.items() if k in SHELL)}
    with open(template, encoding="utf-8") as f:
        worker = f.read()
    with open(os.path.join(out, "sw.js"), "w", encoding="utf-8") as f:
        f.write(f"const BUILD = {json.dumps(build)};\n" + worker)


if __name__ == "__main__":
    main()
