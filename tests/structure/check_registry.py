#!/usr/bin/env python3
"""One test class, or one test function, of an executable that holds several can be run alone.

Runs a test executable of two or more classes as a person reruns one failing case: by naming a
function, a class, or a class and a function, and with -o for the results, and checks that exactly
what was named ran and that each class's results were kept.

Usage: check_registry.py EXECUTABLE
"""

import os
import re
import subprocess
import sys
import tempfile

PASSED = re.compile(r"^PASS   : (\w+)::(\w+)\(", re.M)


def run(exe, *args, cwd=None):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    done = subprocess.run([exe, *args], capture_output=True, text=True, env=env, cwd=cwd, timeout=240)
    return done.returncode, done.stdout + done.stderr


def ran(output):
    """The (class, function) pairs that passed, without the set-up and clean-up functions."""
    return {(c, f) for c, f in PASSED.findall(output) if f not in ("initTestCase", "cleanupTestCase")}


def main():
    exe = os.path.abspath(sys.argv[1])
    faults = []
    status, listed = run(exe, "-classes")
    classes = listed.split()
    if status != 0 or len(classes) < 2:
        print(f"{exe} -classes gave {status} and {classes}: need an executable of two or more classes")
        return 1
    first, second = classes[0], classes[1]

    def functions_of(name):
        status, listing = run(exe, name, "-functions")
        return status, [line.strip()[:-2] for line in listing.splitlines() if line.strip().endswith("()")]

    status, names = functions_of(first)
    others = set(functions_of(second)[1])
    only_first = [n for n in names if n not in others]
    if status != 0 or not only_first:
        print(f"{exe} {first} -functions gave {status} and {names}: need a function of its own")
        return 1
    function = only_first[-1]

    cases = [
        ([function], {(first, function)}),
        ([f"{first}::{function}"], {(first, function)}),
    ]
    for args, expected in cases:
        status, output = run(exe, *args)
        if status != 0 or ran(output) != expected:
            faults.append(f"{' '.join(args)}: status {status}, ran {sorted(ran(output))}, expected {sorted(expected)}")

    status, output = run(exe, second)
    if status != 0 or not ran(output) or {c for c, _ in ran(output)} != {second}:
        faults.append(f"{second}: status {status}, ran {sorted(ran(output))}")

    status, output = run(exe, "noSuchTestFunction")
    if status == 0:
        faults.append("a name that matches nothing was not an error")

    with tempfile.TemporaryDirectory() as folder:
        status, output = run(exe, "-o", os.path.join(folder, "results.txt") + ",txt", f"{first}::{function}",
                             second)
        for name in (first, second):
            path = os.path.join(folder, f"results-{name}.txt")
            if not os.path.isfile(path):
                faults.append(f"-o with two classes: no {os.path.basename(path)} (status {status})")
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            if f"{name}::" not in text or any(f"{other}::" in text for other in classes if other != name):
                faults.append(f"{os.path.basename(path)} does not hold the results of {name} alone")

    for fault in faults:
        print(fault)
    if faults:
        return 1
    print(f"{os.path.basename(exe)}: {function}, {first}::{function}, {second} and -o per class ran alone")
    return 0


if __name__ == "__main__":
    sys.exit(main())
