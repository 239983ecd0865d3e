"""The README's table of ties between the game's folders is the map a new
maintainer reads: every include from one game folder into another is a row
of it, and every row is an include that still exists. The engine
(src/platform), main() (src/app) and the generated names are left out: every
folder may use the first two below it, and main() may use them all."""
import os
import re
import sys
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SRC = os.path.join(ROOT, "src")
OUTSIDE = {"platform", "app", "names"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/', re.MULTILINE)


def game_folders():
    return sorted(d for d in os.listdir(SRC) if os.path.isdir(os.path.join(SRC, d)) and d not in OUTSIDE)


def included_ties(folders):
    """(from, to) -> the first file of `from` that includes `to`."""
    ties = {}
    for folder in folders:
        for base, _, files in sorted(os.walk(os.path.join(SRC, folder))):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(base, name)
                with open(path, encoding="utf-8") as f:
                    for target in INCLUDE.findall(f.read()):
                        if target != folder and target in folders:
                            ties.setdefault((folder, target), os.path.relpath(path, ROOT))
    return ties


def table_ties(readme_text):
    """The (from, to) pairs of the table whose header is | from | to | why |."""
    ties = set()
    in_table = False
    for line in readme_text.splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")] if line.startswith("|") else None
        if cells and cells[:2] == ["from", "to"]:
            in_table = True
        elif in_table and not cells:
            break
        elif in_table and len(cells) >= 3 and not set(cells[0]) <= {"-"}:
            for source in cells[0].split(","):
                for target in cells[1].split(","):
                    ties.add((source.strip(), target.strip()))
    return ties


class FolderTies(unittest.TestCase):
    def test_the_readme_lists_every_tie_and_only_those(self):
        with open(os.path.join(ROOT, "README.md"), encoding="utf-8") as f:
            listed = table_ties(f.read())
        self.assertTrue(listed, "the README has no table headed | from | to | why |")
        included = included_ties(game_folders())
        for (source, target), path in sorted(included.items()):
            with self.subTest(tie=f"{source} -> {target}"):
                self.assertTrue((source, target) in listed, f"{path} includes {target}/, which the README's table misses")
        for source, target in sorted(listed - set(included)):
            with self.subTest(tie=f"{source} -> {target}"):
                self.fail(f"the README's table lists {source} -> {target}, but no file of src/{source} includes it")

    def test_the_table_reader_sees_rows_split_by_commas(self):
        text = "x\n\n| from | to | why |\n|---|---|---|\n| a, b | c | why |\n| d | e, f | why |\n\nafter\n| g | h | i |\n"
        self.assertEqual(table_ties(text), {("a", "c"), ("b", "c"), ("d", "e"), ("d", "f")})


if __name__ == "__main__":
    sys.exit(unittest.main())
