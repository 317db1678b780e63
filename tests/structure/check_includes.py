#!/usr/bin/env python3
"""The include rules of the source tree, checked on every test run.

1. A folder includes only the folders it may use (FOLDERS below): the arrows point one way, from
   the program down to the engine, so no folder includes another in a circle and only the main
   window's own folder (and main.cpp) includes the main window's header.
2. No file of orbelin_core reaches a ui header, directly or through other headers: a ui header is
   one whose source file is compiled into orbelin_ui, or a header that includes a Qt widget header
   or another ui header.
3. Only the document (src/document) writes the document's flags and name in the shared state: an
   assignment to Drawn, Saved, Cleared, HasFile, PhotoMode or DocumentName, or a call that changes
   the name in place, anywhere else in src/ is a fault.
4. Only the document changes its drawing list: outside src/document a DrawingList is only ever
   reached read-only (no reference or pointer to a DrawingList that is not const).

Usage: check_includes.py SOURCE_DIR CORE_SOURCES_FILE UI_QT_INCLUDE_DIR...
"""

import re
import sys
from pathlib import Path

# Each folder of src/ and the folders its files may include (its own is always allowed).
FOLDERS = {
    "common": [],
    "engine": ["common"],
    "forms": ["common", "engine"],
    "canvas": ["common", "engine", "forms"],
    "export": ["common", "engine", "forms"],
    "run": ["common", "engine", "forms", "canvas", "export", "document"],
    "slides": ["common", "engine", "forms", "canvas", "run"],
    "examples": ["common", "engine", "forms", "canvas", "run"],
    "colour": ["common", "engine", "forms", "canvas"],
    "photos": ["common", "engine", "forms", "canvas"],
    "document": ["common", "engine", "forms", "canvas", "export", "photos"],
    "about": ["common", "engine", "forms"],
    "explore": ["common", "engine", "forms", "canvas", "document", "run"],
    "desktop": ["common", "engine", "forms"],
    "mainwindow": ["common", "engine", "forms", "canvas", "export", "run", "slides", "examples", "colour",
                   "photos", "document", "about", "desktop", "explore"],
    "app": ["common", "engine", "forms", "desktop", "mainwindow"],
}

# The document's fields of the shared state, and the one folder that may write them.
DOCUMENT_FIELDS = ("Drawn", "Saved", "Cleared", "HasFile", "PhotoMode", "DocumentName")
DOCUMENT_FOLDER = "document"
FIELD_WRITE = re.compile(
    r"(?:\.|->)\s*(" + "|".join(DOCUMENT_FIELDS) + r")\b\s*"
    r"(?:(?:[-+*/|&^]|<<|>>)?=(?!=)|\.\s*(?:clear|append|prepend|replace|insert|remove|chop|truncate|"
    r"fill|resize|swap)\s*\(|\+\+|--)"
    r"|(?:\+\+|--)\s*\w+\s*(?:\.|->)\s*(" + "|".join(DOCUMENT_FIELDS) + r")\b"
    r"|std::(?:exchange|swap)\s*\(\s*\w+\s*(?:\.|->)\s*(" + "|".join(DOCUMENT_FIELDS) + r")\b")
LINE_COMMENT = re.compile(r"//[^\n]*")
MUTABLE_LIST = re.compile(r"(?<!const )\bDrawingList\s*[&*]")


def document_field_writes(text: str) -> list[tuple[int, str]]:
    """(line, field) of every write of a document field in a source text, comments left out."""
    found = []
    for number, line in enumerate(text.splitlines(), start=1):
        code = LINE_COMMENT.sub("", line)
        for match in FIELD_WRITE.finditer(code):
            found.append((number, next(g for g in match.groups() if g)))
    return found


OWN_INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SYSTEM_INCLUDE = re.compile(r'^\s*#\s*include\s+<([^>]+)>', re.M)


