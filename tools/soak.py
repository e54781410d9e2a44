#!/usr/bin/env python3
"""Plays many whole games headless from the menu, one after another on one data folder, and checks
every run: it exits cleanly, logs no warning or error, ends its game, and the song's best score and
stars only ever rise (to the game's own result when it beats them). Every run loads the blocks the one
before it saved, so a block saved broken shows as the next run's warning.

    python3 tools/soak.py --binary build/release/app/rillway [--games 100] [--seed N] [--data-dir DIR]

Prints one line per game and a summary; exits 1 when any run failed a check.
"""

import argparse
import json
import pathlib
import random
import subprocess
import sys
import tempfile

MODES = ["good", "miss", "strike"]
REVIVES = ["watch", "decline", "timeout"]
# Long enough for the menu, a song's load, the longest song and the end popups.
RUN_SECONDS = 400
RUN_TIMEOUT = 300


def catalogue_size(assets: pathlib.Path) -> int:
    path = assets / "SingletonAssets" / "Lyrant.SongFactory.json"
    songs = json.loads(path.read_text())["songConfigs"]
    if not songs:
        raise SystemExit(f"soak: {path}: songConfigs is empty")
    return len(songs)


def play(binary, data_dir, report, game):
    command = [
        binary, "--headless", "--seconds", str(RUN_SECONDS), "--data-dir", str(data_dir), "--report", str(report),
        "--seed", str(game["seed"]), "--song", str(game["song"]), f"--autoplay={game['mode']}",
        f"--revive={game['revive']}",
    ]
    run = subprocess.run(command, capture_output=True, text=True, timeout=RUN_TIMEOUT)
    return run, command


def check(run, report_path, best, game):
    """The faults of one run, as sentences; `best` (title -> (score, stars)) is updated."""
    faults = []
    if run.returncode != 0:
        faults.append(f"exit code {run.returncode}")
    # By default the game prints only warnings and errors; the report's own line is the one expected.
    logged = [line for line in run.stderr.splitlines() if line.strip() and not line.startswith("rillway: wrote")]
    if logged:
        faults.append("logged: " + " | ".join(logged[:5]))
    try:
        report = json.loads(report_path.read_text())
    except (OSError, ValueError) as error:
        return faults + [f"no readable report: {error}"], None
    if "error" in report:
        faults.append(f"report error: {report['error']}")
    if report.get("hookErrors", 0) != 0:
        faults.append(f"hookErrors {report['hookErrors']}")
    song = report.get("song", {})
    if song.get("index") != game["song"] or song.get("stems") != 5:
        faults.append(f"song {song}")
    end = report.get("end", {})
    if end.get("course") not in ("win", "lose"):
        faults.append(f"the game did not end: {end.get('course')}")
        return faults, report
    title = song.get("title", "?")
    before = best.get(title, (0, 0))
    saved = (end["best"]["score"], end["best"]["stars"])
    if saved[0] < before[0] or saved[1] < before[1]:
        faults.append(f"best fell from {before} to {saved}")
    expected_score = max(before[0], report.get("score", 0))
    if saved[0] != expected_score:
        faults.append(f"best score {saved[0]}, expected {expected_score} (before {before[0]}, scored {report.get('score')})")
    best[title] = saved
    return faults, report


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", required=True)
    parser.add_argument("--assets", default=str(pathlib.Path(__file__).resolve().parent.parent / "assets"))
    parser.add_argument("--games", type=int, default=100)
    parser.add_argument("--seed", type=int, default=None, help="the soak's own random source (default: random)")
    parser.add_argument("--data-dir", default=None, help="kept between games (default: a new temporary folder)")
    args = parser.parse_args()
    if args.games < 1:
        parser.error("--games must be at least 1")

    soak_seed = args.seed if args.seed is not None else random.SystemRandom().randrange(1 << 31)
    rng = random.Random(soak_seed)
    songs = catalogue_size(pathlib.Path(args.assets))
    work = pathlib.Path(tempfile.mkdtemp(prefix="rillway-soak-"))
    data_dir = pathlib.Path(args.data_dir) if args.data_dir else work / "data"
    data_dir.mkdir(parents=True, exist_ok=True)
    print(f"soak: {args.games} games, soak seed {soak_seed}, data folder {data_dir}")

    best = {}
    failed = 0
    courses = {"win": 0, "lose": 0}
    revived = 0
    for number in range(1, args.games + 1):
        game = {"seed": rng.randrange(1, 1 << 31), "song": rng.randrange(songs), "mode": rng.choice(MODES),
                "revive": rng.choice(REVIVES)}
        report_path = work / f"report-{number}.json"
        try:
            run, command = play(args.binary, data_dir, report_path, game)
        except subprocess.TimeoutExpired:
            failed += 1
            print(f"{number:3} FAIL {game}: no end within {RUN_TIMEOUT} s")
            continue
        faults, report = check(run, report_path, best, game)
        end = (report or {}).get("end", {})
        if end.get("course") in courses:
            courses[end["course"]] += 1
        revived += bool(end.get("revived"))
        line = (f"{number:3} {'FAIL' if faults else 'ok  '} song {game['song']} {game['mode']:6} revive {game['revive']:7} "
                f"seed {game['seed']:10}: {end.get('course', '-'):4} score {(report or {}).get('score', '-')}"
                f" best {end.get('best', {}).get('score', '-')}")
        print(line)
        for fault in faults:
            print(f"      {fault}")
        if faults:
            failed += 1
            print(f"      again: {' '.join(command)}")
    print(f"soak: {args.games - failed} of {args.games} games passed; {courses['win']} won, {courses['lose']} lost, "
          f"{revived} revived; best scores: " + ", ".join(f"{t} {s[0]} ({s[1]}*)" for t, s in sorted(best.items())))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
