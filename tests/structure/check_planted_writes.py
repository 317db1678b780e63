#!/usr/bin/env python3
"""The include-rule checker against planted files: each row plants one source line in a small tree
and says whether the checker must reject it (a write of a document field outside src/document) or
let it pass (a read, a comparison, a comment, or a write inside src/document).

Usage: check_planted_writes.py CHECKER
"""

import subprocess
import sys
import tempfile
from pathlib import Path

# (name, folder the line is planted in, the line, whether the checker must reject it)
ROWS = [
    ("assignment in run", "run", "void f(S& s) { s.Drawn = true; }", True),
    ("through a pointer", "mainwindow", "void f(S* s) { s->Saved = false; }", True),
    ("spaced assignment", "photos", "void f(S& state_) { state_.Cleared   =  false; }", True),
    ("has a file", "examples", "void f(S& p) { p.state.HasFile = true; }", True),
    ("photo mode", "slides", "void f(S& s) { s.PhotoMode = !s.PhotoMode; }", True),
    ("name assigned", "export", "void f(S& s) { s.DocumentName = QString(); }", True),
    ("name cleared in place", "colour", "void f(S& s) { s.DocumentName.clear(); }", True),
    ("compound assignment", "about", "void f(S& s) { s.Drawn |= true; }", True),
    ("exchanged", "desktop", "void f(S& s) { std::exchange(s.Saved, true); }", True),
    ("comparison", "run", "bool f(const S& s) { return s.Drawn == true; }", False),
    ("read", "mainwindow", "bool f(const S& s) { const bool d = s.Saved; return d; }", False),
    ("not-equal", "examples", "bool f(const S& s) { return s.Cleared != false; }", False),
    ("name read", "export", "QString f(const S& s) { return s.DocumentName; }", False),
    ("comment", "run", "int f() { return 0; } // s.Drawn = true is the document's", False),
    ("other field", "run", "void f(S& s) { s.DrawnLines = 1; }", False),
    ("the document itself", "document", "void f(S& s) { s.Drawn = true; s.DocumentName.clear(); }", False),
]


def main() -> int:
    checker = sys.argv[1]
    faults = []
    for name, folder, line, rejected in ROWS:
        with tempfile.TemporaryDirectory() as top:
            planted = Path(top) / "src" / folder / "Planted.cpp"
            planted.parent.mkdir(parents=True)
            planted.write_text(line + "\n", encoding="utf-8")
            core = Path(top) / "core_sources.txt"
            core.write_text("", encoding="utf-8")
            result = subprocess.run([sys.executable, checker, top, str(core)], capture_output=True, text=True)
            named = f"src/{folder}/Planted.cpp:1: writes the document's" in result.stdout
            if rejected and (result.returncode == 0 or not named):
                faults.append(f"{name}: the planted write was not rejected\n{result.stdout}")
            if not rejected and result.returncode != 0:
                faults.append(f"{name}: a line that writes nothing was rejected\n{result.stdout}")
    for fault in faults:
        print(fault)
    print(f"{len(ROWS) - len(faults)} of {len(ROWS)} planted rows as expected")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
