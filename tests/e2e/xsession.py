"""A real X session for the end-to-end suite: Xvfb, a window manager, and input through xdotool.

Everything here talks to the program only as a person would: through the X server (key presses,
mouse clicks) and through what the window manager knows (window titles and geometry).
"""

import os
import re
import shutil
import signal
import struct
import subprocess
import time
import zlib

TOOLS = ("Xvfb", "openbox", "xdotool", "xwininfo", "xprop", "xwd", "xev")


class E2EError(AssertionError):
    pass


def missing_tools():
    return [t for t in TOOLS if shutil.which(t) is None]


def poll(what, check, timeout=15.0, interval=0.05):
    """Calls check() until it returns something true; fails with `what` after `timeout` seconds."""
    end = time.monotonic() + timeout
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() > end:
            raise E2EError("timed out waiting for " + what)
        time.sleep(interval)


class XSession:
    """Xvfb on a free display with openbox, torn down on close()."""

    def __init__(self, width=1600, height=1000, workdir=None):
        self.width, self.height = width, height
        self.procs = []
        self.workdir = workdir
        read_fd, write_fd = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{width}x{height}x24",
             "-nolisten", "tcp", "-dpi", "96", "+extension", "RANDR",
             # Without -noreset the server resets whenever its last client leaves: the window
             # manager, connecting right after the readiness check has left, can meet the reset.
             "-noreset"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        self.procs.append(xvfb)
        number = b""
        with os.fdopen(read_fd, "rb") as pipe:
            end = time.monotonic() + 20
            while not number.endswith(b"\n"):
                if time.monotonic() > end or xvfb.poll() is not None:
                    raise E2EError("Xvfb did not start")
                chunk = pipe.read(1)
                if not chunk:
                    break
                number += chunk
        self.display = ":" + number.decode().strip()
        try:
            self._start_wm(workdir)
        except BaseException:
            self.close()
            raise

    def _start_wm(self, workdir):
        self.env = dict(os.environ, DISPLAY=self.display)
        self.env.pop("QT_QPA_PLATFORM", None)
        self.env.pop("WAYLAND_DISPLAY", None)
        poll("the X server", lambda: self.run(["xwininfo", "-root"], check=False).returncode == 0)
        home = os.path.join(workdir or "/tmp", "home")
        os.makedirs(home, exist_ok=True)
        self.env["HOME"] = home
        self.env["XDG_CONFIG_HOME"] = os.path.join(home, ".config")
        self.env["XDG_RUNTIME_DIR"] = os.path.join(home, "run")
        os.makedirs(self.env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
        self.wm_log = os.path.join(home, "openbox.log")
        with open(self.wm_log, "wb") as log:
            wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env, stdin=subprocess.DEVNULL,
                                  stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
        self.procs.append(wm)

        # openbox announces itself through _NET_SUPPORTING_WM_CHECK on the root window.
        def wm_ready():
            if wm.poll() is not None:
                with open(self.wm_log, errors="replace") as f:
                    raise E2EError(f"openbox ended with {wm.returncode}: {f.read()[-1000:]}")
            return "window id" in self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False).stdout
        poll("the window manager", wm_ready, timeout=30)

    def run(self, args, check=True, timeout=20):
        r = subprocess.run(args, env=self.env, capture_output=True, text=True, timeout=timeout)
        if check and r.returncode != 0:
            raise E2EError(f"{' '.join(args)} failed: {r.stderr.strip()}")
        return r

    def start(self, args, cwd=None, extra_env=None):
        env = dict(self.env, **(extra_env or {}))
        p = subprocess.Popen(args, cwd=cwd, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                             stdin=subprocess.DEVNULL, start_new_session=True)
        self.procs.append(p)
        return p

    def close(self):
        for p in reversed(self.procs):
            if p.poll() is None:
                try:
                    os.killpg(p.pid, signal.SIGTERM) if p is not self.procs[0] else p.terminate()
                except ProcessLookupError:
                    pass
        for p in reversed(self.procs):
            try:
                p.wait(timeout=5)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()

    def watch(self, window):
        """Watches a window's map and unmap events from now on (see EventWatch)."""
        return EventWatch(self, window)

    # ---- windows -------------------------------------------------------------------------------

    def windows(self, pid=None):
        """The viewable top-level windows (of a process), as {id: title}."""
        args = ["xdotool", "search", "--all", "--onlyvisible"]
        if pid is not None:
            args += ["--pid", str(pid)]
        args += ["--name", "."]
        found = {}
        for w in self.run(args, check=False).stdout.split():
            title = self.title(int(w))
            if title is not None:
                found[int(w)] = title
        return found

    def find(self, title, pid=None):
        """A viewable window whose whole title matches the regular expression, or None."""
        for w, t in self.windows(pid).items():
            if re.fullmatch(title, t):
                return w
        return None

    def wait_window(self, title, pid=None, timeout=15):
        return poll(f"a window titled /{title}/", lambda: self.find(title, pid), timeout)

    def wait_gone(self, window, timeout=15):
        poll(f"window {window} to close", lambda: not self.is_viewable(window), timeout)

    def is_viewable(self, window):
        r = self.run(["xwininfo", "-id", str(window)], check=False)
        return r.returncode == 0 and "IsViewable" in r.stdout

    def title(self, window):
        r = self.run(["xdotool", "getwindowname", str(window)], check=False)
        return r.stdout.rstrip("\n") if r.returncode == 0 else None

    def geometry(self, window):
        """The client area on the screen: (x, y, width, height)."""
        out = self.run(["xwininfo", "-id", str(window)]).stdout
        field = lambda name: int(re.search(name + r":\s+(-?\d+)", out).group(1))
        return (field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
                field("Height"))

    def frame(self, window):
        """The window with its decoration, as the window manager framed it: (x, y, width, height)."""
        x, y, w, h = self.geometry(window)
        extents = self.run(["xprop", "-id", str(window), "_NET_FRAME_EXTENTS"], check=False).stdout
        m = re.search(r"=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)", extents)
        if not m:
            return (x, y, w, h)
        left, right, top, bottom = (int(v) for v in m.groups())
        return (x - left, y - top, w + left + right, h + top + bottom)

    def active(self):
        r = self.run(["xdotool", "getactivewindow"], check=False)
        return int(r.stdout) if r.returncode == 0 and r.stdout.strip() else None

    def wait_active(self, window, timeout=10):
        poll(f"window {window} to be active", lambda: self.active() == window, timeout)

    # ---- input ---------------------------------------------------------------------------------

    def key(self, *keys):
        for k in keys:
            self.run(["xdotool", "key", "--clearmodifiers", k])

    def type(self, text):
        self.run(["xdotool", "type", "--delay", "15", text])

    def pointer(self):
        out = self.run(["xdotool", "getmouselocation", "--shell"]).stdout
        return int(re.search(r"X=(-?\d+)", out).group(1)), int(re.search(r"Y=(-?\d+)", out).group(1))

    def click(self, x, y, button=1):
        # A --sync move waits for the pointer to arrive: only when it is elsewhere.
        if self.pointer() != (x, y):
            self.run(["xdotool", "mousemove", "--sync", str(x), str(y)])
        self.run(["xdotool", "click", str(button)])

    def click_in(self, window, x, y, button=1):
        gx, gy, _, _ = self.geometry(window)
        self.click(gx + x, gy + y, button)

    # ---- pictures ------------------------------------------------------------------------------

    def grab(self, window="root"):
        args = ["xwd", "-silent"] + (["-root"] if window == "root" else ["-id", str(window)])
        return xwd_pixels(subprocess.run(args, env=self.env, capture_output=True, check=True).stdout)

    def screenshot(self, path, window="root", over=()):
        """A picture of `window`; each window in `over` (on the root picture) is drawn from its own
        contents. Xvfb leaves a window black on the screen while it lies wholly inside another
        top-level window of the same program, although the window itself holds its picture."""
        width, height, rgb = self.grab(window)
        rgb = bytearray(rgb)
        for w in over:
            x, y, ww, wh = self.geometry(w)
            _, _, own = self.grab(w)
            for row in range(max(0, -y), min(wh, height - y)):
                left, right = max(0, -x), min(ww, width - x)
                at = ((y + row) * width + x) * 3
                rgb[at + left * 3: at + right * 3] = own[(row * ww + left) * 3:(row * ww + right) * 3]
        write_png(path, width, height, bytes(rgb))