def includes(path: Path, pattern: re.Pattern) -> list[str]:
    return pattern.findall(path.read_text(encoding="utf-8", errors="replace"))


def main() -> int:
    top = Path(sys.argv[1]).resolve()
    src = top / "src"
    core_sources = {Path(line).resolve() for line in Path(sys.argv[2]).read_text().split(";") if line.strip()}
    ui_qt_dirs = [Path(d) for d in sys.argv[3:]]
    faults = []

    files = sorted(p for p in src.rglob("*") if p.suffix in (".h", ".cpp") and p.is_file())
    for path in files:
        folder = path.relative_to(src).parts[0]
        if folder not in FOLDERS:
            faults.append(f"{path.relative_to(top)}: the folder {folder} has no entry in the include rules")
            continue
        allowed = set(FOLDERS[folder]) | {folder}
        for inc in includes(path, OWN_INCLUDE):
            if "/" not in inc:
                continue
            target = inc.split("/")[0]
            if (src / target).is_dir() and target not in allowed:
                faults.append(f"{path.relative_to(top)}: includes {inc} ({folder} may not use {target})")

    # Rule 3: the document's fields are written only by the document.
    for path in files:
        if path.relative_to(src).parts[0] == DOCUMENT_FOLDER:
            continue
        text = path.read_text(encoding="utf-8", errors="replace")
        for line, field in document_field_writes(text):
            faults.append(f"{path.relative_to(top)}:{line}: writes the document's {field} "
                          f"(only src/{DOCUMENT_FOLDER} may)")

    # Rule 4: the drawing list is changed by the document alone.
    for path in files:
        if path.relative_to(src).parts[0] == DOCUMENT_FOLDER:
            continue
        text = path.read_text(encoding="utf-8", errors="replace")
        for number, line in enumerate(text.splitlines(), start=1):
            if MUTABLE_LIST.search(LINE_COMMENT.sub("", line)):
                faults.append(f"{path.relative_to(top)}:{number}: a DrawingList that can be changed "
                              f"(only src/{DOCUMENT_FOLDER} may change the drawings)")

    # Rule 2: which of our headers are ui headers (to a fixed point through the header-only ones).
    headers = {p.relative_to(src).as_posix(): p for p in files if p.suffix == ".h"}
    ui_sources = {p.with_suffix(".h").relative_to(src).as_posix()
                  for p in files if p.suffix == ".cpp" and p.resolve() not in core_sources
                  and p.parts[-2] not in ("helper",)}

    def widget_header(name: str) -> bool:
        return any((d / name).is_file() for d in ui_qt_dirs)

    why = {}
    for name, path in headers.items():
        cpp = path.with_suffix(".cpp")
        if cpp.is_file() and cpp.resolve() not in core_sources:
            why[name] = "compiled into orbelin_ui"
        elif any(widget_header(q) for q in includes(path, SYSTEM_INCLUDE)):
            why[name] = "includes a Qt widget header"
    changed = True
    while changed:
        changed = False
        for name, path in headers.items():
            if name in why:
                continue
            for inc in includes(path, OWN_INCLUDE):
                if inc in why:
                    why[name] = f"includes {inc}"
                    changed = True
                    break

    for path in files:
        if path.suffix != ".cpp" or path.resolve() not in core_sources:
            continue
        seen, chain = set(), [(path, [])]
        while chain:
            current, trail = chain.pop()
            for inc in includes(current, OWN_INCLUDE):
                if inc in seen or inc not in headers:
                    continue
                seen.add(inc)
                if inc in why:
                    route = " -> ".join(trail + [inc])
                    faults.append(f"{path.relative_to(top)} (orbelin_core) reaches the ui header {route} "
                                  f"({inc} {why[inc]})")
                    continue
                chain.append((headers[inc], trail + [inc]))

    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include rule(s) broken")
        return 1
    print(f"include rules hold for {len(files)} files")
    return 0


if __name__ == "__main__":
    sys.exit(main())
