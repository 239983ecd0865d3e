#!/usr/bin/env python3
"""The kill test: starts the game N times on a scripted session that saves
progress and kills it with SIGKILL at a random moment. After each kill the
game itself opens the store again (a short headless run that dumps it) and the
store must open where it was, not be moved aside, and hold every save whose
"saved" line the killed game had written: exactly the state after its last
finished save, or after the one save it was inside when it died. Saves are
batches (a race's results, a purchase), so that also proves none was half done;
independently of the trace, the cash a garage session spent must be exactly
the price of the levels it stored and the spending its statistics counted, and
a race's statistics must count one race more exactly when its income was
credited. A session that fails by itself (a status
other than 0 when not killed, a save it could not make) fails the test. Every
tenth run, a garage session, is frozen (SIGSTOP) after its first save while a
second copy runs a garage session on the same save: the second must say that
another copy holds the save, end well, and change nothing (what the store
holds is still judged by the first copy's trace alone).

usage: kill_test.py GAME N WORKDIR [JOBS [SEED]]
"""
import concurrent.futures
import json
import os
import pathlib
import random
import shutil
import signal
import sqlite3
import statistics
import subprocess
import sys
import time

SESSIONS = [
    # A race driven by the autopilot past the finish to its results: the cash,
    # the rewarded count and the map index in one save.
    ["--headless", "--ads", "off", "--scene", "Level_01_01", "--autopilot", "--seconds", "400"],
    # The garage: every option's panel opened and its next levels bought, each
    # purchase the cash and the option's level in one save.
    ["--headless", "--ads", "off", "--scene", "Garage", "--frames", "420", "--input", "{garage_script}"],
]
RACE, GARAGE = 0, 1
OPTIONS = ("Boost", "Engine", "Wheel", "Gun", "Fuel", "Defense")
LEVEL_KEY = "Level_01"  # the garage's level while the map index stays below 3
# A loadout with which the autopilot reaches the finish of the first map.
FINISHING = {1: 8, 2: 3, 3: 5, 4: 3, 5: 8, 6: 7}


def option_key(option_id):
    return f"{LEVEL_KEY}_{option_id}"


def garage_script():
    """Opens each option's panel, buys three times, closes it."""
    events, frame = [], 30
    for option in OPTIONS:
        events.append({"frame": frame, "click": f"Canvas/Screen/{option}Button"})
        for k in range(1, 4):
            events.append({"frame": frame + 4 * k, "click": "Canvas/BuyPanel/Card/BuyButton"})
        events.append({"frame": frame + 20, "click": "Canvas/BuyPanel/Card/CloseButton"})
        frame += 30
    return events


def set_up(data, state, which):
    """Before each run, as the test's own setup: enough cash for the purchases;
    for a race the finishing loadout and the first map, so its results also
    move the map index on; for the garage every option back at its start, so
    there is something to buy. Returns the new state."""
    store = data / "progress.db"
    if not store.exists():
        return state
    changes, removed = {}, []
    if state.get("cash", 0) < 100000:
        changes["cash"] = 1000000
    if which == RACE:
        changes.update({option_key(i): level for i, level in FINISHING.items()})
        changes["map_index"] = 0
    else:
        removed = [option_key(i) for i in FINISHING]
    db = sqlite3.connect(store)
    with db:
        db.executemany("INSERT OR REPLACE INTO ints VALUES (?, ?)", changes.items())
        db.executemany("DELETE FROM ints WHERE key = ?", [(k,) for k in removed])
    db.close()
    state = {k: v for k, v in state.items() if k not in removed}
    state.update(changes)
    return state


