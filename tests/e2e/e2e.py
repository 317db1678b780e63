#!/usr/bin/python3
"""End-to-end run of Orbelin in a real X session (Xvfb + openbox), driven by real input events.

The program runs from a copy in a temporary folder (its application folder), so nothing is
written beside the build. Results are read from the files the program writes and from what the
window manager knows of its windows.

    e2e.py --program build/orbelin --render build/tools/orbelin-render --examples build/examples
           [--manual build/manual] [--shot-dir DIR] [--keep]
"""

import argparse
import os
import re
import shutil
import struct
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import E2EError, XSession, missing_tools, poll, write_png  # noqa: E402

TWIPS = 15  # twips per pixel at 96 DPI
STATUS = 300 // TWIPS  # the status line along the bottom, once an image exists
# The Drawings panel's list in the main window: the top of its first row below the menu bar and the
# dock's title, and the height of a row (its 48-pixel picture and a margin).
DRAWINGS_TOP = 40
DRAWINGS_ROW = 50
DEFAULT = "1; 72; 16; 40; 1; 3; 0;"


def bitmap_pixels(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:2] != b"BM":
        raise E2EError(f"{path} is not a Windows bitmap")
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height = struct.unpack_from("<ii", data, 18)
    bits = struct.unpack_from("<H", data, 28)[0]
    return width, height, bits, data[offset:]


