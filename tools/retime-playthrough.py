#!/usr/bin/env python3
"""Re-times a play-through for another hero, or for the same hero after its feel changed.

A play-through is timed frame by frame for one hero's run and jump. This tool takes a script
that works (the reference: a script, the hero that plays it and the assets it was made with),
records the route the hero takes, and then builds the new script one input at a time: each
input that decides something (a jump, a turn, a stop) is tried at frames around the moment the
new hero reaches the reference's spot, in three forms (as recorded, a single jump in place of a
jump and an air jump, a short hop), and the one that carries the hero furthest along the route
without dying wins. Inputs that follow closely (a jump's release, a wall jump's turn) keep their
distance to it. Where no try gets further, fix that stretch by hand and go on from there with
--prefix and --resume.

  tools/retime-playthrough.py --game build/release/app/dartfall --level 3 \\
      --script tests/data/playthrough/level-3.txt --hero 2 --out tests/data/playthrough/Swift/level-3.txt
  tools/retime-playthrough.py --game build/release/app/dartfall --level 3 --check \\
      --script tests/data/playthrough/Swift/level-3.txt --hero 2

Use the release build: a level takes a few hundred runs. The new script passes (exit code 0)
only when it wins as the play-through test demands: the finish panel opens within the test's
frames after the last input, no life is lost, every arena fight is won (outside boss levels), and
a run that meets enemies beats one.
"""
import argparse
import concurrent.futures
import json
import math
import os
import subprocess
import sys
import tempfile
from collections import namedtuple

TRACE = ("Player.transform.position,GameManager.State,pref:Attempt,"
         "Fights.enemies,Fights.beaten,Fights.arenasLeft,Fights.bosses,Fights.flags")
NEAR = 0.6         # tiles: how close to the route counts as on it
FOLLOW_UP = 12     # frames: an input this close to the one before keeps its distance
MOVES = {"Left", "Right", "Up", "Down", "Space"}  # keys that move the hero; the rest attack
HORIZON = 600      # frames a try is followed
AFTER_LAST = 15 * 60   # frames the play-through test runs after a recording's last input
PANEL_DELAY = 2.2 * 60 + 2  # frames from the flag until the finish panel shows

# One traced frame of a run.
Frame = namedtuple("Frame", "frame position state deaths enemies beaten arenas_left bosses flags")


def parse(path):
    events = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            text = line.split("#")[0].strip()
            if not text:
                continue
            parts = text.split()
            try:
                events.append([int(parts[0])] + parts[1:])
            except ValueError:
                sys.exit(f"{path}:{number}: a line starts with its frame number, not '{parts[0]}'")
    return events


def lines(events):
    return "".join(" ".join(map(str, e)) + "\n" for e in sorted(events, key=lambda e: e[0]))


class Runner:
    def __init__(self, game, level):
        self.game, self.level = game, level

    def run(self, assets, hero, events, frames):
        """The traced frames of a headless run."""
        with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as script:
            script.write(lines(events))
        try:
            run = subprocess.run([self.game, "--assets", assets, "--headless", "--level", str(self.level),
                                  "--hero", str(hero), "--input", script.name, "--frames", str(frames),
                                  "--trace", TRACE], capture_output=True, text=True, check=False)
        finally:
            os.unlink(script.name)
        if run.returncode and not run.stdout.startswith("{"):
            said = [l for l in run.stderr.splitlines() if l.startswith("dartfall:")] or [f"exit code {run.returncode}"]
            sys.exit(f"{self.game} did not start the run: {said[0]}")
        trace = []
        for line in run.stdout.splitlines():
            if line.startswith("{"):
                d = json.loads(line)
                trace.append(Frame(d["frame"], d.get("Player.transform.position"), d.get("GameManager.State"),
                                   d.get("pref:Attempt") or 0, d.get("Fights.enemies") or 0,
                                   d.get("Fights.beaten") or 0, d.get("Fights.arenasLeft") or 0,
                                   d.get("Fights.bosses") or 0, d.get("Fights.flags") or 0))
        return trace


