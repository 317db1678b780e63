#!/usr/bin/python3
"""The program started without a graphical display: one line on standard error that says so, and
status 1; --help and --version still answer. Run for the built program and a display that does
not exist as well as none at all.

    no_display.py --program BUILD_DIR/orbelin
"""

import argparse
import os
import subprocess
import sys


def run(program, args, env):
    return subprocess.run([program] + args, capture_output=True, text=True, timeout=60, env=env)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    args = ap.parse_args()
    bare = {k: v for k, v in os.environ.items()
            if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    failures = []
    cases = [("no display", bare, "none was found"),
             ("a display that does not exist", dict(bare, DISPLAY=":4711"), "could not open :4711")]
    for name, env, reason in cases:
        r = run(args.program, [], env)
        lines = r.stderr.splitlines()
        if r.returncode != 1 or len(lines) != 1 or "needs a graphical display" not in lines[0] \
                or reason not in lines[0] or r.stdout:
            failures.append(f"{name}: status {r.returncode}, stdout {r.stdout!r}, stderr {r.stderr!r}")
    for option, stream in (("--help", "Usage: orbelin"), ("--version", "Orbelin ")):
        r = run(args.program, [option], bare)
        if r.returncode != 0 or not r.stdout.startswith(stream):
            failures.append(f"{option} without a display: status {r.returncode}, {r.stdout!r} {r.stderr!r}")
    for f in failures:
        print("FAIL: " + f)
    if not failures:
        print("without a display the program says so in one line and ends with status 1")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
