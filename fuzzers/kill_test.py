#!/usr/bin/env python3
"""The kill test: starts the game N times on a scripted session that saves
progress and kills it with SIGKILL at a random moment. After each kill the
game itself opens the store again (a short headless run that dumps it) and the
store must open where it was, not be moved aside, and hold every save whose
"saved" line the killed game had written: exactly the state after its last
finished save, or after the one save it was inside when it died. Saves are
batches (a race's results, a purchase), so that also proves none was half done.

usage: kill_test.py GAME N WORKDIR [SEED]
"""
import json
import os
import pathlib
import random
import shutil
import signal
import subprocess
import sys
import time

SESSIONS = [
    # A race driven by the autopilot to its results: cash, the rewarded count
    # and (at 100 percent) the map index in one save.
    ["--headless", "--scene", "Level_01_01", "--autopilot", "--seconds", "400"],
]
# Every so often the data folder starts empty, so the store's creation is killed too.
FRESH_EVERY = 100
TROUBLE = ("moved it to", "not a valid store", "left untouched", "kept in memory", "cannot be used now",
           "cannot save", "cannot read")


def environment(trace=None):
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", ALSOFT_DRIVERS="null")
    env.pop("GRAVEHILL_SAVE_TRACE", None)
    if trace:
        env["GRAVEHILL_SAVE_TRACE"] = str(trace)
    return env


def read_trace(path):
    """The saves announced, in order: (number, writes, deletes_all, finished)."""
    saves, finished = [], set()
    if not path.exists():
        return saves
    for line in path.read_text(errors="replace").split("\n")[:-1]:  # a cut last line is not a line
        words = line.split()
        if len(words) >= 2 and words[0] == "save":
            writes = dict(w.split("=", 1) for w in words[2:] if "=" in w)
            saves.append((words[1], {k: int(v) for k, v in writes.items()}, "delete-all" in words[2:]))
        elif len(words) == 2 and words[0] == "saved":
            finished.add(words[1])
    return [(n, w, d, n in finished) for n, w, d in saves]


def apply(state, writes, deletes_all):
    state = {} if deletes_all else dict(state)
    state.update(writes)
    return state


def expected_states(before, saves):
    """The states the store may hold: after the last finished save, or after
    the save that was under way when the game died (announced, not finished)."""
    done = dict(before)
    under_way = None
    for number, writes, deletes_all, finished in saves:
        # A save that never finished and was followed by another failed; its
        # values were kept and are part of the next one.
        if finished:
            done = apply(done, writes, deletes_all)
            under_way = None
        else:
            under_way = (writes, deletes_all)
    states = [done]
    if under_way:
        states.append(apply(done, *under_way))
    return states


def open_and_dump(game, data, out):
    """The game opens the store and dumps it; the store and what it said."""
    dump = out / "check.json"
    run = subprocess.run([game, "--headless", "--scene", "Sandbox", "--frames", "1", "--data-dir", str(data),
                          "--dump", str(dump)], env=environment(), capture_output=True, text=True, timeout=120)
    store = json.loads(dump.read_text())["store"] if run.returncode == 0 and dump.exists() else None
    return run.returncode, store, run.stderr


def main():
    game, runs, work = sys.argv[1], int(sys.argv[2]), pathlib.Path(sys.argv[3])
    seed = int(sys.argv[4]) if len(sys.argv) > 4 else int(time.time())
    rng = random.Random(seed)
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    data, trace, losses_dir = work / "data", work / "trace.txt", work / "losses"

    # One run to the end tells how long a session lasts and that it saves.
    start = time.monotonic()
    subprocess.run([game] + SESSIONS[0] + ["--data-dir", str(data)], env=environment(trace), check=True,
                   capture_output=True, timeout=600)
    length = time.monotonic() - start
    if not any(finished for *_, finished in read_trace(trace)):
        sys.exit("kill test: the session saved nothing, so killing it would prove nothing")
    _, state, _ = open_and_dump(game, data, work)

    figures = dict(runs=0, kills=0, inside_a_save=0, saves_finished=0, losses=0, moved_aside=0,
                   failed_opens=0, refused_runs=0)
    for i in range(runs):
        if i % FRESH_EVERY == 0:
            shutil.rmtree(data, ignore_errors=True)
            state = {}
        trace.unlink(missing_ok=True)
        session = SESSIONS[i % len(SESSIONS)]
        with open(work / "game.err", "wb") as err:
            game_run = subprocess.Popen([game] + session + ["--data-dir", str(data)], env=environment(trace),
                                        stdout=subprocess.DEVNULL, stderr=err)
        time.sleep(rng.uniform(0, length * 1.1))
        if game_run.poll() is None:
            game_run.send_signal(signal.SIGKILL)
            figures["kills"] += 1
        status = game_run.wait()
        figures["runs"] += 1
        if status > 0:
            figures["refused_runs"] += 1
        saves = read_trace(trace)
        figures["saves_finished"] += sum(1 for *_, finished in saves if finished)
        if saves and not saves[-1][3]:
            figures["inside_a_save"] += 1

        states = expected_states(state, saves)
        code, found, said = open_and_dump(game, data, work)
        moved = [p.name for p in data.glob("progress.db.corrupt-*")]
        trouble = [line for line in said.splitlines() if any(t in line for t in TROUBLE)]
        lost = found not in states
        if moved:
            figures["moved_aside"] += 1
        if code != 0 or trouble:
            figures["failed_opens"] += 1
        if lost:
            figures["losses"] += 1
        if moved or code != 0 or trouble or lost:
            keep = losses_dir / f"run-{i}"
            shutil.copytree(data, keep / "data", dirs_exist_ok=True)
            shutil.copy(trace, keep / "trace.txt") if trace.exists() else None
            (keep / "what.txt").write_text(json.dumps(
                {"expected any of": states, "found": found, "moved aside": moved, "status": code,
                 "said": trouble}, indent=1))
            print(f"run {i}: store not as saved, kept in {keep}", file=sys.stderr)
        state = found if found is not None else states[0]

    summary = (f"kill test: {figures['runs']} runs of {length:.2f} s sessions (seed {seed}), "
               f"{figures['kills']} killed, {figures['inside_a_save']} of them inside a save; "
               f"{figures['saves_finished']} saves finished; losses {figures['losses']}, "
               f"moved aside {figures['moved_aside']}, failed opens {figures['failed_opens']}")
    print(summary)
    (work.parent / "last-kill.txt").write_text(summary + "\n" + json.dumps(figures) + "\n")
    bad = figures["losses"] or figures["moved_aside"] or figures["failed_opens"]
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