def unfinished_fights(trace):
    """What the play-through test misses in the run's fights by the trace's last frame, or None:
    every arena won (unless a boss wins the level: one is met, or the level starts without a
    flag), and an enemy beaten if any was met."""
    if not trace:
        return None
    boss_level = any(t.bosses for t in trace) or not trace[0].flags
    if not boss_level and trace[-1].arenas_left:
        return f"{trace[-1].arenas_left} arena fights not won"
    if any(t.enemies for t in trace) and not any(t.beaten for t in trace):
        return "none of the enemies it met beaten"
    return None


def verdict(trace, last_input):
    """Why the run would fail the play-through test, or None when it passes."""
    won = [t.frame for t in trace if t.state == "Finish"]
    if not won:
        return "does not reach the flag"
    panel = won[0] + PANEL_DELAY
    upto = [t for t in trace if t.frame <= panel]
    if panel > last_input + AFTER_LAST:
        return f"reaches the flag at frame {won[0]}, too late for the finish panel within the test's frames"
    if upto[-1].deaths:
        return f"reaches the flag at frame {won[0]} after {upto[-1].deaths} deaths"
    fights = unfinished_fights(upto)
    return f"reaches the flag at frame {won[0]} with {fights}" if fights else None


def distance(a, b):
    return math.hypot(a[0] - b[0], a[1] - b[1])


def group(events):
    """Decisive inputs, each with the inputs that follow it closely."""
    groups, last = [], None
    for e in events:
        if groups and (e[0] - last <= FOLLOW_UP or e[1:] == ["up", "Up"]):
            groups[-1].append(e)
        else:
            groups.append([e])
        last = e[0]
    return groups


def only_attacks(events):
    """Whether the group only taps attack keys: a follow-up to the inputs before it, whose
    spacing the weapons' reload times set, not the hero's whereabouts."""
    return all(e[1] == "tap" and e[2] not in MOVES for e in events)


def variants(events):
    """The group as recorded, with one jump in place of a jump and an air jump, as a short hop,
    and with a turn that follows a jump at once made just before it (a wall jump away from the
    wall for a hero whose jump toward the wall climbs it)."""
    out = [events]
    first = events[0]
    turn = [e for e in events[1:] if e[0] - first[0] <= 2 and e[2] in ("Left", "Right")]
    if first[1:] == ["down", "Up"] and turn:
        out.append([[first[0] - 1] + e[1:] if e in turn else e for e in events])
    downs = [i for i, e in enumerate(events) if e[1:] == ["down", "Up"]]
    if len(downs) >= 2:
        out.append([e for i, e in enumerate(events) if i < downs[1] or e[2] != "Up"])
    if downs:
        start, cut, hop = events[downs[0]][0], False, []
        for e in events:
            if e[1:] == ["up", "Up"] and not cut:
                hop.append([min(e[0], start + 7), "up", "Up"])
                cut = True
            else:
                hop.append(e)
        out.append(hop)
    return out


