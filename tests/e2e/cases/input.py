"""Japanese input: the running input method is switched to its Japanese engine, so that romaji come out as kana."""
import os
import pwd
import shutil
import subprocess
import time
from pathlib import Path

import vmdesk
from vmdesk import App, Peers, Skip, need, new_window, wait_for

USER = "vmime"  # Mozc's server quits when run as root


def _user():
    """The account the input method and the program run as: ours, or one made for the case when we are root."""
    if os.geteuid() != 0:
        return pwd.getpwuid(os.geteuid())
    try:
        return pwd.getpwnam(USER)
    except KeyError:
        pass
    if not shutil.which("useradd"):
        raise Skip("running as root and useradd is missing: Mozc needs a user of its own")
    r = subprocess.run(["useradd", "--system", "--no-create-home", "--shell", "/usr/sbin/nologin", USER],
                       capture_output=True, text=True)
    if r.returncode != 0 and "already exists" not in r.stderr:
        raise Skip(f"running as root and no user can be made for Mozc: {r.stderr.strip()}")
    return pwd.getpwnam(USER)


class Session:
    """The user's own D-Bus session with fcitx5 and Mozc, on the case's X server."""

    def __init__(self, desk):
        need("fcitx5", "fcitx5-remote", "dbus-send", "dbus-daemon")
        if not list(Path("/usr/share/fcitx5/inputmethod").glob("mozc.conf")):
            raise Skip("fcitx5-mozc is not installed")
        self.desk = desk
        self.user = _user()
        self.as_root = os.geteuid() == 0
        if self.as_root:
            # The user reaches the program's copy and owns what it writes.
            os.chmod(desk.tmp, 0o755)
            for d in (desk.home, desk.tmp / "run", desk.root / "DataBase"):
                subprocess.run(["chown", "-R", f"{self.user.pw_uid}:{self.user.pw_gid}", str(d)], check=True)
        prof = desk.home / ".config" / "fcitx5"
        prof.mkdir(parents=True, exist_ok=True)
        # A new input context starts on the keyboard layout (ASCII): only the program's switch gives kana.
        (prof / "profile").write_text(
            "[Groups/0]\nName=Default\nDefault Layout=us\nDefaultIM=mozc\n\n"
            "[Groups/0/Items/0]\nName=keyboard-us\nLayout=\n\n"
            "[Groups/0/Items/1]\nName=mozc\nLayout=\n\n"
            "[GroupOrder]\n0=Default\n")
        self._own(desk.home / ".config")
        self.env = dict(desk.env, HOME=str(desk.home), USER=self.user.pw_name, LOGNAME=self.user.pw_name)
        bus = self.spawn(["dbus-daemon", "--session", "--nofork", "--print-address=1"], "user-dbus.log",
                         stdout=subprocess.PIPE, text=True)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().strip()
        self.spawn(["fcitx5", "--disable=wayland,waylandim"], "fcitx5.log")
        # Mozc's server, started before the first key: one started by that key lets it through as ASCII.
        server = Path("/usr/lib/mozc/mozc_server")
        if server.exists():
            self.spawn([str(server)], "mozc.log")
        wait_for(self._fcitx_running, 20, step=0.2, desc="fcitx5 on the user's session bus")

    def _own(self, path):
        if self.as_root:
            subprocess.run(["chown", "-R", f"{self.user.pw_uid}:{self.user.pw_gid}", str(path)], check=True)

    def spawn(self, argv, log, **kw):
        out = kw.pop("stdout", None)
        env = kw.pop("env", self.env)
        f = open(self.desk.artifacts / log, "ab")
        creds = dict(user=self.user.pw_uid, group=self.user.pw_gid, extra_groups=[]) if self.as_root else {}
        p = subprocess.Popen(argv, stdout=out or f, stderr=f, env=env, cwd=str(self.desk.tmp),
                             start_new_session=True, **creds, **kw)
        self.desk._procs.append(p)
        return p

    def _run(self, argv):
        creds = dict(user=self.user.pw_uid, group=self.user.pw_gid, extra_groups=[]) if self.as_root else {}
        return subprocess.run(argv, capture_output=True, text=True, env=self.env, timeout=10, **creds).stdout

    def _fcitx_running(self):
        return "boolean true" in self._run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                                            "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                                            "string:org.fcitx.Fcitx5"])

    def input_method(self):
        """The input method of the input context that has fcitx5's focus."""
        return self._run(["fcitx5-remote", "-n"]).strip()

    def contexts(self):
        """How many input contexts of the program fcitx5 lists."""
        out = self._run(["dbus-send", "--session", "--print-reply", "--dest=org.fcitx.Fcitx5", "/controller",
                         "org.fcitx.Fcitx.Controller1.DebugInfo"])
        return out.count("program:velmarine ")

    def start(self, runtime=None):
        """The program with fcitx5 as its input method, waited for until its document window shows.
        A runtime folder of its own makes it a program of its own: a start with the same one hands over."""
        env = dict(QT_QPA_PLATFORM="xcb", QT_IM_MODULE="fcitx", XMODIFIERS="@im=fcitx", GTK_IM_MODULE="fcitx")
        if runtime is not None:
            runtime.mkdir(mode=0o700)
            self._own(runtime)
            env["XDG_RUNTIME_DIR"] = str(runtime)
        p = self.spawn([str(self.desk.root / "Velmarine" / "bin" / "velmarine")], "velmarine.log",
                       env=dict(self.env, **env))
        app = App(self.desk, p)
        app.document_window(timeout=30)
        return app


