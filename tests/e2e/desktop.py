#!/usr/bin/python3
"""End-to-end run of Orbelin installed as a desktop application, in a real X session (Xvfb +
openbox) driven by real input events.

The build is installed into a temporary prefix that is then made read-only, and the user's data
folder (XDG_DATA_HOME) is a temporary folder: the installed program must find its examples there,
copied from the starter set, and add to them. It is started with a picture on its command line,
and the keys other desktop programs use (Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z, Ctrl+O, F1 for the installed
manual, Ctrl+Q) are pressed in its window, and its wheel turned over a large canvas.

    desktop.py --build BUILD_DIR --render build/tools/orbelin-render [--shot-dir DIR] [--keep]
"""

import argparse
import os
import shutil
import stat
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e import DEFAULT, Orbelin, Suite, bitmap_colours, bitmap_pixels, run_suite, start_session  # noqa: E402
from xsession import E2EError, poll, write_png  # noqa: E402


def set_writable(top, writable):
    """Adds or takes away everyone's write permission on a whole tree."""
    for folder, dirs, files in os.walk(top):
        for name in [folder] + [os.path.join(folder, f) for f in files]:
            mode = os.lstat(name).st_mode
            if stat.S_ISLNK(mode):
                continue
            bits = stat.S_IWUSR | stat.S_IWGRP | stat.S_IWOTH
            os.chmod(name, (mode | stat.S_IWUSR) if writable else (mode & ~bits))


def tree(top):
    """Every path under a folder with its size and modification time."""
    found = {}
    for folder, _, files in os.walk(top):
        for name in files:
            path = os.path.join(folder, name)
            st = os.lstat(path)
            found[path] = (st.st_size, st.st_mtime_ns)
    return found


def example_count(listing):
    with open(listing, "rb") as f:
        return sum(1 for line in f.read().split(b"\r\n") if line.startswith(b"[Example]"))