def bitmap_rgb(path):
    """The size and the pixels, top row first, as red, green, blue bytes, of a 24- or 32-bit
    Windows bitmap."""
    width, height, bits, data = bitmap_pixels(path)
    step = bits // 8
    stride = (width * step + 3) // 4 * 4
    rows = []
    for row in range(abs(height)):
        line = data[row * stride: row * stride + width * step]
        rgb = bytearray(width * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = line[2::step], line[1::step], line[0::step]
        rows.append(bytes(rgb))
    if height > 0:
        rows.reverse()
    return width, abs(height), b"".join(rows)


def bitmap_colours(path):
    """The set of (red, green, blue) colours of a 24- or 32-bit Windows bitmap."""
    width, height, bits, data = bitmap_pixels(path)
    step, found = bits // 8, set()
    stride = (width * step + 3) // 4 * 4
    for row in range(abs(height)):
        line = data[row * stride: row * stride + width * step]
        found.update(zip(line[2::step], line[1::step], line[0::step]))
    return found


def pdf_image_size(data):
    """The size in points of the one picture a PDF's first page paints: the content stream's
    matrices (q, Q, cm) walked up to the picture's Do."""
    import zlib
    for m in re.finditer(rb"stream\r?\n", data):
        end = data.find(b"endstream", m.end())
        try:
            content = zlib.decompress(data[m.end():end])
        except zlib.error:
            content = data[m.end():end]
        if b" Do" not in content:
            continue
        ctm, saved, operands = (1, 0, 0, 1, 0, 0), [], []
        for token in content.split():
            if token == b"q":
                saved.append(ctm)
            elif token == b"Q":
                ctm = saved.pop() if saved else ctm
            elif token == b"cm":
                a, b, c, d, e, f = (float(v) for v in operands[-6:])
                A, B, C, D, E, F = ctm
                ctm = (a * A + b * C, a * B + b * D, c * A + d * C, c * B + d * D,
                       e * A + f * C + E, e * B + f * D + F)
            elif token == b"Do":
                return abs(ctm[0]) + abs(ctm[2]), abs(ctm[1]) + abs(ctm[3])
            if token[:1].isalpha() and token not in (b"true", b"false"):
                operands = []
            else:
                operands.append(token)
    raise E2EError("the PDF paints no picture")


class Orbelin:
    """The running program, seen from outside."""

    def __init__(self, x, folder):
        self.x, self.folder = x, folder
        self.proc = x.start([os.path.join(folder, "orbelin")], cwd=x.env["HOME"])
        self.main = x.wait_window("Orbelin", self.proc.pid, timeout=60)
        x.wait_active(self.main)
        self.colour = None

    def window(self, title, timeout=15):
        return self.x.wait_window(title, self.proc.pid, timeout)

    def wait_title(self, title, timeout=15):
        poll(f"the main window's title {title!r}", lambda: self.x.title(self.main) == title, timeout)

    # The classic frames of the parameter panel lie along the bottom of the client area, above the
    # status line, as if the panel were 1620 twips high (its head rows lie above them).
    def panel_top(self):
        _, _, _, h = self.x.geometry(self.main)
        return h - STATUS - 1620 // TWIPS

    def scale_box(self):
        return ((165 + 4560 + 600) // TWIPS + 30, self.panel_top() + (30 + 200) // TWIPS + 11)

    def click_scale_box(self):
        self.x.click_in(self.main, *self.scale_box())

    def type_scale(self, text):
        self.click_scale_box()
        self.x.key("End", "shift+Home")
        self.x.type(text)
        self.x.key("Return")

    def start_and_wait(self, timeout=60):
        """Start (Alt+S) and wait for the run's end: the colour window is unmapped while the run
        draws and mapped again when it ends."""
        with self.x.watch(self.colour) as events:
            self.x.key("alt+s")
            events.wait("UnmapNotify", timeout)
            events.wait("MapNotify", timeout)

    def save_as(self, path, written=None):
        """Save As under `path`; the file appears as `written` (default: `path`)."""
        written = written or path
        self.x.key("ctrl+a")
        dialog = self.window("Save bitmap")
        self.x.wait_active(dialog)
        self.x.key("ctrl+a")
        self.x.type(path)
        self.x.key("Return")
        self.x.wait_gone(dialog)
        poll(f"{written} to be written", lambda: os.path.exists(written))
        self.wait_title("Orbelin - " + os.path.basename(written))

    def new_bitmap(self):
        self.x.key("ctrl+n")
        dialog = self.window("New bitmap")
        self.x.wait_active(dialog)
        self.x.key("Return")
        self.x.wait_gone(dialog)
        self.wait_title("Orbelin - Untitled")
        self.colour = self.window("(Pen|Start|End|Background) color")

    def colour_shift(self):
        """The colour window's controls stand in the middle of a window widened for its title."""
        return (self.x.geometry(self.colour)[2] - 1950 // TWIPS) // 2

    def palette_click(self, index):
        column, row = 8 - index // 6, index % 6 + 1
        self.x.click_in(self.colour, self.colour_shift() + (240 * (column - 1) + 127) // TWIPS,
                        (120 + 240 * (row - 1) + 127) // TWIPS)

    def colour_ok(self):
        self.x.click_in(self.colour, self.colour_shift() + (120 + 1695 // 2) // TWIPS, (3720 + 375 // 2) // TWIPS)


def start_session(workdir, tries=3):
    """An X session; a server that went away under the window manager's start is started again."""
    for attempt in range(tries):
        try:
            return XSession(workdir=workdir)
        except E2EError as e:
            print(f"the X session did not start ({e}); trying again", flush=True)
            if attempt == tries - 1:
                raise
            time.sleep(1)


class Suite:
    def __init__(self, args):
        self.args = args
        self.tmp = tempfile.mkdtemp(prefix="orbelin-e2e-")
        self.app = os.path.join(self.tmp, "app")
        os.makedirs(self.app)
        shutil.copy2(args.program, self.app)
        # The metafile reader stands beside the program, as in the build.
        helper = os.path.join(os.path.dirname(args.program), "orbelin-metafile")
        if os.path.exists(helper):
            shutil.copy2(helper, self.app)
        if args.examples and os.path.isdir(args.examples):
            shutil.copytree(args.examples, os.path.join(self.app, "examples"))
        # The manual (Help, Contents) stands beside the program, as in the build.
        manual = getattr(args, "manual", None)
        if manual and os.path.isdir(manual):
            shutil.copytree(manual, os.path.join(self.app, "manual"))
        self.out = os.path.join(self.tmp, "out")
        os.makedirs(self.out)
        self.x = start_session(self.tmp)
        self.failures = []
        self.o = None

    def path(self, name):
        return os.path.join(self.out, name)

    def render(self, name, records, scale=100):
        path = self.path(name)
        self.x.run([self.args.render, "--size", "320x240", "--scale", str(scale), "-o", path] + records)
        return path

    def same_picture(self, a, b):
        """Whether two Windows bitmaps hold the same size and pixels (their resolution may differ)."""
        return bitmap_pixels(a) == bitmap_pixels(b)

    def expect(self, ok, what):
        if not ok:
            raise E2EError(what)

    def case(self, name, fn):
        began = time.monotonic()
        try:
            fn()
            print(f"PASS  {name} ({time.monotonic() - began:.1f} s)", flush=True)
        except Exception as e:  # a failed case is reported with a screenshot, the next one runs
            self.failures.append(name)
            shot = os.path.join(self.args.shot_dir or self.tmp, f"fail-{name}.png")
            try:
                self.x.screenshot(shot)
            except Exception:
                shot = "(no screenshot)"
            print(f"FAIL  {name}: {e}\n      screen: {shot}", flush=True)
            try:
                active = self.x.active()
                print(f"      active window: {active} {self.x.title(active)!r}", flush=True)
            except Exception:
                pass
            proc = self.program()
            if proc is not None and proc.poll() is not None:
                print(f"      the program ended with {proc.returncode}: "
                      + proc.stdout.read().decode(errors="replace")[-2000:], flush=True)

    # ---- cases -------------------------------------------------------------------------------

    def new_canvas(self):
        self.o = Orbelin.__new__(Orbelin)
        Orbelin.__init__(self.o, self.x, self.app)
        self.o.new_bitmap()
        self.check_colour_window_beside()

    def check_colour_window_beside(self):
        o, x = self.o, self.x
        def placed():
            mx, my, mw, mh = x.frame(o.main)
            cx, cy, cw, ch = x.frame(o.colour)
            on_screen = cx >= 0 and cy >= 0 and cx + cw <= x.width and cy + ch <= x.height
            outside = abs(cx - (mx + mw)) <= 2 and abs(cy - my) <= 1
            inside = mx + mw - cw - 8 <= cx <= mx + mw - cw and my + 60 <= cy <= my + 120
            tools_right = x.geometry(o.main)[0] + 1755 // TWIPS
            return on_screen and (outside or inside) and cx >= tools_right
        poll("the colour window beside the main window, on the screen and off the tool panel", placed, 10)

    def typed_scale_then_start(self):
        o = self.o
        o.save_as(self.path("blank.bmp"))
        o.type_scale("50")
        o.start_and_wait()
        o.save_as(self.path("scale50.bmp"))
        self.expect(self.same_picture(self.path("scale50.bmp"), self.render("want50.bmp", [DEFAULT], 50)),
                    "the spiral after typing 50 and Enter is not drawn at 50%")

    def undo_redo(self):
        o = self.o
        o.x.key("ctrl+u")
        o.save_as(self.path("undone.bmp"))
        self.expect(self.same_picture(self.path("undone.bmp"), self.path("blank.bmp")),
                    "Undo did not bring back the blank canvas")
        o.x.key("ctrl+r")
        o.save_as(self.path("redone.bmp"))
        self.expect(self.same_picture(self.path("redone.bmp"), self.path("scale50.bmp")),
                    "Redo did not bring back the spiral")

    def shortcuts_in_scale_box(self):
        o, x = self.o, self.x
        # Ctrl+Insert with the focus in the scale box copies the canvas...
        o.click_scale_box()
        x.key("ctrl+Insert")
        o.new_bitmap()
        # ...and Shift+Insert there pastes it onto the new canvas (Paste follows the clipboard).
        o.click_scale_box()
        x.key("shift+Insert")
        o.wait_title("Orbelin - Untitled")
        x.key("Tab")  # out of the box, where Ctrl+A selects the text
        o.save_as(self.path("pasted.bmp"))
        self.expect(self.same_picture(self.path("pasted.bmp"), self.path("scale50.bmp")),
                    "Copy and Paste from the scale box did not carry the drawing")
        # The keys that edit text edit the box: Ctrl+A, "60", Enter takes 60 % and writes no file
        # (Save As would have); Ctrl+A, Ctrl+X cuts it, Ctrl+V puts it back, Ctrl+Z undoes a
        # typed digit. Nothing opens; the program goes on.
        o.click_scale_box()
        x.key("ctrl+a")
        time.sleep(0.5)
        self.expect(not any("Save" in t for t in x.windows(o.proc.pid).values()),
                    "Ctrl+A in the scale box opened Save As: " + str(x.windows(o.proc.pid)))
        x.type("60")
        x.key("Return")
        x.key("ctrl+a", "ctrl+x", "ctrl+v")
        x.type("5")
        x.key("ctrl+z", "Return")
        self.expect(o.proc.poll() is None, "Ctrl+X in the scale box ended the program")
        # Ctrl+V on another control views the examples.
        x.key("Tab")
        x.key("ctrl+v")
        browser = o.window(r"Example.*")
        x.key("Escape")
        x.run(["xdotool", "windowclose", str(browser)], check=False) if x.is_viewable(browser) else None
        x.wait_gone(browser)
        # The box holds 60%: typing 50 and Enter gives 50 % again.
        o.type_scale("50")
        o.start_and_wait()
        o.save_as(self.path("again50.bmp"))
        self.expect(self.same_picture(self.path("again50.bmp"),
                                      self.render("pasted50.bmp", [DEFAULT, DEFAULT], 50)),
                    "the scale box's text changed under the shortcuts")

    def colour_and_keyboard(self):
        o, x = self.o, self.x
        o.new_bitmap()
        o.palette_click(8)  # red
        o.colour_ok()
        # From the scale box, Tab reaches the first circle's slider; the arrow moves it.
        o.type_scale("100")
        x.key("Tab", "Right")
        o.start_and_wait()
        o.save_as(self.path("red73.bmp"))
        self.expect(self.same_picture(self.path("red73.bmp"),
                                      self.render("want-red73.bmp", ["1; 73; 16; 40; 1; 3; 255;"])),
                    "the red spiral with a first radius of 73 was not drawn")

    def maximise_restore(self):
        o, x = self.o, self.x
        def toggle():
            fx, fy, fw, _ = x.frame(o.main)
            x.run(["xdotool", "mousemove", "--sync", str(fx + fw // 2), str(fy + 8),
                   "click", "--repeat", "2", "--delay", "60", "1"])
        def maximised():
            return "MAXIMIZED_HORZ" in x.run(["xprop", "-id", str(o.main), "_NET_WM_STATE"]).stdout
        toggle()
        poll("the main window to be maximised", maximised)
        poll("the main window to fill the screen", lambda: x.frame(o.main)[2] >= x.width - 2)
        self.check_colour_window_beside()
        if self.args.shot_dir:
            time.sleep(1)  # only for the picture: let both windows finish painting
            x.screenshot(os.path.join(self.args.shot_dir, "maximised.png"), over=[o.colour])
        toggle()
        poll("the main window to be restored", lambda: not maximised())
        poll("the main window back to its size", lambda: x.frame(o.main)[2] < x.width - 100)
        self.check_colour_window_beside()

    def save_formats(self):
        o = self.o
        o.save_as(self.path("plain"), self.path("plain.bmp"))
        self.expect(self.same_picture(self.path("plain.bmp"), self.path("red73.bmp")),
                    "a name without an extension was not saved as a bitmap with .bmp")
        o.save_as(self.path("ring.png"))
        with open(self.path("ring.png"), "rb") as f:
            self.expect(f.read(8) == b"\x89PNG\r\n\x1a\n", "ring.png was not written as PNG")
        o.save_as(self.path("y.jpg"))
        with open(self.path("y.jpg"), "rb") as f:
            self.expect(f.read(3) == b"\xff\xd8\xff", "y.jpg was not written as JPEG")
        # Save As now proposes JPEG: a name typed without an extension gets .jpg.
        o.save_as(self.path("z"), self.path("z.jpg"))
        with open(self.path("z.jpg"), "rb") as f:
            self.expect(f.read(3) == b"\xff\xd8\xff", "z.jpg was not written as JPEG")

    def export(self, choose, title, path, written=None, shot=None):
        """File, Export (Ctrl+Shift+E): `choose` keys in the dialog, then the file name `path`; the
        file appears as `written` (default: `path`). The keys are plain ones for the focused format
        option: a mnemonic may reach the dialog before the toolkit has taken it as its active
        window, and would be lost."""
        written = written or path
        o, x = self.o, self.x
        x.key("ctrl+shift+e")
        dialog = o.window("Export")
        x.wait_active(dialog)
        if choose:
            x.key(*choose)
        if self.args.shot_dir:
            time.sleep(0.5)  # only for the picture
            name = shot or f"export-{title.split()[-1]}.png"
            x.screenshot(os.path.join(self.args.shot_dir, name), over=[dialog])
        x.key("Return")
        x.wait_gone(dialog)
        save = o.window(title)
        x.wait_active(save)
        x.key("ctrl+a")
        x.type(path)
        x.key("Return")
        x.wait_gone(save)
        poll(f"{written} to be written", lambda: os.path.exists(written) and os.path.getsize(written) > 0, 30)
        with open(written, "rb") as f:
            return f.read()

    def export_svg_and_gif(self):
        svg = self.export(None, "Export SVG", self.path("red73.svg"))
        self.expect(b'viewBox="0 0 320 240"' in svg and svg.count(b"<path ") == 1
                    and b'stroke="#ff0000" stroke-width="3"' in svg,
                    "the exported SVG does not hold the red spiral as one path")
        gif = self.export(["Down", "Down"], "Export animation", self.path("red73.gif"))
        self.expect(gif[:6] == b"GIF89a" and struct.unpack_from("<HH", gif, 6) == (320, 240),
                    "the export is not a 320 x 240 GIF")
        frames = gif.count(b"\x21\xf9\x04")
        self.expect(frames == 60, f"the animation has {frames} frames, not 60")

    def export_kind_decides_ending(self):
        """SVG chosen and a name typed with .png: the file is written as SVG under .svg."""
        # The dialog opens on the kind chosen last (the GIF): Up twice goes back to SVG.
        svg = self.export(["Up", "Up"], "Export SVG", self.path("x.png"), self.path("x.svg"))
        self.expect(svg.startswith(b"<?xml") and b"<svg " in svg, "x.svg does not hold SVG")
        self.expect(not os.path.exists(self.path("x.png")), "x.png was written")

    def export_for_plotting(self):
        """SVG For plotting (Tab to the check box, Space): millimetres and a layer per pen."""
        svg = self.export(["Tab", "space"], "Export SVG for plotting", self.path("plot.svg"),
                          shot="export-plot.png")
        self.expect(b'width="210mm" height="297mm" viewBox="0 0 210 297"' in svg
                    and svg.count(b'inkscape:groupmode="layer"') == 1 and b'stroke="#ff0000"' in svg
                    and b"<rect" not in svg,
                    "the plot SVG is not an A4 sheet with one layer of the red spiral")

    def gif_width_typed(self):
        """Typing 640 into the GIF width of a 320 pixel wide canvas: refused with a message (not cut
        to 64 or 320), the box keeps the keyboard; 160 typed over it makes a 160 x 120 GIF."""
        o, x = self.o, self.x
        x.key("ctrl+shift+e")
        dialog = o.window("Export")
        x.wait_active(dialog)
        x.key("Down", "Down")  # the GIF option
        x.key("alt+w", "ctrl+a")
        x.type("640")
        x.key("Return")
        message = o.window("Orbelin 2.1")
        x.wait_active(message)
        self.expect(x.find("Export", o.proc.pid) == dialog, "the Export dialog closed on a width of 640")
        x.key("Return")
        x.wait_gone(message)
        x.wait_active(dialog)
        x.type("160")
        x.key("Return")
        x.wait_gone(dialog)
        save = o.window("Export animation")
        x.wait_active(save)
        path = self.path("narrow.gif")
        x.key("ctrl+a")
        x.type(path)
        x.key("Return")
        x.wait_gone(save)
        poll(f"{path} to be written", lambda: os.path.exists(path) and os.path.getsize(path) > 0, 30)
        with open(path, "rb") as f:
            gif = f.read()
        self.expect(gif[:6] == b"GIF89a" and struct.unpack_from("<HH", gif, 6) == (160, 120),
                    f"the animation is {struct.unpack_from('<HH', gif, 6)}, not 160 x 120")

    def export_for_machines(self):
        """G-code and a theta-rho track through the dialog by keys: from the GIF chosen last, Down
        twice to G-code (the servo plotter's profile), then Down to theta-rho; each reads back."""
        gcode = self.export(["Down", "Down"], "Export G-code", self.path("machine.nc"),
                            shot="export-gcode.png")
        lines = gcode.decode().splitlines()
        down, stretches, wrong = False, 0, 0
        for line in lines:
            if line == "M3 S90":
                down, stretches = True, stretches + 1
            elif line == "M3 S30":
                down = False
            elif line.startswith("G1 X") and not down or line.startswith("G0 X") and down:
                wrong += 1
        drawing = [line for line in lines if line.startswith("G1 X")]
        self.expect(lines[0].startswith("; Orbelin ") and "G21" in lines and "G90" in lines and stretches >= 1
                    and wrong == 0 and not down and "M0" not in lines,
                    f"the G-code does not draw with the servo's pen down only ({stretches} stretches, "
                    f"{wrong} moves with the pen the wrong way)")
        xs = [float(line.split()[1][1:]) for line in drawing]
        ys = [float(line.split()[2][1:]) for line in drawing]
        self.expect(len(drawing) > 100 and min(xs) >= 0 and max(xs) <= 210 and min(ys) >= 0 and max(ys) <= 297,
                    "the G-code's drawing moves leave the A4 sheet")
        track = self.export(["Down"], "Export theta-rho track", self.path("sand.thr"))
        rows = [line.split() for line in track.decode().splitlines() if line and not line.startswith("#")]
        self.expect(len(rows) > 1000 and rows[0][1] == "0.00000" and rows[-1][1] == "0.00000"
                    and all(0.0 <= float(r[1]) <= 1.0 for r in rows),
                    "the theta-rho track does not run from the centre back to the centre within the table")
    def smooth_png(self, path, width):
        """File, Export, PNG redrawn with smooth edges `width` pixels wide, by its keys, into `path`.
        Returns once the file name is given: the picture is drawn beside the window."""
        o, x = self.o, self.x
        x.key("ctrl+shift+e")
        dialog = o.window("Export")
        x.wait_active(dialog)
        time.sleep(0.5)  # the access keys reach the dialog once the toolkit has made it active
        for key in ("alt+p", "alt+r", "alt+x"):  # each option enables the next
            x.key(key)
            time.sleep(0.3)
        x.key("Tab", "ctrl+a")
        x.type(str(width))
        x.key("Return")
        x.wait_gone(dialog)
        save = o.window("Export PNG")
        x.wait_active(save)
        x.key("ctrl+a")
        x.type(path)
        x.key("Return")
        x.wait_gone(save)

    def smooth_export_beside_the_window(self):
        """The largest smooth PNG: the progress window comes while the picture is drawn and the
        picture is written whole; a second one cancelled by Escape in that window stops at once and
        leaves neither the file nor a temporary."""
        o, x = self.o, self.x
        folder = self.path("smooth")
        os.makedirs(folder)
        large = os.path.join(folder, "large.png")
        self.smooth_png(large, 16384)
        progress = o.window("Orbelin 2.1", timeout=5)
        poll(f"{large} to be written", lambda: os.path.exists(large), 300)
        x.wait_gone(progress, 10)
        with open(large, "rb") as f:
            head = f.read(24)
        self.expect(head[:8] == b"\x89PNG\r\n\x1a\n" and struct.unpack(">II", head[16:24])[0] == 16384,
                    "the smooth export is not a PNG 16384 pixels wide")
        os.remove(large)
        x.wait_active(o.main)
        self.smooth_png(large, 16384)
        progress = o.window("Orbelin 2.1", timeout=5)
        x.wait_active(progress)
        x.key("Escape")
        began = time.monotonic()
        x.wait_gone(progress, 2)
        print(f"      the progress window went {(time.monotonic() - began) * 1000:.0f} ms after Escape",
              flush=True)
        time.sleep(0.5)
        self.expect(os.listdir(folder) == [], f"the cancelled export left {os.listdir(folder)}")
        x.wait_active(o.main)

    def manual_on_f1(self):
        """F1 opens the manual that ships with the program in its help window, with its pictures;
        Esc closes it and Ctrl+B still opens About."""
        o, x = self.o, self.x
        o.click_scale_box()
        x.key("F1")
        help_window = o.window("Orbelin Help")
        x.wait_active(help_window)
        time.sleep(0.5)  # the page and its pictures are laid out
        _, _, width, height = x.geometry(help_window)
        _, _, rgb = x.grab(help_window)
        colours = {rgb[i:i + 3] for i in range(0, len(rgb), 3 * 97)}
        self.expect(width > 400 and height > 300 and len(colours) > 20,
                    f"the help window ({width} x {height}, {len(colours)} colours) shows no manual with pictures")
        if self.args.shot_dir:
            x.screenshot(os.path.join(self.args.shot_dir, "manual.png"), help_window)
        x.key("Escape")
        x.wait_gone(help_window)
        x.key("ctrl+b")
        about = o.window("About program.*")
        x.key("Return")
        x.wait_gone(about)

    def longest_gradient(self):
        """The Gradient option and the longest run there is: twenty passes (the pen width slider at
        its end) of radii 149 and 80 (80 turns), 2,304,000 segments."""
        o, x = self.o, self.x
        x.click_in(o.main, 20, 213)  # the Gradient option
        _, _, _, h = x.geometry(o.main)
        top = o.panel_top()
        x.click_in(o.main, 100, top + (30 + 240) // TWIPS + 7)
        x.key("End")
        x.click_in(o.main, 100, top + (600 + 240) // TWIPS + 7)
        x.key("End", "Left")
        x.click_in(o.main, (2280 + 1200) // TWIPS, top + (600 + 240) // TWIPS + 7)
        x.key("End")

    def stop_gradient(self):
        o, x = self.o, self.x
        o.new_bitmap()
        self.longest_gradient()
        # Start and Stop as two clicks on the same button 20 ms apart: the second waits in the
        # queue until the run first handles its events, however slow the machine is to report
        # that the run has begun.
        gx, gy, _, _ = x.geometry(o.main)
        x.run(["xdotool", "mousemove", "--sync", str(gx + 58), str(gy + 92)])  # the Start button
        with x.watch(o.colour) as events:
            x.run(["xdotool", "click", "--repeat", "2", "--delay", "20", "1"])
            events.wait("UnmapNotify", 10)
            events.wait("MapNotify", 60)
        # The colour window comes back beside the main window, which keeps the keyboard.
        time.sleep(0.5)
        self.expect(x.active() == o.main, "the colour window took the keyboard when it came back")
        o.save_as(self.path("stopped.bmp"))
        colours = bitmap_colours(self.path("stopped.bmp"))
        self.expect(len(colours) > 1, "nothing was drawn before the stop")
        # A whole run leaves all twenty pass colours (the last one white, as the background).
        self.expect(len(colours) < 20, f"{len(colours)} colours: the run went on after the stop")
        # The pen is still red from the colour window case; the passes run from black to white.
        self.expect((255, 0, 0) not in colours,
                    "the stopped gradient holds a stroke in the red pen colour")

    def surprise_back_evolve(self):
        """F5 three times and Alt+Left twice bring back the first surprise's controls; Evolve: two
        children clicked, Back, Draw, and Undo leaves the canvas blank again."""
        o, x = self.o, self.x
        o.new_bitmap()
        blank, first, again = (self.path(n) for n in ("explore-blank.bmp", "explore-a.bmp", "explore-a2.bmp"))
        o.save_as(blank)
        x.key("F5")
        o.start_and_wait()
        o.save_as(first)
        self.expect(not self.same_picture(first, blank), "F5 and Start drew nothing")
        x.key("ctrl+u")
        x.key("F5", "F5")
        x.key("alt+Left", "alt+Left")
        o.start_and_wait()
        o.save_as(again)
        self.expect(self.same_picture(again, first),
                    "Alt+Left twice after F5 twice did not bring back the first surprise")
        x.key("ctrl+u")

        x.key("ctrl+shift+v")
        evolve = o.window("Evolve")
        x.wait_active(evolve)
        _, _, w, h = x.geometry(evolve)
        grid = h - 50  # the buttons' row lies under the grid
        x.click_in(evolve, w // 6, grid // 6)  # the child at the top left
        x.click_in(evolve, 5 * w // 6, 5 * grid // 6)  # then the one at the bottom right
        x.key("alt+b")
        with x.watch(o.colour) as events:
            x.key("alt+d")
            events.wait("UnmapNotify", 60)
            events.wait("MapNotify", 60)
        # The run leaves the keyboard with Evolve; Escape closes it and gives it back to the main window.
        x.wait_active(evolve)
        x.key("Escape")
        x.wait_gone(evolve)
        x.wait_active(o.main)
        drawn, undone = self.path("explore-drawn.bmp"), self.path("explore-undone.bmp")
        o.save_as(drawn)
        self.expect(not self.same_picture(drawn, blank), "Evolve's Draw drew nothing")
        x.key("ctrl+u")
        o.save_as(undone)
        self.expect(self.same_picture(undone, blank), "Undo did not take back Evolve's drawing")
        # Back once more: the controls and the scale from before the first surprise, for the cases after.
        x.key("alt+Left")

    def photo_then_save(self):
        o, x = self.o, self.x
        photo = self.path("meadow.png")
        write_png(photo, 64, 48, bytes([30, 160, 60]) * 64 * 48)
        with open(photo, "rb") as f:
            before = f.read()
        x.key("ctrl+l")
        dialog = o.window("Load photo")
        x.wait_active(dialog)
        x.key("ctrl+a")
        x.type(photo)
        x.key("Return")
        x.wait_gone(dialog)
        poll("the photo's name in the title", lambda: "meadow" in (x.title(o.main) or ""))
        x.key("ctrl+s")
        dialog = o.window("Save bitmap")
        x.wait_active(dialog)
        x.key("Return")  # the proposed name
        x.wait_gone(dialog)
        written = self.path("meadow.bmp")
        poll("meadow.bmp to be written", lambda: os.path.exists(written))
        with open(photo, "rb") as f:
            self.expect(f.read() == before, "saving changed the loaded photo")
        width, height, _, _ = bitmap_pixels(written)
        self.expect((width, abs(height)) == (64, 48), "meadow.bmp does not hold the photo's size")
        self.expect((30, 160, 60) in bitmap_colours(written), "meadow.bmp does not hold the photo")

    def helpers_of(self, pid):
        """The metafile readers the program has started and the system still holds."""
        found = []
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open(f"/proc/{entry}/stat") as f:
                    stat = f.read()
            except OSError:
                continue
            name = stat[stat.index("(") + 1: stat.rindex(")")]
            if name.startswith("orbelin-metafil") and int(stat[stat.rindex(")") + 2:].split()[1]) == pid:
                found.append(int(entry))
        return found

    def slow_metafile_escape(self):
        """A metafile that keeps its reader busy for seconds: the reading window comes, Escape
        ends the reader at once and the saved photo stays the document."""
        o, x = self.o, self.x
        slow = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "photos", "hostile",
                            "wmf-huge-pen.wmf")
        picture = self.path("drawing.wmf")
        shutil.copy(slow, picture)
        title = x.title(o.main)
        x.key("ctrl+l")
        dialog = o.window("Load photo")
        x.wait_active(dialog)
        x.key("ctrl+a")
        x.type(picture)
        x.key("Return")
        x.wait_gone(dialog)
        reading = o.window("Orbelin 2.1", timeout=5)
        x.wait_active(reading)
        self.expect(self.helpers_of(o.proc.pid), "no metafile reader runs while the window shows")
        x.key("Escape")
        began = time.monotonic()
        poll("the metafile reader to end", lambda: not self.helpers_of(o.proc.pid), 2)
        ended = time.monotonic() - began
        x.wait_gone(reading, 2)
        print(f"      the reader ended {ended * 1000:.0f} ms after Escape", flush=True)
        self.expect(x.title(o.main) == title, f"the title changed to {x.title(o.main)!r}")
        o.save_as(self.path("after-escape.bmp"))
        self.expect(self.same_picture(self.path("after-escape.bmp"), self.path("meadow.bmp")),
                    "the canvas changed under a cancelled reading")

    def slides(self):
        o, x = self.o, self.x
        folder = self.path("slides")
        os.makedirs(folder)
        o.new_bitmap()
        x.click_in(o.main, 21, 383)  # the slide Save box
        dialog = o.window("Slide Options")
        x.wait_active(dialog)
        x.click_in(dialog, 26, 51)  # the path box
        x.key("ctrl+a")
        x.type(folder)
        x.key("Return")
        x.wait_gone(dialog)
        o.start_and_wait()
        frames = poll("numbered frames in the chosen folder",
                      lambda: sorted(f for f in os.listdir(folder) if f.endswith(".bmp")))
        self.expect("1.bmp" in frames, f"the frames are {frames}, without 1.bmp")
        self.expect(bitmap_pixels(os.path.join(folder, "1.bmp"))[:2] == (320, 240),
                    "1.bmp does not hold the canvas")
        o.save_as(self.path("slid.bmp"))  # leaves nothing to offer saving at the exit

    def close_during_run(self):
        """The close box (Alt+F4 through the window manager) during a long gradient with slides:
        the closing question comes while the run waits; Cancel lets the run carry on to its end,
        with every slide and the picture of an undisturbed run."""
        o, x = self.o, self.x
        folder = self.path("closing")
        os.makedirs(folder)
        o.new_bitmap()
        self.longest_gradient()
        # Slides into a fresh folder: the slide Save box asks for the folder when it is ticked
        # (an earlier case may have left it ticked: then the first click unticks it).
        x.click_in(o.main, 21, 383)
        try:
            dialog = o.window("Slide Options", 3)
        except E2EError:
            x.click_in(o.main, 21, 383)
            dialog = o.window("Slide Options")
        x.wait_active(dialog)
        x.click_in(dialog, 26, 51)  # the path box
        x.key("ctrl+a")
        x.type(folder)
        x.key("Return")
        x.wait_gone(dialog)
        x.wait_active(o.main)
        with x.watch(o.colour) as events:
            x.key("alt+s")
            events.wait("UnmapNotify", 10)
            x.key("alt+F4")
            question = o.window("Orbelin 2.1")
            # The question came while the run was under way (the colour window comes back when it ends).
            self.expect(not x.is_viewable(o.colour), "the run had ended before the closing question came")
            x.wait_active(question)
            x.key("Escape")  # Cancel
            x.wait_gone(question)
            events.wait("MapNotify", 120)
        frames = sorted(int(f[:-4]) for f in os.listdir(folder) if f.endswith(".bmp"))
        self.expect(frames == list(range(1, 11)), f"the slides are {frames}, not 1 to 10")
        o.save_as(self.path("closing.bmp"))  # also leaves nothing to offer saving at the exit
        want = self.render("closing-want.bmp", ["2; 149; 80; 40; 1; 20; 0; 16777215;"])
        self.expect(self.same_picture(self.path("closing.bmp"), want),
                    "the drawing closed and cancelled differs from the undisturbed one")
        self.expect(bitmap_rgb(os.path.join(folder, "10.bmp")) == bitmap_rgb(want),
                    "the last slide is not the finished drawing")

    def print_pdf(self):
        o, x = self.o, self.x
        home = x.env["HOME"]

        def print_once(keys):
            """Prints to the PDF the dialog proposes, after `keys` in the dialog; the PDF's bytes."""
            for f in os.listdir(home):
                if f.endswith(".pdf"):
                    os.remove(os.path.join(home, f))
            x.key("ctrl+p")
            dialog = o.window("Print.*")
            x.wait_active(dialog)
            for key in keys:
                x.key(key)
                time.sleep(0.3)  # the dialog lays out what the key shows before the next one
            x.key("Return")
            x.wait_gone(dialog)
            pdfs = lambda: [f for f in os.listdir(home) if f.endswith(".pdf") and os.path.getsize(os.path.join(home, f)) > 0]
            found = poll("a printed PDF", pdfs, 20)
            # The PDF is named after the document.
            name = os.path.splitext(os.path.basename(x.title(o.main).split(" - ", 1)[1]))[0]
            self.expect(len(found) == 1 and found[0].startswith(name), f"printed to {found}, not after {name}")
            path = os.path.join(home, found[0])
            poll("the PDF to be complete", lambda: open(path, "rb").read().rstrip().endswith(b"%%EOF"))
            with open(path, "rb") as f:
                return f.read()

        actual = print_once([])
        self.expect(actual.startswith(b"%PDF-"), "the printed file is not a PDF")
        # Options, the Picture size tab, Fit to page: the picture fills the page's width.
        fitted = print_once(["alt+o", "alt+s", "alt+t"])
        (aw, ah), (fw, fh) = pdf_image_size(actual), pdf_image_size(fitted)
        self.expect(fw > 2 * aw and abs(fw / fh - aw / ah) < 0.01,
                    f"Fit to page printed {fw:.0f} x {fh:.0f} pt, actual size {aw:.0f} x {ah:.0f} pt")

    def examples(self):
        """The examples file's examples: (number, bitmap, records) each."""
        with open(os.path.join(self.app, "examples", "examples.lst"), encoding="latin-1") as f:
            text = f.read()
        return re.findall(r"\[Example\] (\d+)\r?\nfile: (\S+)\r?\n((?:\d+\) .*\r?\n)*)", text)

    def curve_kinds(self):
        """A curve of each kind beyond the circles, by keys and clicks, each with a gradient along
        the curve: a gear kit in four turned copies, a chain of rotors there and back, a wheel on a
        stadium track in three cycles. Add example takes each drawing's record; the record holds
        what was chosen and draws the canvas again in orbelin-render."""
        o, x = self.o, self.x

        def drawn(name, fields, shaped=True):
            x.key("Tab")
            o.save_as(self.path(name + ".bmp"))
            count = len(self.examples())
            x.key("ctrl+d")
            browser = o.window("Example: " + str(count + 1))
            x.wait_active(browser)
            x.key("alt+o")
            x.wait_gone(browser)
            record = self.examples()[-1][2].strip().splitlines()[-1].split(") ", 1)[1].strip()
            missing = [f for f in fields if f + ";" not in record]
            self.expect(record.startswith("3; ") == shaped and not missing,
                        f"the {name} record {record!r} lacks {missing}")
            self.expect(self.same_picture(self.path(name + ".bmp"), self.render(name + "-want.bmp", [record])),
                        f"the {name} canvas is not the picture of its record {record!r}")

        def number(keys, value):
            x.key(*keys)
            x.key("ctrl+a")
            x.type(value)
            x.key("Tab")

        o.new_bitmap()
        o.type_scale("100")
        x.key("Tab")
        x.click_in(o.main, 20, 213)  # the Gradient option
        x.key("alt+k", "Down")  # the gear kit
        x.key("alt+l", "Tab", "ctrl+a")  # the wheel, then its hole
        x.type("5")
        x.key("Tab")
        x.key("alt+n", "Down")  # the gradient along the curve
        number(["alt+p"], "4")  # copies
        number(["alt+t"], "15")  # each turned by 15 degrees
        o.start_and_wait()
        drawn("kit", ["kind=kit", "ring=96", "wheel=36", "hole=5", "face=inside", "colouring=along", "copies=4",
                      "turn=15"])

        o.new_bitmap()
        x.key("alt+k", "Down")  # the rotors, with their three arms
        x.key("alt+n", "Down")  # there and back
        number(["alt+p"], "1")
        o.start_and_wait()
        drawn("rotors", ["kind=rotors", "arms=60@1,30@-7,12@17+90", "colouring=along-return", "copies=1"])

        o.new_bitmap()
        x.key("alt+k", "Down")  # the track
        x.key("alt+l", "Up", "Up", "Up")  # the smallest wheel, 24 teeth
        x.key("alt+n", "Down")  # cycles
        number(["alt+y"], "3")
        o.start_and_wait()
        # The hole chosen for the kit stays chosen.
        drawn("track", ["kind=track", "track=stadium", "teeth=144", "wheel=24", "hole=5", "colouring=cycles-3"])

        # Back to the circles and the gradient by passes: the classic panel and a classic record.
        o.new_bitmap()
        x.key("alt+k", "Home")
        x.key("alt+n", "Home")
        x.click_in(o.main, 20, 213 - 57)  # the Simple option
        o.start_and_wait()
        drawn("circles", [], shaped=False)

    def examples_add_apply(self):
        o, x = self.o, self.x
        examples = self.examples
        before = examples()
        o.new_bitmap()
        o.start_and_wait()
        o.save_as(self.path("example-drawn.bmp"))
        # Add example writes the canvas and the drawing's record, then shows the new example.
        x.key("ctrl+d")
        number = str(max([int(n) for n, _, _ in before] + [0]) + 1)
        browser = o.window("Example: " + str(len(before) + 1))
        added = examples()
        self.expect(len(added) == len(before) + 1, "Add example did not append an example")
        got_number, bitmap, records = added[-1]
        self.expect(got_number == number and bitmap == number + ".bmp",
                    f"the new example is [{got_number}] {bitmap}, not number {number}")
        self.expect(self.same_picture(os.path.join(self.app, "examples", bitmap), self.path("example-drawn.bmp")),
                    "the example's bitmap is not the canvas")
        lines = records.strip().splitlines()
        self.expect(len(lines) == 1, f"the example holds {len(lines)} records for one drawing")
        record = lines[0].split(") ", 1)[1].strip()
        self.expect(self.same_picture(self.path("example-drawn.bmp"),
                                      self.render("example-want.bmp", [record])),
                    f"the record {record!r} does not draw the canvas")
        x.wait_active(browser)
        x.key("alt+o")
        x.wait_gone(browser)
        # Move the first radius away, then take the record back through View examples and Apply.
        o.type_scale("100")
        x.key("Tab", "Right", "Right")
        x.key("ctrl+v")
        browser = o.window("Example: " + str(len(added)))
        x.wait_active(browser)
        x.click_in(browser, (240 + 600) // TWIPS, (4560 + 100) // TWIPS)  # the record in the list
        x.click_in(browser, (3240 + 120 + 1335 // 2) // TWIPS, (4320 + 240 + 450 // 2) // TWIPS)  # Apply
        x.key("alt+o")
        x.wait_gone(browser)
        o.new_bitmap()
        o.start_and_wait()
        o.save_as(self.path("example-applied.bmp"))
        self.expect(self.same_picture(self.path("example-applied.bmp"), self.path("example-drawn.bmp")),
                    "the applied example does not draw the same spiral again")

    def render_design(self, name, background, drawings):
        """A Windows bitmap of the drawings, each (scale, record, shown) centred on a 320 x 240
        canvas of `background` (r, g, b), drawn by orbelin-render from a design."""
        lines = ["Orbelin design 2", "canvas 320 240", "background #%02x%02x%02x" % background, "picture none"]
        for scale, record, shown in drawings:
            lines.append(f"drawing scale={scale} centre=160,120 segments=all{'' if shown else ' shown=no'} "
                         f"record={record}")
        lines.append("end")
        svg = self.path(name + ".svg")
        with open(svg, "w", encoding="ascii") as f:
            f.write('<svg xmlns="http://www.w3.org/2000/svg" width="320" height="240"><metadata>'
                    '<orbelin:design xmlns:orbelin="urn:orbelin:design">' + "\n".join(lines) + "\n"
                    "</orbelin:design></metadata></svg>\n")
        path = self.path(name)
        self.x.run([self.args.render, "--design", svg, "-o", path])
        return path

    def drawings_panel(self):
        """Three spirals; in the Drawings panel the middle one hidden, the first deleted, the last
        recoloured and moved, by clicks and keys; then every step undone back to the three, and
        redone, each canvas compared with the design drawn by orbelin-render."""
        o, x = self.o, self.x
        o.new_bitmap()
        o.type_scale("100")
        x.key("Tab")
        o.save_as(self.path("panel-blank.bmp"))
        _, _, rgb = bitmap_rgb(self.path("panel-blank.bmp"))
        background = tuple(rgb[0:3])
        a, b, c = (100, DEFAULT), (150, DEFAULT), (60, DEFAULT)
        o.start_and_wait()
        o.type_scale("150")
        o.start_and_wait()
        o.type_scale("60")
        o.start_and_wait()
        red = "1; 72; 16; 40; 1; 3; 255;"
        _, _, width, _ = x.geometry(o.main)

        def row(r):
            """Clicks row r of the list (0: the top, the latest drawing)."""
            x.click_in(o.main, width - 150, DRAWINGS_TOP + DRAWINGS_ROW * r + DRAWINGS_ROW // 2)

        def check(name, drawings):
            x.key("Tab")  # out of the scale box, where Ctrl+A selects the text
            o.save_as(self.path(name + ".bmp"))
            want = self.render_design(name + "-want.bmp", background, drawings)
            self.expect(self.same_picture(self.path(name + ".bmp"), want),
                        f"after {name} the canvas is not the document {drawings}")

        check("three", [(*a, True), (*b, True), (*c, True)])
        row(1)
        x.key("space")  # hide the middle one
        check("hidden", [(*a, True), (*b, False), (*c, True)])
        row(2)
        x.key("Delete")  # the first drawing, at the bottom
        check("deleted", [(*b, False), (*c, True)])
        # The pen red, then the top drawing recoloured through Edit > Drawing > Recolour.
        o.palette_click(8)
        o.colour_ok()
        row(0)
        x.key("alt+e", "d", "c")
        check("recoloured", [(*b, False), (60, red, True)])
        row(0)
        x.key("ctrl+Down")  # the recoloured one below the hidden one, which is shown again
        row(0)
        x.key("space")
        check("moved", [(60, red, True), (*b, True)])
        # Undo every step back to the three drawings (the show and the move both lead back to the
        # recoloured canvas: the drawing moved under is hidden), then redo them all.
        for step, name in enumerate(["recoloured", "recoloured", "deleted", "hidden", "three"]):
            x.key("ctrl+z", "Tab")
            o.save_as(self.path(f"undo-{step}.bmp"))
            self.expect(self.same_picture(self.path(f"undo-{step}.bmp"), self.path(name + ".bmp")),
                        f"Undo {step + 1} did not bring back the canvas {name}")
        for _ in range(5):
            x.key("ctrl+y")
        x.key("Tab")
        o.save_as(self.path("redone-all.bmp"))
        self.expect(self.same_picture(self.path("redone-all.bmp"), self.path("moved.bmp")),
                    "Redo of every step did not bring back the last canvas")

    def canvas_origin(self):
        """The canvas's top left corner in the main window, found on a capture of a canvas shown
        at 100 %: the first place where a run of its background colour as long as the canvas
        begins, down the column just inside its left edge and along the row below its top."""
        o, x = self.o, self.x
        w, h, rgb = x.grab(o.main)
        px = lambda cx, cy: rgb[(cy * w + cx) * 3:(cy * w + cx) * 3 + 3]
        def run_start(points, length):
            points = list(points)
            for i in range(len(points) - length):
                first = px(*points[i])
                if all(px(*points[i + k]) == first for k in range(0, length, 3)):
                    return points[i]
            raise E2EError("no canvas found on the screen")
        left = 1860 // TWIPS + 2
        _, top = run_start(((left, cy) for cy in range(h)), 230)
        cx, _ = run_start(((cx, top + 2) for cx in range(w)), 310)
        return cx, top

    def preview_follows_dragged_slider(self):
        o, x = self.o, self.x
        o.new_bitmap()
        o.type_scale("100")
        x.key("Tab")  # out of the box, where Ctrl+A selects the text
        o.save_as(self.path("preview-before.bmp"))
        _, _, _, h = x.geometry(o.main)
        # The canvas frame: right of the tool panel, below the toolbar, above the panels.
        region = (1860 // TWIPS, 720 // TWIPS, 1860 // TWIPS + 320, o.panel_top() - 4)
        def canvas_pixels():
            w, _, rgb = x.grab(o.main)
            return [rgb[(cy * w + region[0]) * 3:(cy * w + region[2]) * 3] for cy in range(region[1], region[3])]
        before = canvas_pixels()
        # The thumb of the first radius (value 72 of 1..150) dragged to the right with the mouse.
        top = o.panel_top() + (30 + 600 + 240) // TWIPS
        left, width = (165 + 120) // TWIPS, 2040 // TWIPS
        extent = 225 // TWIPS
        track = width - 2 * extent
        thumb = left + extent + (track - extent) * (72 - 1) // (150 - 1) + extent // 2
        gx, gy, _, _ = x.geometry(o.main)
        x.run(["xdotool", "mousemove", "--sync", str(gx + thumb), str(gy + top + 7)])
        x.run(["xdotool", "mousedown", "1"])
        for step in range(1, 7):
            x.run(["xdotool", "mousemove", "--sync", str(gx + thumb + 4 * step), str(gy + top + 7)])
            time.sleep(0.05)
        x.run(["xdotool", "mouseup", "1"])
        poll("the preview to move with the slider", lambda: canvas_pixels() != before, 10)
        x.screenshot(os.path.join(self.args.shot_dir or self.tmp, "preview-dragged.png"), o.main)
        o.save_as(self.path("preview-after.bmp"))
        with open(self.path("preview-before.bmp"), "rb") as a, open(self.path("preview-after.bmp"), "rb") as b:
            self.expect(a.read() == b.read(), "the file saved after the preview moved is not the same")
        # The slider (it has the keyboard after the drag) back to 72, and a blank canvas for the
        # cases after this one.
        x.key("Home")
        x.run(["xdotool", "key", "--clearmodifiers", "--repeat", "71", "--delay", "5", "Right"])
        o.new_bitmap()

    def zoomed_centre_then_draw(self):
        """On the blank canvas of the first case, with the program's first parameters."""
        o, x = self.o, self.x
        ox, oy = self.canvas_origin()
        gx, gy, _, _ = x.geometry(o.main)
        # Ctrl+wheel, three notches up about canvas pixel (150, 100): 200, 300, 400 %.
        px, py = gx + ox + 150, gy + oy + 100
        x.run(["xdotool", "mousemove", "--sync", str(px), str(py)])
        x.run(["xdotool", "keydown", "ctrl", "click", "4", "click", "4", "click", "4", "keyup", "ctrl"])
        time.sleep(0.3)
        x.screenshot(os.path.join(self.args.shot_dir or self.tmp, "zoom-400.png"), o.main)
        # Set centre, and a click 22 and 14 screen pixels further: canvas pixel (155, 103).
        x.key("ctrl+e")
        x.click(px + 22, py + 14)
        o.start_and_wait()
        o.save_as(self.path("centre400.bmp"))
        want = self.path("want-centre.bmp")
        x.run([self.args.render, "--size", "320x240", "--center", "155,103", "-o", want, DEFAULT])
        self.expect(self.same_picture(self.path("centre400.bmp"), want),
                    "the spiral drawn after setting the centre at 400 % is not centred on pixel 155, 103")

    def exit_from_scale_box(self):
        o, x = self.o, self.x
        # In the box Ctrl+X cuts its text; once the focus has left it, Ctrl+X is Exit.
        o.click_scale_box()
        x.key("ctrl+x")
        time.sleep(0.5)
        self.expect(o.proc.poll() is None, "Ctrl+X in the scale box ended the program")
        x.key("ctrl+z", "Tab", "ctrl+x")
        poll("the program to end on Ctrl+X", lambda: o.proc.poll() is not None, 15)

    def run(self):
        """Runs the cases, then ends the program and the X session; the temporary folder goes when
        every case passed (and --keep is not given)."""
        began = time.monotonic()
        try:
            self.run_cases()
        finally:
            proc = self.program()
            if proc is not None and proc.poll() is None:
                proc.kill()
            self.x.close()
            self.after_session()
            if not self.args.keep and not self.failures:
                shutil.rmtree(self.tmp, ignore_errors=True)
        print(f"{len(self.failures)} failed; {time.monotonic() - began:.1f} s", flush=True)
        return 1 if self.failures else 0

    def program(self):
        """The program's process, when one was started."""
        return getattr(self.o, "proc", None)

    def after_session(self):
        """What a suite undoes once the X session is closed."""

    def run_cases(self):
        self.case("new canvas, colour window beside", self.new_canvas)
        if self.failures:
            return  # every other case goes on with this program
        for name, fn in [("Ctrl+wheel to 400 %, set the centre, draw", self.zoomed_centre_then_draw),
                         ("a dragged slider moves the preview, not the file", self.preview_follows_dragged_slider),
                         ("typed scale, Enter, Start", self.typed_scale_then_start),
                         ("undo and redo", self.undo_redo),
                         ("keys edit the scale box, shortcuts work beside it", self.shortcuts_in_scale_box),
                         ("the Drawings panel: hide, delete, recolour, move, undo, redo", self.drawings_panel),
                         ("colour window and keyboard", self.colour_and_keyboard),
                         ("maximise and restore", self.maximise_restore),
                         ("Save As PNG and a name without extension", self.save_formats),
                         ("Export SVG and GIF", self.export_svg_and_gif),
                         ("Export SVG typed as .png", self.export_kind_decides_ending),
                         ("Export SVG for plotting", self.export_for_plotting),
                         ("GIF width typed as 640", self.gif_width_typed),
                         ("Export G-code and a theta-rho track", self.export_for_machines),
                         ("the largest smooth PNG beside the window, then Escape",
                          self.smooth_export_beside_the_window),
                         ("F1 opens the manual", self.manual_on_f1),
                         ("Stop during a gradient", self.stop_gradient),
                         ("Surprise me, Back, Evolve, Draw, Undo", self.surprise_back_evolve),
                         ("load photo, then Save", self.photo_then_save),
                         ("a slow metafile, then Escape", self.slow_metafile_escape),
                         ("slides", self.slides),
                         ("print to PDF", self.print_pdf),
                         ("add an example and apply it", self.examples_add_apply),
                         ("a curve of each kind, along the curve, with copies", self.curve_kinds),
                         ("close during a run, Cancel", self.close_during_run),
                         ("Ctrl+X cuts in the scale box and exits beside it", self.exit_from_scale_box)]:
            self.case(name, fn)

def run_suite(suite, ap):
    """Parses the options common to the suites beside `ap`'s own and runs `suite` with them."""
    ap.add_argument("--render", required=True)
    ap.add_argument("--shot-dir")
    ap.add_argument("--keep", action="store_true")
    args = ap.parse_args()
    missing = missing_tools()
    if missing:
        print("missing tools (scripts/install-deps.sh installs them): " + " ".join(missing))
        return 1
    return suite(args).run()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--examples")
    ap.add_argument("--manual")
    return run_suite(Suite, ap)

if __name__ == "__main__":
    sys.exit(main())
