#!/usr/bin/python3
"""Takes the manual's pictures from the real program, in a virtual X session (Xvfb + openbox, the
end-to-end suite's session) driven by real key presses and clicks.

    docs/manual/make-pictures.py --program build/orbelin [--examples build/examples]

The pictures are written into docs/manual/pictures/.
"""

import argparse
import os
import shutil
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "e2e"))
from e2e import Orbelin, start_session  # noqa: E402
from xsession import write_png  # noqa: E402

PICTURES = os.path.join(HERE, "pictures")
# The Drawings panel's list in the main window: its top below the menu bar and the dock's title,
# and the height of a row (its 48-pixel picture and a margin).
DRAWINGS_TOP = 40
DRAWINGS_ROW = 50


def shoot(x, name, windows, over=()):
    """The screen's part that holds the frames of `windows`, each window of `over` drawn from its
    own contents (Xvfb leaves a window black while it lies inside another of the program's)."""
    time.sleep(0.6)  # the windows have painted
    width, height, rgb = x.grab("root")
    rgb = bytearray(rgb)
    for w in over:
        wx, wy, ww, wh = x.geometry(w)
        _, _, own = x.grab(w)
        for row in range(wh):
            at = ((wy + row) * width + wx) * 3
            rgb[at:at + ww * 3] = own[row * ww * 3:(row + 1) * ww * 3]
    frames = [x.frame(w) for w in windows]
    left = max(0, min(f[0] for f in frames))
    top = max(0, min(f[1] for f in frames))
    right = min(width, max(f[0] + f[2] for f in frames))
    bottom = min(height, max(f[1] + f[3] for f in frames))
    out = bytearray()
    for row in range(top, bottom):
        line = bytearray(b"\xff" * ((right - left) * 3))  # white where no window stands
        for fx, fy, fw, fh in frames:
            if fy <= row < fy + fh:
                a, b = max(fx, left), min(fx + fw, right)
                line[(a - left) * 3:(b - left) * 3] = rgb[(row * width + a) * 3:(row * width + b) * 3]
        out += line
    write_png(os.path.join(PICTURES, name), right - left, bottom - top, bytes(out))
    print("wrote", name, right - left, "x", bottom - top)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--examples")
    args = ap.parse_args()
    os.makedirs(PICTURES, exist_ok=True)
    tmp = tempfile.mkdtemp(prefix="orbelin-pictures-")
    app = os.path.join(tmp, "app")
    os.makedirs(app)
    shutil.copy2(args.program, app)
    helper = os.path.join(os.path.dirname(args.program), "orbelin-metafile")
    if os.path.exists(helper):
        shutil.copy2(helper, app)
    if args.examples and os.path.isdir(args.examples):
        shutil.copytree(args.examples, os.path.join(app, "examples"))
    x = start_session(tmp)
    try:
        o = Orbelin(x, app)
        x.key("ctrl+n")
        dialog = o.window("New bitmap")
        x.wait_active(dialog)
        shoot(x, "new-bitmap.png", [dialog], over=[dialog])
        x.key("Return")
        x.wait_gone(dialog)
        o.colour = o.window("(Pen|Start|End|Background) color")

        # A blue spiral, then a larger one in red and a gradient around them.
        o.palette_click(38)
        o.colour_ok()
        o.start_and_wait()
        o.palette_click(8)
        o.colour_ok()
        o.type_scale("150")
        o.start_and_wait()
        shoot(x, "colour-window.png", [o.colour])
        shoot(x, "main-window.png", [o.main, o.colour])

        # A third drawing; the middle one hidden by its row in the Drawings panel (the latest on
        # top: the middle row), selected so that its outline shows.
        o.type_scale("80")
        o.start_and_wait()
        _, _, width, _ = x.geometry(o.main)
        x.click_in(o.main, width - 150, DRAWINGS_TOP + DRAWINGS_ROW + DRAWINGS_ROW // 2)
        x.key("space")
        shoot(x, "drawings-panel.png", [o.main, o.colour])

        x.key("ctrl+shift+e")
        export = o.window("Export")
        x.wait_active(export)
        x.key("Down", "Down")
        shoot(x, "export.png", [export], over=[export])
        x.key("Escape")
        x.wait_gone(export)
        # Cancel keeps no choice: the dialog opens on SVG again, and Down four times is G-code.
        x.key("ctrl+shift+e")
        export = o.window("Export")
        x.wait_active(export)
        x.key("Down", "Down", "Down", "Down")
        shoot(x, "export-machine.png", [export], over=[export])
        x.key("Escape")
        x.wait_gone(export)

        x.key("ctrl+v")
        browser = o.window("Example: .*")
        x.wait_active(browser)
        shoot(x, "examples.png", [browser], over=[browser])
        x.key("Escape")
        x.wait_gone(browser)

        # Surprise me: a new curve in the preview, its seed in the status line; then Evolve.
        x.key("F5")
        shoot(x, "surprise.png", [o.main, o.colour])
        x.key("ctrl+shift+v")
        evolve = o.window("Evolve")
        x.wait_active(evolve)
        shoot(x, "evolve.png", [evolve], over=[evolve])
        x.key("Escape")
        x.wait_gone(evolve)
        o.proc.kill()
    finally:
        x.close()
        shutil.rmtree(tmp, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
