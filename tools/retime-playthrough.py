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

Use the release build: a level takes a few hundred runs.
"""
import argparse
import concurrent.futures
import json
import math
import os
import subprocess
import sys
import tempfile

TRACE = "Player.transform.position,GameManager.State,pref:Attempt"
NEAR = 0.6         # tiles: how close to the route counts as on it
FOLLOW_UP = 12     # frames: an input this close to the one before keeps its distance
HORIZON = 600      # frames a try is followed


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
        """The traced frames of a headless run: (frame, position, state, deaths)."""
        with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as script:
            script.write(lines(events))
        try:
            out = subprocess.run([self.game, "--assets", assets, "--headless", "--level", str(self.level),
                                  "--hero", str(hero), "--input", script.name, "--frames", str(frames),
                                  "--trace", TRACE], capture_output=True, text=True, check=False).stdout
        finally:
            os.unlink(script.name)
        trace = []
        for line in out.splitlines():
            if line.startswith("{"):
                d = json.loads(line)
                trace.append((d["frame"], d.get("Player.transform.position"), d.get("GameManager.State"),
                              d.get("pref:Attempt") or 0))
        return trace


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


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", required=True, help="the dartfall executable")
    ap.add_argument("--level", type=int, required=True)
    ap.add_argument("--script", required=True, help="the reference play-through")
    ap.add_argument("--reference-hero", type=int, default=1, help="the hero the reference is timed for")
    ap.add_argument("--reference-assets", default="assets", help="the assets the reference was made with")
    ap.add_argument("--hero", type=int, required=True, help="the hero to time the new script for")
    ap.add_argument("--assets", default="assets")
    ap.add_argument("--out", required=True)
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
    header = [l for l in open(args.script, encoding="utf-8") if l.startswith("#")]
    trace = runner.run(args.reference_assets, args.reference_hero, reference, reference[-1][0] + 1)
    at = {f: p for f, p, s, d in trace}
    route, index = [], {}
    for f, p, s, d in trace:
        if s == "Playing" and p:
            index[f] = len(route)
            route.append(p)
    if not route:
        sys.exit(f"{args.script}: the reference never reaches play")

    def progress(trace, upto, target):
        """How far along the route a try gets before it dies, capped at the next input's spot."""
        j = 0
        for f, p, s, d in trace:
            if f > upto or d:
                break
            if s == "Finish":
                return math.inf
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
        if here and there and distance(here, there) < 0.3:
            estimate = last_new + gap  # the reference waits here: wait as long
        elif here:
            best = None
            for f, p, s, d in runner.run(args.assets, args.hero, new, last_new + min(900, gap + 300)):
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
    final = runner.run(args.assets, args.hero, new, max(e[0] for e in new) + 900)
    won = [f for f, p, s, d in final if s == "Finish"]
    print(f"{args.out}: " + (f"reaches the flag at frame {won[0]}" if won else "does not reach the flag") +
          f", {final[-1][3] if final else 0} deaths", file=sys.stderr)
    return 0 if won and not final[-1][3] else 1


if __name__ == "__main__":
    sys.exit(main())
