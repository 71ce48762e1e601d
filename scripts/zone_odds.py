#!/usr/bin/env python3
"""How hard each Survival zone is for the autopilot.

For every zone, seed and match it gives a returning player (tutorial done, not a beginner, ranked
by the zone as the bot trials do) a fresh save in that zone, lets the autopilot play one match
headless and reads its result line. It prints, per zone, the win rate, the median match length and
the share of matches over within 10 s of game time, then the same over every zone.

    scripts/zone_odds.py [--binary build/release/app/vantorel] [--zones 0-5] [--seeds 5]
                         [--matches 20] [--jobs 4] [--lines FILE]
"""

import argparse
import concurrent.futures
import json
import os
import re
import sqlite3
import statistics
import subprocess
import sys
import tempfile

LINE = re.compile(r"match \d+ seed (\d+): placing (\d+)/(\d+), kills (\d+), score \d+, gold \d+, ([0-9.]+) s")


def base_save(binary):
    """The save a fresh start writes, to be edited into a returning player's."""
    with tempfile.TemporaryDirectory() as d:
        subprocess.run([binary, "--headless", "--frames", "30", "--data-dir", d], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with sqlite3.connect(os.path.join(d, "prefs.sqlite3")) as db:
            (text,) = db.execute("select value from prefs where key = 'GameSave'").fetchone()
    return json.loads(text)


def play(binary, save, zone, seed):
    record = json.loads(json.dumps(save))
    record.update(isNew=False, isTutCompleted=True, idMode=1, idMode_old=1, isSound=False,
                  playTime=10 + 5 * zone, amountClick_BtnPlay=10 + 5 * zone, rank=min(zone, 3))
    survival = record["gameMode"][1]
    survival.update(idMap=zone, bestCore=10, top=9)
    with tempfile.TemporaryDirectory() as d:
        with sqlite3.connect(os.path.join(d, "prefs.sqlite3")) as db:
            db.execute("create table prefs (key text primary key not null, value not null)")
            db.execute("insert into prefs values ('GameSave', ?)", (json.dumps(record),))
        out = subprocess.run([binary, "--headless", "--autoplay", "--matches", "1", "--seed", str(seed),
                              "--data-dir", d], capture_output=True, text=True).stdout
    m = LINE.search(out)
    if not m:
        return zone, seed, None
    placing, fighters, kills, length = int(m[2]), int(m[3]), int(m[4]), float(m[5])
    return zone, seed, (placing, fighters, kills, length)


def summary(label, results):
    if not results:
        return f"{label}: no matches"
    wins = sum(1 for r in results if r[0] == 1)
    lengths = [r[3] for r in results]
    short = sum(1 for x in lengths if x <= 10.0)
    return (f"{label}: {len(results)} matches, won {wins} ({100.0 * wins / len(results):.0f} %), "
            f"median length {statistics.median(lengths):.1f} s, within 10 s {short} "
            f"({100.0 * short / len(results):.0f} %), mean placing "
            f"{statistics.mean(r[0] for r in results):.1f} of {statistics.mean(r[1] for r in results):.0f}, mean kills "
            f"{statistics.mean(r[2] for r in results):.1f}")


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--binary", default="build/release/app/vantorel")
    p.add_argument("--zones", default="0-5")
    p.add_argument("--seeds", type=int, default=5)
    p.add_argument("--matches", type=int, default=20)
    p.add_argument("--jobs", type=int, default=4)
    p.add_argument("--lines", help="also write one line per match to this file")
    a = p.parse_args()
    lo, _, hi = a.zones.partition("-")
    zones = list(range(int(lo), int(hi or lo) + 1))
    save = base_save(a.binary)
    # Seed s, match m plays with the seed 1000 * s + m: the same table every run.
    runs = [(z, 1000 * s + m) for z in zones for s in range(1, a.seeds + 1) for m in range(1, a.matches + 1)]
    by_zone = {z: [] for z in zones}
    lines = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=a.jobs) as pool:
        for zone, seed, r in pool.map(lambda zs: play(a.binary, save, *zs), runs):
            if r is None:
                print(f"zone {zone} seed {seed}: no result line", file=sys.stderr)
                continue
            by_zone[zone].append(r)
            lines.append(f"zone {zone} seed {seed}: placing {r[0]}/{r[1]}, kills {r[2]}, {r[3]:.1f} s")
    if a.lines:
        with open(a.lines, "w") as f:
            f.write("\n".join(lines) + "\n")
    for z in zones:
        print(summary(f"zone {z}", by_zone[z]))
    print(summary("all zones", [r for z in zones for r in by_zone[z]]))


if __name__ == "__main__":
    main()
