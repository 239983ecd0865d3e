#!/usr/bin/env python3
"""Writes the manual page gravehill.6 from the game's own --help text, so the
page, --help and the README's option list come from one table of options.

usage: make_manpage.py HELP_TEXT_FILE VERSION DATE OUT
"""
import re
import sys

OPTION = re.compile(r"^  (-[-\w]+(?: [A-Z]+)?)\s{2,}(\S.*)$")
CONTINUED = re.compile(r"^\s{8,}(\S.*)$")


def roff(text):
    """Escapes text for a roff line: backslashes, leading dots and dashes."""
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return "\\&" + text if text[:1] in (".", "'") else text


def options(help_text):
    """(flag with argument, description) for each option of the usage."""
    found = []
    for line in help_text.splitlines()[1:]:
        m = OPTION.match(line)
        if m:
            found.append([m.group(1), m.group(2)])
            continue
        m = CONTINUED.match(line)
        if m and found:
            found[-1][1] += " " + m.group(1)
            continue
        if line.strip():
            raise SystemExit(f"make_manpage: cannot read the usage line {line!r}")
    if not found:
        raise SystemExit("make_manpage: the usage names no options")
    return found


PAGE = r""".TH GRAVEHILL 6 "{date}" "gravehill {version}" "Games"
.SH NAME
gravehill \- drive over graveyard hills full of zombies
.SH SYNOPSIS
.B gravehill
.RI [ options ]
.SH DESCRIPTION
.B gravehill
is a side\-scrolling driving game. A physically simulated car drives hilly
courses full of zombies and breakable obstacles; races pay cash, which the
garage spends on six upgrades for each of the ten levels' cars.
.PP
Without options the game opens its window in the garage. The keyboard, the
mouse, a touch screen and a gamepad all play it: gas with Right or D, boost
with Space or Shift, tilt with Up and Down (or W and S), fire with F, pause
with Escape; H shows the controls and O the settings. F11 toggles full screen.
.PP
With
.B \-\-headless
the game runs without a window or sound at a fixed frame step, for tests,
benchmarks and scripted play.
.SH OPTIONS
{options}
.SH EXIT STATUS
.TP
.B 0
the game or the run ended normally
.TP
.B 1
a scene, an input script, the saved progress or an output file could not be
used; the message names it
.TP
.B 2
an unknown or malformed option; the usage is printed
.SH ENVIRONMENT
.TP
.B GRAVEHILL_ASSETS
read scenes, sprites and sounds from this folder
.TP
.B XDG_DATA_HOME
the saved progress lives in
.I $XDG_DATA_HOME/gravehill
(by default
.IR ~/.local/share/gravehill )
.TP
.BR GRAVEHILL_AD_UNIT_START_RACE ", " GRAVEHILL_AD_UNIT_FINISH_RACE ", " GRAVEHILL_AD_UNIT_REWARDED
the three advert units
.SH FILES
.TP
.I ~/.local/share/gravehill/progress.db
the saved cash, map and upgrades
.TP
.I /usr/share/games/gravehill
the scenes, sprites, sounds and music of an installed game
"""


def main():
    if len(sys.argv) != 5:
        raise SystemExit(__doc__)
    help_file, version, date, out = sys.argv[1:]
    with open(help_file, encoding="utf-8") as f:
        help_text = f.read()
    items = []
    for flag, description in options(help_text):
        name, _, argument = flag.partition(" ")
        head = f".BI {roff(name)} \" \" {argument}" if argument else f".B {roff(name)}"
        items.append(f".TP\n{head}\n{roff(description)}")
    page = PAGE.format(date=date, version=version, options="\n".join(items))
    with open(out, "w", encoding="utf-8") as f:
        f.write(page)


if __name__ == "__main__":
    main()