def book_keeping(which, before, after, catalogue):
    """What is wrong with the change from `before` to `after`, judged without
    the trace: a garage session spends exactly the price of the levels it
    stored; a race leaves the levels alone and takes no cash."""
    prices, initial = catalogue
    levels = [(before.get(option_key(i), initial[i - 1]), after.get(option_key(i), initial[i - 1]))
              for i in FINISHING]
    spent = before.get("cash", 0) - after.get("cash", 0)

    def grew(stat):
        return after.get(f"stats.{stat}", 0) - before.get(f"stats.{stat}", 0)

    if which == RACE:
        if any(b != a for b, a in levels):
            return f"a race changed option levels: {levels}"
        if spent > 0:
            return f"a race took {spent} cash"
        # The statistics are saved with the result: one race more exactly
        # when its income was credited, and the income counted as earned.
        if grew("races") not in (0, 1) or (grew("races") == 1) != (spent < 0) or grew("cash_earned") != -spent:
            return (f"a race's statistics ({grew('races')} races, {grew('cash_earned')} earned) "
                    f"do not match its income of {-spent}")
        return None
    if any(a < b for b, a in levels):
        return f"a garage session lowered option levels: {levels}"
    price = sum(sum(prices[i][b:a]) for i, (b, a) in enumerate(levels))
    if spent != price:
        return f"the garage spent {spent} for levels worth {price}: {levels}"
    if grew("cash_spent") != spent:
        return f"the garage spent {spent} but its statistics counted {grew('cash_spent')}"
    return None


# Every so often the data folder starts empty, so the store's creation is killed too.
FRESH_EVERY = 100
# Every so often a second copy of the game runs a garage session on the same
# save while the first one, a garage session too, is frozen after its first
# save: it must say the save is taken and change nothing the first saves.
SECOND_COPY_EVERY = 10  # even, so that it falls on garage runs
SECOND_COPY_SAYS = "another copy of the game is running on the saved progress"
TROUBLE = ("moved it to", "not a valid store", "left untouched", "kept in memory", "cannot be used now",
           "cannot save", "cannot read", "could not be written", "runtime error", "Sanitizer")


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


def trace_lines(path):
    try:
        return path.read_text(errors="replace").count("\n")
    except FileNotFoundError:
        return 0


def watch(process, trace, until):
    """Waits until `until(lines of the trace so far)` holds or the process
    ends; True in the first case. Polls often: a save lasts milliseconds."""
    while process.poll() is None:
        if until(trace_lines(trace)):
            return True
        time.sleep(0.0002)
    return False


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


class Refused(Exception):
    """The test cannot be run as set up: a session failing from the start."""


def troubles(said):
    return [line for line in said.splitlines() if any(t in line for t in TROUBLE)]


def read_catalogue(game, out):
    """The garage's price rows and starting levels, from a garage with nothing bought."""
    dump = out / "catalogue.json"
    subprocess.run([game, "--headless", "--ads", "off", "--scene", "Garage", "--frames", "2", "--dump", str(dump)],
                   env=environment(), capture_output=True, timeout=120, check=True)
    for o in json.loads(dump.read_text())["objects"]:
        if "GarageManager" in o["components"]:
            manager = o["components"]["GarageManager"]
            return manager["prices"], manager["activeLevels"]
    raise Refused("kill test: the garage has no GarageManager to read prices from")


def calibrate(game, session, data, trace):
    """One run to the end: how long the session lasts, how many saves it
    makes and how long the longest takes."""
    trace.unlink(missing_ok=True)
    start = time.monotonic()
    err = trace.with_name("calibration.err")
    with open(err, "wb") as out:
        run = subprocess.Popen([game] + session + ["--data-dir", str(data)], env=environment(trace),
                               stdout=subprocess.DEVNULL, stderr=out)
    save_lengths = []
    while watch(run, trace, lambda lines: lines % 2 == 1):
        began = time.monotonic()
        watch(run, trace, lambda lines: lines % 2 == 0)
        save_lengths.append(time.monotonic() - began)
    status = run.wait()
    said = err.read_text(errors="replace")
    if status != 0 or troubles(said):
        raise Refused(f"kill test: {' '.join(session)} failed by itself (status {status}): {said.strip()}")
    saves = sum(1 for *_, finished in read_trace(trace) if finished)
    if not saves:
        raise Refused(f"kill test: {' '.join(session)} saved nothing, so killing it would prove nothing")
    # The typical save, not the slowest: a kill timed past most saves would
    # mostly find the session already over.
    typical = statistics.median(save_lengths) if save_lengths else 0.01
    return {"length": time.monotonic() - start, "saves": saves, "save_length": typical}