def _type_romaji(session, app, win, romaji):
    win.focus()
    # The program switches once its input context has fcitx5's focus; nothing here switches.
    wait_for(lambda: session.input_method() == "mozc", 10, step=0.2, desc="fcitx5 to be switched to Mozc")
    win.click(145 + 40, 190 + 15)  # in the text view, right of the side list
    app.type(romaji, delay=60)
    time.sleep(0.5)
    app.key("Return")  # Mozc commits what it composed


def _saved_text(app, desk, name):
    # Only a name, saved in the book the dialog opens in: a typed "/" opens the completer's popup,
    # and keys typed while its input context reaches fcitx5 are lost.
    target = desk.books(0) / name
    d = new_window(app, lambda: app.key("ctrl+shift+s"))
    d.focus()
    time.sleep(0.5)
    app.key("ctrl+a")
    app.type(name)
    app.key("Return")
    wait_for(lambda: target.exists() and target.stat().st_size > 0, 15, desc=f"{target} to be written")
    return Peers(desk).soffice(target)


def test_romaji_typed_into_a_new_window_come_out_as_kana(desk):
    session = Session(desk)
    app = session.start()
    win = app.document_window()
    _type_romaji(session, app, win, "nihongo")
    win.screenshot("typed.png")
    text = _saved_text(app, desk, "kana.rtf")
    assert "にほんご" in text, f"the typed romaji did not become kana: {text!r}"
    assert "nihongo" not in text
    assert app.alive


def test_a_second_window_is_switched_when_it_opens(desk):
    session = Session(desk)
    first = session.start()
    _type_romaji(session, first, first.document_window(), "nihongo")
    # A second instance's window, with an input context of its own that starts on the keyboard layout,
    # opens while the first one has the focus: its switch must reach it, not the first one's context.
    second = session.start(runtime=desk.tmp / "run-second")
    win = second.document_window()
    wait_for(lambda: session.contexts() >= 2, 10, step=0.2, desc="the second window's input context")
    _type_romaji(session, second, win, "kana")
    win.screenshot("second.png")
    text = _saved_text(second, desk, "second.rtf")
    assert "かな" in text and "kana" not in text, f"the second window did not get kana: {text!r}"


def _vertical(app, win):
    """Vertical layout by the menu フォーマット > 縦書きに変更, the next to last item, chosen by keys."""
    win.click(145, 10)  # フォーマット in the menu bar
    time.sleep(0.5)
    app.key("Up", "Up", "Return")
    time.sleep(0.5)
    win.focus()


def _screen(desk, name):
    path = desk.artifacts / name
    subprocess.run(["import", "-window", "root", str(path)], env=desk.env, check=True, capture_output=True)
    return path


def _other_windows(session, app):
    """Mapped windows not of the program: the input method's lists."""
    out = vmdesk.xdo(session.desk, "search", "--onlyvisible", "--name", ".*", check=False)
    mine = {w.id for w in app.windows()}
    return [vmdesk.Win(session.desk, w) for w in out.split() if int(w) not in mine]


