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
    decor_points = [{"position": rounded([x, y, z]), "type": t} for (z, y, x, t) in decor]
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
    bump_piece("BumpsOne", 40.0, 1, 3.0,
               [(10, -1, 9, "Small"), (30, -3, -10, "Medium")])
    bump_piece("BumpsTwo", 64.0, 2, 5.0,
               [(16, -1, -9, "Small"), (40, -3, 11, "Medium"), (56, -4, -16, "Big")])
    bump_piece("BumpsTwoLong", 80.0, 2, 6.0,
               [(12, -1, 10, "Medium"), (44, -3, -12, "Small"), (70, -5, 18, "Big")], tail_rise=True)
    bump_piece("BumpsThree", 100.0, 3, 8.0,
               [(20, -2, -10, "Small"), (50, -4, 12, "Medium"), (80, -6, -18, "Big"), (95, -7, 9, "Small")])

    # A long left-right curve that comes back to the centre line.
    piece("FunCurve", "Fun",
          [(0, 0, 0), (20, -1.5, 6), (40, -3, 10), (60, -4.5, 4), (80, -6, 0)],
          [(30, -2, -8, "Medium"), (60, -4, 16, "Big")])
    # A steep drop that levels out.
    piece("FunDrop", "Fun",
          [(0, 0, 0), (12, -1, 0), (28, -9, 0), (44, -14, 0), (60, -15, 0)],
          [(20, -5, 10, "Small"), (50, -14, -11, "Medium")])
    # The ramp that launches the last jump: a dip, then a kicker rising towards its end.
    piece("EndRamp", "End",
          [(0, 0, 0), (14, -2, 0), (26, -2.5, 0), (36, -0.5, 0), (42, 1.5, 0)],
          [(10, -2, 12, "Big"), (30, -3, -12, "Big")])


if __name__ == "__main__":
    main()
