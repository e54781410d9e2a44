#!/usr/bin/env python3
"""Writes the song catalogue asset (assets/SingletonAssets/Lyrant.SongFactory.json) from the manifest of
the demo songs that the song maker writes (build/songs/songs.json).

Each song of the manifest becomes one record, numbered from 1 in the manifest's order, with its title,
artist and the links of its five stems relative to the song host (the folder of the manifest, or a server
of it). The songs in UNLOCKED_BY_VIDEO are unlocked by watching a rewarded video; the others are free.

Run from the repository's root after a build:  python3 tools/make_song_catalogue.py [MANIFEST]
"""

import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
MANIFEST = ROOT / "build" / "songs" / "songs.json"
OUT = ROOT / "assets" / "SingletonAssets" / "Lyrant.SongFactory.json"

STEMS = 5
# The songs behind a rewarded video: every other one after the first three free ones.
UNLOCKED_BY_VIDEO = {"neon-heron", "midnight-ferry", "glass-orchard"}


def records(manifest):
    songs = manifest["songs"]
    if not songs:
        raise SystemExit("the manifest lists no songs")
    result = []
    for number, song in enumerate(songs, start=1):
        stems = song["stems"]
        if len(stems) != STEMS:
            raise SystemExit(f"{song['id']} has {len(stems)} stems, not {STEMS}")
        result.append({
            "index": number,
            "name": song["title"],
            "author": song["artist"],
            "links": [stem["file"] for stem in stems],
            "unlockType": "Ads" if song["id"] in UNLOCKED_BY_VIDEO else "Free",
        })
    unknown = UNLOCKED_BY_VIDEO - {song["id"] for song in songs}
    if unknown:
        raise SystemExit(f"no such songs to unlock by video: {sorted(unknown)}")
    return result


def main():
    manifest_file = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else MANIFEST
    manifest = json.loads(manifest_file.read_text())
    lines = ['{', '  "type": "Lyrant.SongFactory",', '  "songConfigs": [']
    entries = [json.dumps(record, ensure_ascii=False) for record in records(manifest)]
    lines += [f"    {entry}{',' if i + 1 < len(entries) else ''}" for i, entry in enumerate(entries)]
    lines += ['  ]', '}']
    OUT.write_text("\n".join(lines) + "\n")
    print(f"wrote {OUT.relative_to(ROOT)} with {len(entries)} songs")


if __name__ == "__main__":
    main()
