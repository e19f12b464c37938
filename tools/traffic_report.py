#!/usr/bin/python3
"""Prints how many arrivals each level's traffic schedule announces in its first minutes, per
difficulty, by running the schedule rules of the traffic controller (lines with interval,
line delay, count and repeats; the first arrival after half a second; entry points unused
for 5 s and never twice in a row; model time-outs). Usage: traffic_report.py ASSETS_DIR"""
import os
import plistlib
import random
import sys


def parse_lines(lines):
    out = []
    for s in lines:
        p = [float(v) for v in s.split(",")]
        rep = int(p[4]) if len(p) >= 5 else -1
        out.append(dict(interval=p[0], delay=p[1], count=int(p[2]), repeats=rep, remaining=rep))
    return out


def simulate(traffic, key, minutes, seed=1):
    rnd = random.Random(seed)
    lines = parse_lines(traffic.get(key) or traffic["incomingSequences"])
    positions = []
    for s in traffic["incomingPositions"]:
        e, i, f = s.split(",")
        positions.append(dict(model=int(i), last=-1000.0))
    outs = traffic.get("incoming-time-outs", [])
    timeouts = {int(outs[k]): dict(t=float(outs[k + 1]), last=-float(outs[k + 1])) for k in range(0, len(outs) - 1, 2)}
    t, current, left, last_pos = 0.0, -1, 0, -1
    arrivals, skipped, marks = 0, 0, []

    def new_line(prev):
        nonlocal current
        for _ in range(len(lines)):
            current = (current + 1) % len(lines)
            ln = lines[current]
            if ln["remaining"] == -1:
                break
            if ln["remaining"] > 0:
                ln["remaining"] -= 1
                break
        ln = lines[current]
        return ln["count"], (ln["interval"] if prev == -1 else lines[prev]["delay"])

    left, timer = new_line(-1)
    timer = 0.5
    dt = 1 / 60.0
    end = minutes * 60
    while t < end:
        t += dt
        timer -= dt
        if timer < 0:
            chosen = -1
            for _ in range(42):
                k = rnd.randrange(len(positions))
                p = positions[k]
                if k == last_pos or t - p["last"] < 5.0:
                    continue
                to = timeouts.get(p["model"])
                if to and t - to["last"] < to["t"]:
                    continue
                if to:
                    to["last"] = t
                chosen = k
                break
            if chosen >= 0:
                positions[chosen]["last"] = t
                last_pos = chosen
                arrivals += 1
                marks.append(t)
            else:
                skipped += 1
            left -= 1
            if left <= 0:
                left, timer = new_line(current)
            else:
                timer = lines[current]["interval"]
    return marks, skipped


def main():
    assets = sys.argv[1]
    with open(os.path.join(assets, "levels", "classic", "index.xml"), "rb") as f:
        index = plistlib.load(f)
    print(f"{'level':26} {'difficulty':10} {'1 min':>6} {'3 min':>6} {'5 min':>6} {'skipped':>8}")
    for lv in index:
        with open(os.path.join(assets, "levels", "classic", lv["folder"], "incomings.xml"), "rb") as f:
            traffic = plistlib.load(f)
        for name, key in (("easy", "incomingSequencesEasy"), ("medium", "incomingSequencesMed"), ("hard", "incomingSequences")):
            marks, skipped = simulate(traffic, key, 5)
            counts = [sum(1 for m in marks if m <= 60 * k) for k in (1, 3, 5)]
            print(f"{lv['id']} {lv['name']:24} {name:10} {counts[0]:6} {counts[1]:6} {counts[2]:6} {skipped:8}")


if __name__ == "__main__":
    main()