def report(runner, assets, hero, events, name):
    """Plays the script as the play-through test does and says whether it passes (exit code)."""
    last_input = max(e[0] for e in events)
    failure = verdict(runner.run(assets, hero, events, last_input + AFTER_LAST), last_input)
    print(f"{name}: {failure or 'passes: wins with its fights done and no life lost'}", file=sys.stderr)
    return 1 if failure else 0


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", required=True, help="the dartfall executable")
    ap.add_argument("--level", type=int, required=True)
    ap.add_argument("--script", required=True, help="the reference play-through")
    ap.add_argument("--reference-hero", type=int, default=1, help="the hero the reference is timed for")
    ap.add_argument("--reference-assets", default="assets", help="the assets the reference was made with")
    ap.add_argument("--hero", type=int, required=True, help="the hero to time the new script for")
    ap.add_argument("--assets", default="assets")
    ap.add_argument("--out", help="where the new script goes")
    ap.add_argument("--check", action="store_true",
                    help="only play --script with --hero and say whether it passes, making nothing")
    ap.add_argument("--prefix", help="a script of the new hero's first inputs, fixed by hand")
    ap.add_argument("--resume", type=int, default=0, help="the reference frame to go on from after --prefix")
    ap.add_argument("--jobs", type=int, default=2)
    ap.add_argument("--window", type=int, default=30, help="frames tried either side of the estimate")
    ap.add_argument("--step", type=int, default=3, help="frames between tries")
    args = ap.parse_args()

    runner = Runner(args.game, args.level)
    reference = parse(args.script)
    if not reference:
        sys.exit(f"{args.script}: no inputs")
    if args.check:
        return report(runner, args.assets, args.hero, reference, args.script)
    if not args.out:
        ap.error("--out is needed unless --check")
    header = [l for l in open(args.script, encoding="utf-8") if l.startswith("#")]
    trace = runner.run(args.reference_assets, args.reference_hero, reference, reference[-1][0] + 1)
    at = {t.frame: t.position for t in trace}
    route, index = [], {}
    for t in trace:
        if t.state == "Playing" and t.position:
            index[t.frame] = len(route)
            route.append(t.position)
    if not route:
        sys.exit(f"{args.script}: the reference never reaches play")

    def progress(trace, upto, target):
        """How far along the route a try gets before it dies, capped at the next input's spot; a
        try that wins with its fights done gets furthest."""
        j = 0
        for n, (f, p, s, d, *_) in enumerate(trace):
            if f > upto or d:
                break
            if s == "Finish":
                return j if unfinished_fights(trace[:n + 1]) else math.inf
            if p:
                for k in range(j, min(len(route), j + 400)):
                    if distance(p, route[k]) < NEAR:
                        j = k
                if j >= target:
                    return target + 1
        return j

    new = parse(args.prefix) if args.prefix else []
    last_ref = 0
    last_new = max((e[0] for e in new), default=0)
    groups = group(reference)
    for gi, events in enumerate(groups):
        frame = events[0][0]
        if gi == 0 and not args.prefix:
            new += [list(e) for e in events]
            continue
        if frame < args.resume:
            last_ref = frame
            continue
        here, there = at.get(frame - 1), at.get(last_ref - 1)
        gap = frame - last_ref
        estimate = last_new + max(1, gap // 2)
        if only_attacks(events) or (here and there and distance(here, there) < 0.3):
            estimate = last_new + gap  # the reference waits or fights here: as long
        elif here:
            best = None
            for f, p, s, d, *_ in runner.run(args.assets, args.hero, new, last_new + min(900, gap + 300)):
                if f <= last_new or not p:
                    continue
                if best is None or distance(p, here) < best[1] - 1e-6:
                    best = (f, distance(p, here))
                if best[1] < NEAR and f > best[0] + 40:
                    break
            if best:
                estimate = best[0] + 1
        target = index.get(groups[gi + 1][0][0] - 1, len(route) - 1) if gi + 1 < len(groups) else len(route) - 1
        tries = [None] + [(v, max(last_new + 1, estimate + o)) for v in variants(events)
                          for o in range(-args.window, args.window + 1, args.step)]

        def score(attempt):
            if attempt is None:
                return progress(runner.run(args.assets, args.hero, new, estimate + HORIZON + 1), estimate + HORIZON, target)
            form, start = attempt
            shifted = [[start + e[0] - frame] + e[1:] for e in form]
            return progress(runner.run(args.assets, args.hero, new + shifted, start + HORIZON + 1), start + HORIZON, target)

        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            scores = list(pool.map(score, tries))
        best = max(scores)
        # Among the best, the one nearest the estimate; leaving the input out only when it is better.
        pick = min((abs(t[1] - estimate) if t else math.inf, i) for i, t in enumerate(tries) if scores[i] == best)[1]
        chosen = tries[pick]
        if chosen:
            form, start = chosen
            new += [[start + e[0] - frame] + e[1:] for e in form]
            last_new = start
        print(f"reference frame {frame}: {'left out' if not chosen else f'at {chosen[1]}'}"
              f"{' (done)' if best == math.inf else ''}", file=sys.stderr, flush=True)
        last_ref = frame
        if best == math.inf:
            break

    with open(args.out, "w", encoding="utf-8") as f:
        f.writelines(header)
        f.write(lines(new))
    return report(runner, args.assets, args.hero, new, args.out)


if __name__ == "__main__":
    sys.exit(main())
