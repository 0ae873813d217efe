#!/usr/bin/env python3
"""Fails on an include that goes up the order of folders (docs/ARCHITECTURE.md, "Layers").

A folder may include itself and the folders before it in ORDER, never one after it, so no two
folders include each other.
"""
import re
import subprocess
import sys

ORDER = ["engine", "platform", "app", "tween", "board", "level", "daily", "home", "devtools", "testscene",
         "tools", "server", "main", "bench", "tests"]
RANK = {name: i for i, name in enumerate(ORDER)}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([A-Za-z_]+)/')

files = subprocess.run(["git", "ls-files", "-co", "--exclude-standard", "*.h", "*.cpp"], check=True,
                       capture_output=True, text=True).stdout.split()
bad = []
for path in files:
    own = path.split("/", 1)[0]
    if own not in RANK:
        continue
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if m and m.group(1) in RANK and RANK[m.group(1)] > RANK[own]:
                bad.append(f"{path}:{number}: {own}/ includes {m.group(1)}/: {line.strip()}")
for line in bad:
    print(line)
if bad:
    print(f"{len(bad)} include(s) go against the order of folders: {' < '.join(ORDER)}", file=sys.stderr)
    sys.exit(1)