class DesktopSuite(Suite):
    def __init__(self, args):
        self.args = args
        self.tmp = tempfile.mkdtemp(prefix="orbelin-desktop-")
        self.prefix = os.path.join(self.tmp, "prefix")
        r = subprocess.run(["cmake", "--install", args.build, "--prefix", self.prefix],
                           capture_output=True, text=True, timeout=120)
        if r.returncode != 0:
            raise E2EError("cmake --install failed: " + r.stdout + r.stderr)
        set_writable(self.prefix, False)
        self.installed = tree(self.prefix)
        self.data = os.path.join(self.tmp, "data")
        self.out = os.path.join(self.tmp, "out")
        os.makedirs(self.out)
        self.x = start_session(self.tmp)
        self.failures = []
        self.o = None

    def start(self, *arguments, cwd=None):
        """The installed program, started as a desktop starts it, with the given arguments, in the
        given folder (the home folder by default)."""
        o = Orbelin.__new__(Orbelin)
        o.x, o.folder, o.colour = self.x, os.path.join(self.prefix, "bin"), None
        o.proc = self.x.start([os.path.join(o.folder, "orbelin"), *arguments], cwd=cwd or self.x.env["HOME"],
                              # In a sanitizer build, the session's system libraries (D-Bus) keep
                              # memory to the end; the unit suites look for leaks of our own.
                              extra_env={"XDG_DATA_HOME": self.data, "ASAN_OPTIONS": "detect_leaks=0"})
        o.main = self.x.wait_window("Orbelin.*", o.proc.pid, timeout=60)
        self.x.wait_active(o.main)
        self.o = o
        return o

    def library(self):
        return os.path.join(self.data, "Orbelin", "examples")

    # ---- cases -------------------------------------------------------------------------------

    def picture_on_the_command_line(self):
        photo = self.path("meadow.png")
        write_png(photo, 64, 48, bytes([30, 160, 60]) * 64 * 48)
        # Named as a shell user names it: from the folder it is in.
        o = self.start("meadow.png", cwd=self.out)
        o.wait_title("Orbelin - meadow.png")
        o.colour = o.window("(Pen|Start|End|Background) color")
        o.save_as(self.path("meadow.bmp"))
        width, height, _, _ = bitmap_pixels(self.path("meadow.bmp"))
        self.expect((width, abs(height)) == (64, 48), "the saved canvas does not hold the photo's size")
        self.expect(bitmap_colours(self.path("meadow.bmp")) == {(30, 160, 60)},
                    "the saved canvas does not hold the photo")
        # Ctrl+Q ends the program (the canvas is saved: nothing to ask).
        self.x.key("ctrl+q")
        poll("the program to end on Ctrl+Q", lambda: o.proc.poll() is not None, 15)
        self.expect(o.proc.returncode == 0, f"the program ended with {o.proc.returncode}")

    def metafile_on_the_command_line(self):
        """The installed program finds its metafile helper beside itself."""
        top = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
        metafile = os.path.join(self.out, "placeable.wmf")
        shutil.copy(os.path.join(top, "fuzz", "corpus", "picture", "placeable.wmf"), metafile)
        o = self.start(metafile)
        o.wait_title("Orbelin - placeable.wmf")
        o.proc.kill()
        o.proc.wait()

    def examples_in_the_user_folder(self):
        starter = os.path.join(self.prefix, "share", "orbelin", "examples", "examples.lst")
        listing = os.path.join(self.library(), "examples.lst")
        with open(listing, "rb") as f, open(starter, "rb") as g:
            self.expect(f.read() == g.read(), "the user's library is not the starter set")
        o = self.start()
        o.x.key("ctrl+v")
        browser = o.window("Example: 1")
        o.x.key("Escape")
        o.x.wait_gone(browser)

    def standard_keys(self):
        o, x = self.o, self.x
        o.new_bitmap()
        o.save_as(self.path("blank.bmp"))
        o.start_and_wait()
        o.save_as(self.path("drawn.bmp"))
        self.expect(self.same_picture(self.path("drawn.bmp"), self.render("want.bmp", [DEFAULT])),
                    "the default spiral was not drawn")
        # In the scale box the keys edit its text and leave the canvas alone; beside it they are
        # Undo and Redo.
        steps = [("ctrl+z", "blank.bmp", False), ("ctrl+y", "drawn.bmp", False),
                 ("ctrl+z", "drawn.bmp", True), ("ctrl+shift+z", "drawn.bmp", True),
                 ("ctrl+z", "blank.bmp", False), ("ctrl+shift+z", "drawn.bmp", False)]
        for i, (key, want, in_scale_box) in enumerate(steps):
            if in_scale_box:
                o.click_scale_box()
            x.key(key)
            if in_scale_box:
                x.key("Tab")  # out of the box, where Ctrl+A selects the text
            o.save_as(self.path(f"step{i}.bmp"))
            where = " in the scale box" if in_scale_box else ""
            self.expect(self.same_picture(self.path(f"step{i}.bmp"), self.path(want)),
                        f"{key}{where} did not leave the canvas as {want}")
        x.key("ctrl+o")
        dialog = o.window("Load photo")
        x.key("Escape")
        x.wait_gone(dialog)
        o.click_scale_box()
        x.key("F1")
        manual = o.window("Orbelin Help")
        x.wait_active(manual)
        x.key("Escape")
        x.wait_gone(manual)

    def add_example(self):
        o, x = self.o, self.x
        listing = os.path.join(self.library(), "examples.lst")
        before = example_count(listing)
        x.key("ctrl+d")
        o.window(f"Example: {before + 1}")
        self.expect(example_count(listing) == before + 1, "the example was not added to the user's library")
        bitmaps = [f for f in os.listdir(self.library()) if f.endswith(".bmp")]
        self.expect(len(bitmaps) == before + 1, f"the user's library holds {len(bitmaps)} bitmaps")
        self.expect(tree(self.prefix) == self.installed, "the installed tree changed")
        self.expect(not os.path.exists(os.path.join(self.prefix, "bin", "examples")),
                    "an examples folder appeared beside the installed program")

    def wheel_scrolls(self):
        """The wheel over a canvas larger than its frame scrolls it down, Shift+wheel across; the
        wheel the other way brings it back."""
        o, x = self.o, self.x
        browser = x.find("Example: .*", o.proc.pid)
        if browser:
            x.wait_active(browser)
            x.key("alt+o")
            x.wait_gone(browser)
        width, height = 1500, 1200
        ramp = bytes(v * 255 // width for v in range(width))
        rgb = bytearray(3 * width * height)
        for row in range(height):
            line = bytearray(3 * width)
            line[0::3], line[1::3], line[2::3] = ramp, bytes([row * 255 // height]) * width, bytes([90]) * width
            rgb[row * 3 * width:(row + 1) * 3 * width] = line
        big = self.path("big.png")
        write_png(big, width, height, bytes(rgb))
        x.key("ctrl+o")
        dialog = o.window("Load photo")
        x.wait_active(dialog)
        x.key("ctrl+a")
        x.type(big)
        x.key("Return")
        x.wait_gone(dialog)
        o.wait_title("Orbelin - big.png")
        gx, gy, _, _ = x.geometry(o.main)
        x.run(["xdotool", "mousemove", "--sync", str(gx + 300), str(gy + 250)])

        def canvas_point():
            """The canvas pixel under the pointer, from the picture's colours (red across, green
            down), once the canvas has been repainted."""
            time.sleep(0.3)
            w, _, rgb = x.grab(o.main)
            at = (250 * w + 300) * 3
            return rgb[at] * width // 255, rgb[at + 1] * height // 255

        def wheel(button, times, shift=False):
            args = ["xdotool"] + (["keydown", "shift"] if shift else [])
            args += ["click", "--repeat", str(times), "--delay", "60", button]
            x.run(args + (["keyup", "shift"] if shift else []))

        sx, sy = start = canvas_point()
        wheel("5", 3)
        dx, dy = down = canvas_point()
        self.expect(dx == sx and dy > sy + 100, f"the wheel moved the canvas from {start} to {down}")
        wheel("5", 2, shift=True)
        ax, ay = across = canvas_point()
        self.expect(ax > dx + 60 and ay == dy, f"Shift+wheel moved the canvas from {down} to {across}")
        wheel("4", 2, shift=True)
        back = canvas_point()
        self.expect(back == down, f"Shift+wheel back moved the canvas from {across} to {back}, not {down}")
        wheel("4", 3)
        top = canvas_point()
        self.expect(top == start, f"the wheel back moved the canvas from {back} to {top}, not {start}")

    def run_cases(self):
        cases = [("orbelin PICTURE starts with the photo; Ctrl+Q ends it", self.picture_on_the_command_line),
                 ("a metafile on the command line, drawn by the installed helper",
                  self.metafile_on_the_command_line),
                 ("examples found in the user's data folder", self.examples_in_the_user_folder),
                 ("Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z, Ctrl+O, F1", self.standard_keys),
                 ("add an example to the user's library", self.add_example),
                 ("the wheel scrolls a large canvas", self.wheel_scrolls)]
        for i, (name, fn) in enumerate(cases):
            self.case(name, fn)
            # The cases after the third go on with the program it started.
            if i >= 2 and (self.program() is None or self.program().poll() is not None):
                break

    def after_session(self):
        set_writable(self.prefix, True)

def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    return run_suite(DesktopSuite, ap)

if __name__ == "__main__":
    sys.exit(main())