def _box(png, color, region, tolerance=40):
    """The bounding box (x, y, w, h), in screen pixels, of the pixels near a colour within a region
    (x, y, w, h) of a screenshot, or None; read through ImageMagick as raw RGB."""
    x0, y0, w, h = region
    data = subprocess.run(["convert", str(png), "-crop", f"{w}x{h}+{x0}+{y0}", "+repage", "-depth", "8", "rgb:-"],
                          capture_output=True, check=True).stdout
    found = None
    for i in range(0, len(data) - 2, 3):
        r, g, b = data[i], data[i + 1], data[i + 2]
        if abs(r - color[0]) + abs(g - color[1]) + abs(b - color[2]) <= tolerance:
            x, y = x0 + (i // 3) % w, y0 + (i // 3) // w
            found = (x, y, x, y) if found is None else (min(found[0], x), min(found[1], y),
                                                        max(found[2], x), max(found[3], y))
    return None if found is None else (found[0], found[1], found[2] - found[0] + 1, found[3] - found[1] + 1)


def _overlap(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


HIGHLIGHT = (48, 140, 198)  # the active segment, in the palette's highlight colour


def test_a_conversion_in_vertical_text_is_marked_and_its_list_opens_below_it(desk):
    session = Session(desk)
    app = session.start()
    win = app.document_window()
    win.focus()
    wait_for(lambda: session.input_method() == "mozc", 10, step=0.2, desc="fcitx5 to be switched to Mozc")
    _vertical(app, win)
    win.click(145 + 400, 190 + 30)  # anywhere in the empty text: the caret goes to the first column
    app.type("nihongo", delay=60)
    app.key("space")
    time.sleep(0.4)
    app.key("space")  # the second converts again and opens the list of candidates
    time.sleep(0.8)
    shot = _screen(desk, "converting.png")
    wx, wy, ww, wh = win.geometry
    segment = _box(shot, HIGHLIGHT, (wx + 145, wy + 190, ww - 175, wh - 210))
    assert segment is not None, "the segment being converted is not highlighted in the column"
    assert segment[3] > segment[2], f"the highlight {segment} does not run down a column"
    lists = [w for w in _other_windows(session, app) if "Input Window" in w.name]
    assert lists, "the input method showed no list"
    panel = lists[0].geometry
    assert not _overlap(panel, segment), f"the list {panel} covers the text being converted {segment}"
    assert panel[1] >= segment[1] + segment[3] - 2, f"the list {panel} does not open below the text {segment}"
    screen_w, screen_h = 1600, 1200
    assert panel[0] >= 0 and panel[0] + panel[2] <= screen_w and panel[1] + panel[3] <= screen_h, panel
    app.key("Return")
    text = _saved_text(app, desk, "vertical.rtf")
    assert "ニホンゴ" in text or "日本語" in text, text


def test_a_click_during_a_conversion_commits_it_where_it_stands(desk):
    session = Session(desk)
    app = session.start()
    win = app.document_window()
    _type_romaji(session, app, win, "aiu")  # あいう, committed
    app.type("nihongo", delay=60)
    app.key("space")  # converted to 日本語, not yet committed
    time.sleep(0.5)
    win.click(145 + 3, 190 + 15)  # before あ
    app.type("ka", delay=60)
    time.sleep(0.5)
    app.key("Return")
    win.screenshot("clicked.png")
    text = _saved_text(app, desk, "clicked.rtf")
    # Once, where it stood: the input method, told to forget it, does not commit it again.
    assert text.replace("\ufeff", "").strip() == "かあいう日本語", f"the conversion did not stay where it stood: {text!r}"


def test_the_size_field_reads_full_width_digits(desk):
    session = Session(desk)
    app = session.start()
    win = app.document_window()
    _type_romaji(session, app, win, "a")  # あ, committed
    app.key("shift+Left")
    win.click(460, 147)  # the inspector bar's size field
    app.key("ctrl+a")
    app.type("24", delay=60)  # ２４ as Mozc types digits
    time.sleep(0.4)
    win.screenshot("size-typed.png")
    app.key("Return")  # commits
    app.key("Return")  # applies
    time.sleep(0.4)
    target = desk.books(0) / "size.rtf"
    _saved_text(app, desk, "size.rtf")
    rtf = target.read_text(encoding="latin-1")
    assert "\\fs48" in rtf, f"the selection did not become 24 points: {rtf[-300:]!r}"
