#!/usr/bin/python3
"""Installs the build into a fresh prefix and checks the tree a desktop reads: the programs in bin/,
the desktop entry and the AppStream metainfo (each validated by its own validator), the icon as
SVG and as PNG sizes in the hicolor theme, the starter examples library, and the manual with its
pictures. The installed
program answers --version and --help without a display, and without one otherwise says in one
line that it needs one.

    install_tree.py --build BUILD_DIR
"""

import argparse
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

APP = "org.example.orbelin"
SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)


class Failure(AssertionError):
    pass


def expect(ok, what):
    if not ok:
        raise Failure(what)


def run(cmd, **kw):
    return subprocess.run(cmd, capture_output=True, text=True, timeout=120, **kw)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    expect(head[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is not a PNG")
    return struct.unpack(">II", head[16:24])


def check(build, prefix):
    r = run(["cmake", "--install", build, "--prefix", prefix])
    expect(r.returncode == 0, "cmake --install failed:\n" + r.stdout + r.stderr)

    for name in ("orbelin", "orbelin-render", "orbelin-metafile"):
        path = os.path.join(prefix, "bin", name)
        expect(os.path.isfile(path) and os.access(path, os.X_OK), f"bin/{name} is not an installed program")

    share = os.path.join(prefix, "share")
    desktop = os.path.join(share, "applications", APP + ".desktop")
    expect(os.path.isfile(desktop), "the desktop entry is missing")
    r = run(["desktop-file-validate", desktop])
    expect(r.returncode == 0 and not r.stdout.strip(), "desktop-file-validate: " + r.stdout + r.stderr)
    with open(desktop) as f:
        entry = f.read()
    expect(re.search(r"^Exec=orbelin %f$", entry, re.M), "the entry does not hand a file to orbelin")
    expect(re.search(rf"^Icon={re.escape(APP)}$", entry, re.M), "the entry does not name the icon")

    metainfo = os.path.join(share, "metainfo", APP + ".metainfo.xml")
    expect(os.path.isfile(metainfo), "the metainfo is missing")
    r = run(["appstreamcli", "validate", "--no-net", "--pedantic", metainfo])
    expect(r.returncode == 0, "appstreamcli validate: " + r.stdout + r.stderr)
    version = run([os.path.join(prefix, "bin", "orbelin"), "--version"], env=dict(os.environ, DISPLAY=""))
    expect(version.returncode == 0 and re.fullmatch(r"Orbelin \d+\.\d+\.\d+\n", version.stdout),
           f"orbelin --version printed {version.stdout!r} {version.stderr!r} ({version.returncode})")
    with open(metainfo) as f:
        expect(f'<release version="{version.stdout.split()[1]}"' in f.read(),
               "the metainfo's release is not the program's version")

    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    helped = run([os.path.join(prefix, "bin", "orbelin"), "--help"], env=env)
    expect(helped.returncode == 0 and helped.stdout.startswith("Usage: orbelin [options] [picture]"),
           f"orbelin --help without a display printed {helped.stdout!r} {helped.stderr!r}")
    started = run([os.path.join(prefix, "bin", "orbelin")], env=env)
    expect(started.returncode == 1 and len(started.stderr.splitlines()) == 1
           and "needs a graphical display" in started.stderr,
           f"orbelin without a display ended with {started.returncode}: {started.stderr!r}")

    icons = os.path.join(share, "icons", "hicolor")
    svg = os.path.join(icons, "scalable", "apps", APP + ".svg")
    expect(os.path.isfile(svg), "the scalable icon is missing")
    with open(svg) as f:
        expect("<svg" in f.read(), "the scalable icon is not an SVG picture")
    for size in SIZES:
        png = os.path.join(icons, f"{size}x{size}", "apps", APP + ".png")
        expect(os.path.isfile(png), f"the {size} px icon is missing")
        expect(png_size(png) == (size, size), f"the {size} px icon is {png_size(png)}")

    examples = os.path.join(share, "orbelin", "examples")
    with open(os.path.join(examples, "examples.lst"), "rb") as f:
        listing = f.read().decode("latin-1")
    bitmaps = re.findall(r"^file: (\S+)\r$", listing, re.M)
    expect(len(bitmaps) >= 5, f"the starter library holds {len(bitmaps)} examples")
    for name in bitmaps:
        with open(os.path.join(examples, name), "rb") as f:
            expect(f.read(2) == b"BM", f"starter example {name} is not a bitmap")

    manual = os.path.join(share, "doc", "orbelin", "manual")
    expect(os.path.isfile(os.path.join(manual, "index.md")), "the manual is not installed")
    with open(os.path.join(manual, "index.md"), encoding="utf-8") as f:
        pictures = re.findall(r"!\[[^\]]*\]\(([^)]+)\)", f.read())
    expect(len(pictures) >= 4, f"the manual shows {len(pictures)} pictures")
    for name in pictures:
        path = os.path.join(manual, name)
        expect(os.path.isfile(path) and png_size(path)[0] > 100, f"the manual's picture {name} is missing")

    out = os.path.join(os.path.dirname(prefix), "drawn.png")
    r = run([os.path.join(prefix, "bin", "orbelin-render"), "-o", out, "1; 72; 16; 40; 1; 3; 0;"])
    expect(r.returncode == 0 and os.path.getsize(out) > 0, "the installed orbelin-render drew nothing: " + r.stderr)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    args = ap.parse_args()
    missing = [t for t in ("desktop-file-validate", "appstreamcli") if shutil.which(t) is None]
    if missing:
        print("missing tools (scripts/install-deps.sh installs them): " + " ".join(missing))
        return 1
    tmp = tempfile.mkdtemp(prefix="orbelin-install-")
    try:
        check(args.build, os.path.join(tmp, "prefix"))
    except Failure as e:
        print(f"FAIL: {e}")
        return 1
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    print("the installed tree is complete and validates")
    return 0


if __name__ == "__main__":
    sys.exit(main())