def kill_at_random(game_run, trace, calibration, rng):
    """A third of the kills come at any moment of the session, the others once
    a chosen save has been announced, within about its length: the moments
    when a store is most at risk. True when the game was killed."""
    if rng.random() < 1 / 3:
        deadline = time.monotonic() + rng.uniform(0, calibration["length"] * 1.1)
        watch(game_run, trace, lambda lines: time.monotonic() >= deadline)
    else:
        nth = rng.randrange(calibration["saves"])
        if watch(game_run, trace, lambda lines: lines >= 2 * nth + 1):
            time.sleep(rng.uniform(0, calibration["save_length"] * 1.2))
    if game_run.poll() is not None:
        return False
    game_run.send_signal(signal.SIGKILL)
    return True


def run_kills(game, runs, work, seed):
    """One worker: `runs` killed sessions on a store of its own in `work`."""
    rng = random.Random(seed)
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    data, trace, losses_dir = work / "data", work / "trace.txt", work / "losses"
    script = work / "garage_script.json"
    script.write_text(json.dumps(garage_script()))
    sessions = [[str(script) if a == "{garage_script}" else a for a in session] for session in SESSIONS]
    catalogue = read_catalogue(game, work)

    calibrations = []
    _, state, _ = open_and_dump(game, data, work)  # the game makes the store the setup writes to
    for which, session in enumerate(sessions):
        state = set_up(data, state, which)
        calibrations.append(calibrate(game, session, data, trace))
        _, state, _ = open_and_dump(game, data, work)
    if state.get("map_index") != 1:
        raise Refused(f"kill test: the race did not reach the finish (map index {state.get('map_index')})")

    figures = dict(runs=0, kills=0, inside_a_save=0, saves_finished=0, losses=0, moved_aside=0,
                   failed_opens=0, failed_sessions=0, books_wrong=0, second_copies=0, second_copies_wrong=0)
    for i in range(runs):
        if i % FRESH_EVERY == 0:
            shutil.rmtree(data, ignore_errors=True)
            state = {}
        which = i % len(sessions)
        state = set_up(data, state, which)
        trace.unlink(missing_ok=True)
        with open(work / "game.err", "wb") as err:
            game_run = subprocess.Popen([game] + sessions[which] + ["--data-dir", str(data)],
                                        env=environment(trace), stdout=subprocess.DEVNULL, stderr=err)
        second = None
        if which == GARAGE and i % SECOND_COPY_EVERY == SECOND_COPY_EVERY - 1 and \
                watch(game_run, trace, lambda lines: lines >= 1):
            # Frozen while it holds the save (perhaps inside a save), as a copy
            # stopped in a debugger or by the system would be.
            game_run.send_signal(signal.SIGSTOP)
            if game_run.poll() is None:
                second = subprocess.run([game] + sessions[GARAGE] + ["--data-dir", str(data)],
                                        env=environment(work / "second-trace.txt"), stdout=subprocess.DEVNULL,
                                        stderr=subprocess.PIPE, text=True, timeout=120)
            game_run.send_signal(signal.SIGCONT)
        sent_kill = kill_at_random(game_run, trace, calibrations[which], rng)
        status = game_run.wait()
        if second:
            figures["second_copies"] += 1
            if second.returncode != 0 or SECOND_COPY_SAYS not in second.stderr:
                figures["second_copies_wrong"] += 1
                print(f"run {i} of {work.name}: the second copy: status {second.returncode}, "
                      f"said {second.stderr.strip()}", file=sys.stderr)
        # A session may end by itself just as the signal goes out: then it was not killed.
        killed = sent_kill and status == -signal.SIGKILL
        figures["runs"] += 1
        figures["kills"] += killed
        # Only our SIGKILL may end a session badly; left alone, it must end well.
        session_said = troubles((work / "game.err").read_text(errors="replace"))
        session_failed = (status != 0 and not killed) or bool(session_said)
        figures["failed_sessions"] += session_failed
        saves = read_trace(trace)
        figures["saves_finished"] += sum(1 for *_, finished in saves if finished)
        if killed and saves and not saves[-1][3]:
            figures["inside_a_save"] += 1

        states = expected_states(state, saves)
        code, found, said = open_and_dump(game, data, work)
        moved = [p.name for p in data.glob("progress.db.corrupt-*")]
        trouble = troubles(said)
        lost = found not in states
        books = book_keeping(which, state, found, catalogue) if found is not None else None
        if moved:
            figures["moved_aside"] += 1
        if code != 0 or trouble:
            figures["failed_opens"] += 1
        if lost:
            figures["losses"] += 1
        if books:
            figures["books_wrong"] += 1
        if moved or code != 0 or trouble or lost or books or session_failed:
            keep = losses_dir / f"run-{i}"
            shutil.copytree(data, keep / "data", dirs_exist_ok=True)
            if trace.exists():
                shutil.copy(trace, keep / "trace.txt")
            (keep / "what.txt").write_text(json.dumps(
                {"session": sessions[which], "killed": killed, "status": status, "session said": session_said,
                 "expected any of": states, "found": found, "moved aside": moved, "check status": code,
                 "check said": trouble, "books": books}, indent=1))
            print(f"run {i} of {work.name}: something went wrong, kept in {keep}", file=sys.stderr)
        state = found if found is not None else states[0]

    described = "; ".join(f"{s[4]}: {c['length']:.2f} s, {c['saves']} saves of "
                          f"{c['save_length'] * 1000:.1f} ms typically" for s, c in zip(sessions, calibrations))
    return figures, described


