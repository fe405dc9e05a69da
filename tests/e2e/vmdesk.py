"""A desktop of its own for one end-to-end case.

`Desktop` starts an X server (Xvfb, no window manager), a D-Bus session with the
accessibility bus, a fresh HOME and a private copy of the bundle, so that a case
sees the program as a new user does and leaves nothing behind. `App` is the
running program: its windows, real X input through xdotool, screenshots, and its
accessible tree as a screen reader reads it. `Peers` reads saved files back with
LibreOffice and AbiWord.
"""

import os
import re
import shutil
import signal
import subprocess
import tempfile
import time
from pathlib import Path

SKIP = 77  # ctest's SKIP_RETURN_CODE for these tests


class Skip(Exception):
    """The case cannot run here (a tool is missing); the reason is printed."""


def need(*programs):
    for p in programs:
        if not shutil.which(p):
            raise Skip(f"{p} is not installed")


def wait_for(what, timeout=10.0, step=0.05, desc="condition"):
    """Polls what() until it gives a true value, which is returned."""
    end = time.monotonic() + timeout
    while True:
        v = what()
        if v:
            return v
        if time.monotonic() > end:
            raise AssertionError(f"timed out after {timeout:.0f} s waiting for {desc}")
        time.sleep(step)


class Desktop:
    WIDTH, HEIGHT = 1600, 1200

    def __init__(self, dist, artifacts):
        need("Xvfb", "xdotool", "dbus-daemon")
        self.dist = Path(dist)
        if not (self.dist / "Velmarine" / "bin" / "velmarine").exists():
            raise Skip(f"no bundle at {self.dist}")
        self.artifacts = Path(artifacts)
        self.artifacts.mkdir(parents=True, exist_ok=True)
        self.tmp = Path(tempfile.mkdtemp(prefix="vm-e2e-"))
        self.home = self.tmp / "home"
        self.home.mkdir()
        run_dir = self.tmp / "run"
        run_dir.mkdir(mode=0o700)
        # A copy of the bundle: the library beside the program is the case's own.
        # The program's files are hard links, the library is copied.
        self.root = self.tmp / "root"
        self.root.mkdir()
        subprocess.run(["cp", "-al", str(self.dist / "Velmarine"), str(self.root / "Velmarine")], check=True)
        shutil.copytree(self.dist / "DataBase", self.root / "DataBase")
        self._procs = []
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": str(self.home),
            "XDG_RUNTIME_DIR": str(run_dir),
            "LANG": "ja_JP.UTF-8" if _has_locale("ja_JP.utf8") else "C.UTF-8",
            "LC_ALL": "",
            "USER": os.environ.get("USER", "root"),
        }
        self.display = self._start_x()
        self.env["DISPLAY"] = self.display
        self._start_dbus()
        os.environ.update({k: self.env[k] for k in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS")})

    # --- the servers -----------------------------------------------------
    def _spawn(self, argv, log, env=None, **kw):
        f = open(self.artifacts / log, "ab")
        p = subprocess.Popen(argv, stdout=f, stderr=subprocess.STDOUT, env=env or self.env,
                             start_new_session=True, **kw)
        self._procs.append(p)
        return p

    def _start_x(self):
        r, w = os.pipe()
        p = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0",
                              f"{self.WIDTH}x{self.HEIGHT}x24", "-nolisten", "tcp", "-noreset"],
                             pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                             start_new_session=True)
        self._procs.append(p)
        os.close(w)
        with os.fdopen(r) as f:
            num = f.readline().strip()
        if not num:
            raise AssertionError("Xvfb did not start")
        return f":{num}"

    def _start_dbus(self):
        p = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=self.env,
                             start_new_session=True, text=True)
        self._procs.append(p)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = p.stdout.readline().strip()
        launcher = "/usr/libexec/at-spi-bus-launcher"
        if os.path.exists(launcher):
            self._spawn([launcher, "--launch-immediately"], "at-spi.log")
            time.sleep(0.3)

    def close(self):
        for p in reversed(self._procs):
            if p.poll() is None:
                try:
                    os.killpg(p.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        for p in self._procs:
            try:
                p.wait(timeout=3)
            except subprocess.TimeoutExpired:
                os.killpg(p.pid, signal.SIGKILL)
        shutil.rmtree(self.tmp, ignore_errors=True)

    # --- the program -----------------------------------------------------
    def start(self, settings=None, wait=True):
        """Starts the bundle; settings (a dict) is written as the settings file first."""
        if settings is not None:
            import json
            cfg = self.home / ".config" / "Velmarine"
            cfg.mkdir(parents=True, exist_ok=True)
            (cfg / "Velmarine.json").write_text(json.dumps(settings, ensure_ascii=False))
        env = dict(self.env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   QT_ACCESSIBILITY="1")
        exe = self.root / "Velmarine" / "bin" / "velmarine"
        p = self._spawn([str(exe)], "velmarine.log", env=env, cwd=str(self.tmp))
        app = App(self, p)
        if wait:
            app.document_window(timeout=20)
            time.sleep(0.3)  # first paint
        return app

    def start_typing(self, text):
        """Starts the program and types text into its new document window; returns (app, window)."""
        app = self.start()
        win = app.document_window()
        app.click_text_start(win)
        app.type(text)
        return app, win

    def books(self, i=0):
        return self.root / "DataBase" / f"Books{i:02d}"


def _has_locale(name):
    try:
        out = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout
        return name.lower() in out.lower()
    except OSError:
        return False


def xdo(desk, *args, check=True):
    r = subprocess.run(["xdotool", *map(str, args)], capture_output=True, text=True, env=desk.env)
    if check and r.returncode != 0:
        raise AssertionError(f"xdotool {' '.join(map(str, args))}: {r.stderr.strip()}")
    return r.stdout


class Win:
    def __init__(self, desk, wid):
        self.desk, self.id = desk, int(wid)

    @property
    def name(self):
        return xdo(self.desk, "getwindowname", self.id, check=False).strip()

    @property
    def geometry(self):
        """(x, y, width, height) on the screen."""
        out = xdo(self.desk, "getwindowgeometry", "--shell", self.id)
        g = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(g["X"]), int(g["Y"]), int(g["WIDTH"]), int(g["HEIGHT"])

    def focus(self):
        # No window manager: give the window the keyboard directly.
        xdo(self.desk, "windowfocus", "--sync", self.id, check=False)
        time.sleep(0.1)

    def click(self, x, y, button=1, double=False):
        """Clicks at (x, y) in the window's own coordinates."""
        wx, wy, _, _ = self.geometry
        xdo(self.desk, "mousemove", "--sync", wx + x, wy + y)
        xdo(self.desk, "click", "--repeat", 2 if double else 1, "--delay", 80, button)
        time.sleep(0.15)

    def drag(self, x0, y0, x1, y1):
        wx, wy, _, _ = self.geometry
        xdo(self.desk, "mousemove", "--sync", wx + x0, wy + y0)
        xdo(self.desk, "mousedown", 1)
        for t in (0.25, 0.5, 0.75, 1.0):
            xdo(self.desk, "mousemove", "--sync", int(wx + x0 + (x1 - x0) * t), int(wy + y0 + (y1 - y0) * t))
            time.sleep(0.03)
        xdo(self.desk, "mouseup", 1)
        time.sleep(0.15)

    def screenshot(self, name):
        """Saves a PNG of the window in the case's artifacts folder and returns its path."""
        need("import")
        path = self.desk.artifacts / name
        subprocess.run(["import", "-window", str(self.id), str(path)], env=self.desk.env, check=True,
                       capture_output=True)
        return path


class App:
    def __init__(self, desk, proc):
        self.desk, self.proc = desk, proc

    @property
    def alive(self):
        return self.proc.poll() is None

    def windows(self, name=None):
        """The program's mapped windows (optionally whose name matches the regex name)."""
        args = ["search", "--onlyvisible", "--pid", self.proc.pid]
        out = xdo(self.desk, *args, check=False)
        wins = [Win(self.desk, w) for w in out.split()]
        if name is not None:
            wins = [w for w in wins if re.search(name, w.name)]
        return wins

    def document_windows(self):
        # Document windows are the big ones; menus, panels and dialogs are smaller.
        return [w for w in self.windows() if w.geometry[2] >= 800 and w.geometry[3] >= 600]

    def document_window(self, timeout=10):
        def biggest():
            ws = self.document_windows()
            return max(ws, key=lambda w: w.geometry[2] * w.geometry[3]) if ws else None
        w = wait_for(biggest, timeout, desc="the document window")
        w.focus()
        return w

    def wait_window(self, name, timeout=10):
        return wait_for(lambda: (self.windows(name) or [None])[0], timeout, desc=f"a window named {name!r}")

    # --- input ---------------------------------------------------------
    def type(self, text, delay=15):
        # A character the keyboard map lacks is typed by remapping a spare key first; the
        # program must see the new map before the key, which takes longer than one key's delay.
        if any(ord(c) > 0x7e for c in text):
            delay = max(delay, 80)
        xdo(self.desk, "type", "--delay", delay, "--", text)
        time.sleep(0.2)

    def key(self, *combos):
        """Presses each combo in turn: "ctrl+s", "Return", "shift+End"."""
        for c in combos:
            xdo(self.desk, "key", "--delay", 40, c)
            time.sleep(0.08)
        time.sleep(0.15)

    # --- what a screen reader sees -------------------------------------
    def accessible(self, timeout=10):
        """The program's accessible application object (AT-SPI)."""
        try:
            import pyatspi
        except ImportError:
            raise Skip("pyatspi is not installed (python3-pyatspi)")

        def find():
            desktop = pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                a = desktop.getChildAtIndex(i)
                try:
                    if a is not None and a.get_process_id() == self.proc.pid:
                        return a
                except Exception:
                    continue
            return None
        return wait_for(find, timeout, step=0.2, desc="the program on the accessibility bus")

    def find_accessible(self, role=None, name=None, pred=None, timeout=5):
        """The first accessible in the tree with this role name ("text", "push button") and name."""
        root = self.accessible()

        def search():
            for a in walk(root):
                try:
                    if role is not None and a.getRoleName() != role:
                        continue
                    if name is not None and not re.search(name, a.name or ""):
                        continue
                    if pred is not None and not pred(a):
                        continue
                    return a
                except Exception:
                    continue
            return None
        return wait_for(search, timeout, step=0.2, desc=f"an accessible {role or ''} {name or ''}")

    def editor(self):
        """The document's text view as a screen reader finds it: the largest multi-line editable text."""
        import pyatspi
        root = self.accessible()
        best, area = None, 0
        for a in walk(root):
            try:
                if a.getRoleName() not in ("text", "paragraph", "document text", "entry"):
                    continue
                st = a.getState()
                if not (st.contains(pyatspi.STATE_EDITABLE) and st.contains(pyatspi.STATE_MULTI_LINE)):
                    continue
                e = a.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                if e.width * e.height > area:
                    best, area = a, e.width * e.height
            except Exception:
                continue
        return best

    def editor_rect(self, win=None):
        """The text view's visible rectangle in the document window's coordinates."""
        win = win or self.document_window()
        wx, wy, ww, wh = win.geometry
        ed = None
        try:
            ed = self.editor()
        except Skip:
            pass
        if ed is not None:
            import pyatspi
            e = ed.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            return e.x - wx, e.y - wy, e.width, e.height
        # Without an accessible editor: the text view fills the window right of the side list,
        # below the inspector bar and the ruler.
        return 145, 190, ww - 175, wh - 210

    def click_text_start(self, win=None):
        """Clicks into the first line of the text view; returns the view's rectangle (window coordinates)."""
        win = win or self.document_window()
        x, y, w, h = self.editor_rect(win)
        win.click(x + 40, y + 15)
        return x, y, w, h

    def quit(self, timeout=10):
        """Ends the program (Ctrl+Q; a save prompt, if any, is left to the case)."""
        if self.alive:
            self.key("ctrl+q")
            try:
                self.proc.wait(timeout=timeout)
            except subprocess.TimeoutExpired:
                pass

    def settings(self):
        import json
        p = self.desk.home / ".config" / "Velmarine" / "Velmarine.json"
        return json.loads(p.read_text()) if p.exists() else None


def walk(acc, depth=0, limit=40):
    if acc is None or depth > limit:
        return
    yield acc
    try:
        n = acc.childCount
    except Exception:
        return
    for i in range(n):
        try:
            c = acc.getChildAtIndex(i)
        except Exception:
            continue
        yield from walk(c, depth + 1, limit)


class Peers:
    """Other programs reading what Velmarine wrote."""

    def __init__(self, desk):
        self.desk = desk

    def soffice(self, path, fmt="txt:Text"):
        """Converts path with LibreOffice and returns the output file's text."""
        exe = shutil.which("soffice") or shutil.which("libreoffice")
        if not exe:
            raise Skip("LibreOffice is not installed")
        out = self.desk.tmp / "soffice-out"
        out.mkdir(exist_ok=True)
        profile = self.desk.tmp / "soffice-profile"
        r = subprocess.run([exe, f"-env:UserInstallation=file://{profile}", "--headless", "--norestore",
                            "--convert-to", fmt, "--outdir", str(out), str(path)],
                           capture_output=True, text=True, timeout=120,
                           env=dict(self.desk.env, DISPLAY=""))
        ext = fmt.split(":")[0]
        result = out / (Path(path).stem + "." + ext)
        if not result.exists():
            raise AssertionError(f"LibreOffice wrote nothing: {r.stdout}{r.stderr}")
        return result.read_text(encoding="utf-8", errors="replace")

    def abiword(self, path, fmt="txt"):
        exe = shutil.which("abiword")
        if not exe:
            raise Skip("AbiWord is not installed")
        out = self.desk.tmp / ("abiword-out." + fmt)
        r = subprocess.run([exe, f"--to={fmt}", "-o", str(out), str(path)], capture_output=True, text=True,
                           timeout=120, env=dict(self.desk.env, DISPLAY=""))
        if not out.exists():
            raise AssertionError(f"AbiWord wrote nothing: {r.stdout}{r.stderr}")
        return out.read_text(encoding="utf-8", errors="replace")


# --- menus and dialogs, reached with real clicks -----------------------
def _center(acc):
    import pyatspi
    e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x + e.width // 2, e.y + e.height // 2, e


def click_accessible(desk, acc):
    """Clicks the middle of an accessible object on the screen."""
    x, y, e = _center(acc)
    if e.width <= 0 or e.height <= 0:
        raise AssertionError(f"{acc.getRoleName()} {acc.name!r} is not on the screen")
    xdo(desk, "mousemove", "--sync", x, y)
    xdo(desk, "click", 1)
    time.sleep(0.25)


def menu(app, *captions):
    """Chooses a menu item by its captions ("ファイル", "別名で保存..."), clicking each in turn."""
    import pyatspi
    root = app.accessible()
    bar = app.find_accessible(role="menu bar")
    node = bar
    for cap in captions:
        def child():
            for a in walk(node, limit=3):
                try:
                    if a.getRoleName() == "menu item" and a.name == cap:
                        st = a.getState()
                        if node is bar or st.contains(pyatspi.STATE_SHOWING):
                            return a
                except Exception:
                    continue
            return None
        item = wait_for(child, 5, step=0.1, desc=f"menu item {cap!r}")
        click_accessible(app.desk, item)
        node = item
    time.sleep(0.3)


def new_window(app, action, timeout=10, dialog=False):
    """Runs action() (a key, a click) and returns the window it opens; with dialog=True the
    first that is not a document window (the action may open one too)."""
    before = {w.id for w in app.windows()}
    action()

    def opened():
        for w in app.windows():
            if w.id not in before and w.geometry[2] >= 150:
                if dialog and w.geometry[2] >= 800 and w.geometry[3] >= 600:
                    continue
                return w
        return None
    return wait_for(opened, timeout, desc="a new window")


def file_dialog(app, action, path, timeout=10, dialog=False):
    """Runs action(), which opens an open or save dialog, and answers it with a full path;
    dialog=True when the action opens a document window as well."""
    d = new_window(app, action, timeout, dialog=dialog)
    d.focus()
    time.sleep(0.3)
    app.key("ctrl+a")  # the file-name field has the keyboard
    app.type(str(path), delay=5)
    app.key("Return")
    time.sleep(0.5)
    return d
