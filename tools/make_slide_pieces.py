#!/usr/bin/env python3
"""Writes the slide pieces (assets/Tracks/*.json) from short outlines.

Each piece is outlined as a list of (z, y, x) stations in its own frame, starting at the origin.
Bump pieces follow the slide's rhythm: entry, then rise and peak pairs, then the exit (a rise
without a peak may stand before the exit). The tool gives every control point smooth Bezier handles
(absolute positions, a third of the way to each neighbour); peaks get level handles so that their tops
are flat. The slide's mesh is swept from these points when a piece is loaded.

Run from the repository's root:  python3 tools/make_slide_pieces.py
"""

import json
import math
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "assets" / "Tracks"

WATER = [0.35, 0.75, 0.95, 1.0]
GROUND_Y = -3.0


def handles(points, level):
    """Absolute in and out handles for each point; `level` marks points with flat tops."""
    result = []
    for i, p in enumerate(points):
        prev_p = points[i - 1] if i > 0 else None
        next_p = points[i + 1] if i + 1 < len(points) else None
        a = prev_p if prev_p else p
        b = next_p if next_p else p
        d = [b[k] - a[k] for k in range(3)]
        if level[i]:
            d[1] = 0.0
        length = math.sqrt(sum(c * c for c in d)) or 1.0
        t = [c / length for c in d]

        def dist(q):
            return math.sqrt(sum((q[k] - p[k]) ** 2 for k in range(3))) if q else 0.0

        back = dist(prev_p) / 3.0
        ahead = dist(next_p) / 3.0
        tangent = [p[k] - t[k] * back for k in range(3)]
        tangent2 = [p[k] + t[k] * ahead for k in range(3)]
        result.append((tangent, tangent2))
    return result


def rounded(values):
    return [round(v, 4) for v in values]


def piece(name, kind, stations, decor, peaks=()):
    points = [[x, y, z] for (z, y, x) in stations]
    level = [i in peaks for i in range(len(points))]
    control = []
    for p, (t1, t2) in zip(points, handles(points, level)):
        control.append({
            "position": rounded(p),
            "tangent": rounded(t1),
            "tangent2": rounded(t2),
            "normal": [0, 1, 0],
            "size": 1,
            "color": WATER,
        })
    # Decorations stand on the ground beside the slide, which lies under the slide's level run.
    decor_points = [{"position": rounded([x, GROUND_Y, z]), "type": t} for (z, _, x, t) in decor]
    # "type" names the asset's class; the piece's own type is its "trackType". One record a line.
    lines = ['{', '  "type": "Rillway.TrackData",', f'  "trackType": "{kind}",', '  "controlPoints": [']
    lines += ["    " + json.dumps(c) + ("," if i + 1 < len(control) else "") for i, c in enumerate(control)]
    lines += ['  ],', '  "decorPoints": [']
    lines += ["    " + json.dumps(d) + ("," if i + 1 < len(decor_points) else "") for i, d in enumerate(decor_points)]
    lines += ['  ]', '}']
    OUT.mkdir(parents=True, exist_ok=True)
    (OUT / f"{name}.json").write_text("\n".join(lines) + "\n")


def bump_piece(name, length, bumps, drop, decor, rise=2.5, tail_rise=False):
    """Evenly spaced bumps: each bump is a rise point on the slope and a raised peak."""
    stations = [(0.0, 0.0, 0.0)]
    peaks = []
    spacing = length / (bumps + 1)
    for b in range(bumps):
        z_peak = spacing * (b + 1)
        z_rise = z_peak - spacing * 0.4
        stations.append((z_rise, -drop * z_rise / length, 0.0))
        peaks.append(len(stations))
        stations.append((z_peak, -drop * z_peak / length + rise, 0.0))
    if tail_rise:
        z_tail = length - spacing * 0.35
        stations.append((z_tail, -drop * z_tail / length, 0.0))
    stations.append((length, -drop, 0.0))
    piece(name, "Bump", stations, decor, peaks)


def main():
    # Bumps stand about 40 units apart: two seconds at the mean riding speed, and room after each peak
    # for a jump to come down before the next bump begins to rise.
    bump_piece("BumpsOne", 80.0, 1, 0.0,
               [(20, -1, 9, "Small"), (60, -4, -10, "Medium")])
    bump_piece("BumpsTwo", 120.0, 2, 0.0,
               [(30, -2, -9, "Small"), (70, -5, 11, "Medium"), (105, -7, -16, "Big")])
    bump_piece("BumpsTwoLong", 132.0, 2, 0.0,
               [(22, -1, 10, "Medium"), (70, -5, -12, "Small"), (118, -8, 18, "Big")], tail_rise=True)
    bump_piece("BumpsThree", 160.0, 3, 0.0,
               [(30, -2, -10, "Small"), (80, -5, 12, "Medium"), (120, -8, -18, "Big"), (150, -10, 9, "Small")])

    # The slide keeps its height overall, so that it ends above the sea: the bumps rise from a level
    # run, the fun pieces dip and come back, and the end piece climbs to launch the last jump.
    # A long left-right curve that comes back to the centre line.
    piece("FunCurve", "Fun",
          [(0, 0, 0), (20, -1, 6), (40, -1.5, 10), (60, -1, 4), (80, 0, 0)],
          [(30, -2, -8, "Medium"), (60, -2, 16, "Big")])
    # A steep drop into a trough and a climb back out.
    piece("FunDrop", "Fun",
          [(0, 0, 0), (12, -0.5, 0), (26, -5, 0), (40, -5.5, 0), (56, -2, 0), (70, 0, 0)],
          [(20, -4, 10, "Small"), (50, -5, -11, "Medium")])
    # The ramp that launches the last jump: a dip, then a kicker rising towards its end.
    piece("EndRamp", "End",
          [(0, 0, 0), (14, -0.5, 0), (26, -0.8, 0), (36, 1.0, 0), (42, 3.0, 0)],
          [(10, -2, 12, "Big"), (30, -3, -12, "Big")])


if __name__ == "__main__":
    main()