def run_part(args):
    return run_kills(*args)


def main():
    game, runs, work = sys.argv[1], int(sys.argv[2]), pathlib.Path(sys.argv[3])
    jobs = int(sys.argv[4]) if len(sys.argv) > 4 else 1
    seed = int(sys.argv[5]) if len(sys.argv) > 5 else int(time.time())
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    # Each worker has a store of its own; the runs are shared out between them.
    parts = [(game, runs // jobs + (k < runs % jobs), work / f"worker-{k}", seed + k) for k in range(jobs)]
    try:
        with concurrent.futures.ProcessPoolExecutor(max_workers=jobs) as pool:
            results = list(pool.map(run_part, parts))
    except Refused as refused:
        sys.exit(str(refused))
    figures = {key: sum(f[key] for f, _ in results) for key in results[0][0]}
    summary = (f"kill test (seed {seed}, {jobs} workers; {results[0][1]}): {figures['runs']} runs, "
               f"{figures['kills']} killed, {figures['inside_a_save']} of them inside a save; "
               f"{figures['saves_finished']} saves finished; "
               f"losses {figures['losses']}, moved aside {figures['moved_aside']}, "
               f"failed opens {figures['failed_opens']}, failed sessions {figures['failed_sessions']}, "
               f"purchases not matching their price {figures['books_wrong']}; "
               f"{figures['second_copies']} second copies on the same save, "
               f"{figures['second_copies_wrong']} of them failing or silent")
    print(summary)
    (work.parent / "last-kill.txt").write_text(summary + "\n" + json.dumps(figures) + "\n")
    bad = any(figures[k] for k in ("losses", "moved_aside", "failed_opens", "failed_sessions", "books_wrong",
                                   "second_copies_wrong"))
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