def xwd_pixels(raw):
    """(width, height, rgb bytes) of an xwd dump of a 24/32-bit TrueColor screen."""
    header = struct.unpack(">25I", raw[:100])
    header_size, ncolors = header[0], header[19]
    width, height = header[4], header[5]
    byte_order, bpp, bpl = header[7], header[11], header[12]
    masks = header[14:17]
    if bpp not in (24, 32) or masks != (0xFF0000, 0xFF00, 0xFF):
        raise E2EError(f"xwd with {bpp} bits per pixel and masks {masks}")
    data = raw[header_size + 12 * ncolors:]
    step = bpp // 8
    out = bytearray()
    for row in range(height):
        line = data[row * bpl: row * bpl + step * width]
        # Each pixel holds blue, green, red (and a pad byte) in memory order when least significant
        # byte first; reversed otherwise.
        if byte_order == 0:
            b, g, r = line[0::step], line[1::step], line[2::step]
        else:
            r, g, b = line[step - 3::step], line[step - 2::step], line[step - 1::step]
        px = bytearray(3 * width)
        px[0::3], px[1::3], px[2::3] = r, g, b
        out += px
    return width, height, bytes(out)


def write_png(path, width, height, rgb):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    rows = b"".join(b"\0" + rgb[y * 3 * width:(y + 1) * 3 * width] for y in range(height))
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) \
        + chunk(b"IDAT", zlib.compress(rows, 6)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


class EventWatch:
    """The structure events of one window as xev reports them, read from a file it writes.

    A watch is in place only once xev has selected the window's events; a property set on the
    window after xev started comes back as a PropertyNotify, which proves it. Events are then
    taken in order: wait("UnmapNotify") and then wait("MapNotify") see an unmap and a later map,
    however quickly they follow each other."""

    def __init__(self, x, window):
        self.x, self.window, self.seen = x, window, 0
        self.path = os.path.join(x.env.get("HOME", "/tmp"), f"xev-{window}-{time.monotonic_ns()}.txt")
        self.out = open(self.path, "w")
        self.proc = subprocess.Popen(["xev", "-id", str(window), "-event", "structure", "-event", "property"],
                                     env=x.env, stdout=self.out, stderr=subprocess.DEVNULL,
                                     stdin=subprocess.DEVNULL)
        def ready():
            x.run(["xprop", "-id", str(window), "-f", "_ORBELIN_E2E", "8s", "-set", "_ORBELIN_E2E", "1"],
                  check=False)
            return self.take("PropertyNotify")
        poll("the event watch to be in place", ready, timeout=15, interval=0.2)

    def events(self):
        with open(self.path) as f:
            return [line.split()[0] for line in f if line and not line[0].isspace() and "Notify" in line]

    def take(self, name):
        names = self.events()
        for i in range(self.seen, len(names)):
            if names[i] == name:
                self.seen = i + 1
                return True
        return False

    def wait(self, name, timeout=60):
        poll(f"a {name} of window {self.window}", lambda: self.take(name), timeout)

    def close(self):
        self.proc.terminate()
        self.proc.wait()
        self.out.close()
        os.unlink(self.path)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
