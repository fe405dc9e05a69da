"""Saving leaves nothing behind: a crashed save's temporaries go with the next save, the HTML export's own RTF too;
a file the user may not write stays as it was."""
import array
import fcntl
import os
import subprocess
import time

from vmdesk import Peers, Skip, file_dialog, menu, need, wait_for



def test_a_save_removes_what_a_crashed_save_of_the_same_file_left(desk):
    app, win = desk.start_typing("kept text")
    folder = desk.home / "docs"
    folder.mkdir()
    stale = [folder / ".report.rtf.~velmarine-save-Ab12Cd", folder / ".report.rtf.~velmarine-save-zz99ZZ"]
    for s in stale:
        s.write_text("half a save")
    other = folder / ".other.rtf.~velmarine-save-Ab12Cd"   # another file's temporary stays
    other.write_text("not ours to remove")
    # the user's own hidden files beside the target stay too
    mine = [folder / ".report.rtf.backup", folder / ".report.rtf.draft1", folder / ".report.rtf.Ab12Cd"]
    for m in mine:
        m.write_text("mine")
    target = folder / "report.rtf"
    file_dialog(app, lambda: app.key("ctrl+shift+s"), target)
    wait_for(lambda: target.exists(), 10, desc=f"{target} to be written")
    wait_for(lambda: not any(s.exists() for s in stale), 5, desc="the stale temporaries to go")
    assert other.exists()
    assert [m.read_text() for m in mine] == ["mine"] * len(mine)
    assert "kept text" in Peers(desk).abiword(target)


def test_the_html_export_removes_its_temporary_rtf(desk):
    app, win = desk.start_typing("HTML export")
    temporary = desk.tmp / "run" / "velmarine"
    target = desk.home / "page.html"
    file_dialog(app, lambda: app.key("ctrl+shift+s"), target)
    wait_for(lambda: target.exists(), 15, desc=f"{target} to be written")
    assert "HTML export" in Peers(desk).abiword(target)
    leftovers = [p.name for p in temporary.glob("*.rtf")] if temporary.exists() else []
    assert leftovers == [], leftovers
    assert app.alive


def _lock(folder, on):
    """Makes folder unwritable for this user, root included (immutable); False when it cannot."""
    if os.geteuid() != 0:
        folder.chmod(0o555 if on else 0o755)
        return True
    FS_IOC_GETFLAGS, FS_IOC_SETFLAGS, FS_IMMUTABLE_FL = 0x80086601, 0x40086602, 0x10
    fd = os.open(folder, os.O_RDONLY | os.O_DIRECTORY)
    try:
        flags = array.array("l", [0])
        fcntl.ioctl(fd, FS_IOC_GETFLAGS, flags, True)
        flags[0] = flags[0] | FS_IMMUTABLE_FL if on else flags[0] & ~FS_IMMUTABLE_FL
        fcntl.ioctl(fd, FS_IOC_SETFLAGS, flags)
        return True
    except OSError:
        return False
    finally:
        os.close(fd)


def test_a_failed_save_says_which_file_and_why(desk):
    app, win = desk.start_typing("not saved")
    folder = desk.home / "locked"
    folder.mkdir()
    target = folder / "memo.rtf"
    if not _lock(folder, True):
        raise Skip("cannot make a folder read-only here")
    try:
        file_dialog(app, lambda: app.key("ctrl+shift+s"), target)
        told = app.find_accessible(name=r"を保存できませんでした。", timeout=10)
        assert str(target) in told.name and "書き込めません" in told.name, told.name
        time.sleep(0.5)
        for w in app.windows():
            w.screenshot(f"message-{w.id}.png")
    finally:
        _lock(folder, False)
    assert not target.exists()
    assert app.alive



def test_a_read_only_file_is_kept_and_the_user_is_told_why(desk):
    # As an ordinary user: the folder allows a rename over the file, its mode says it is not to be changed.
    import pwd
    from vmdesk import App
    need("setpriv", "import")
    if os.geteuid() != 0:
        raise Skip("needs root to start the program as another user")
    nobody = pwd.getpwnam("nobody")
    os.chmod(desk.tmp, 0o755)
    for top in (desk.home, desk.tmp / "run"):
        os.chown(top, nobody.pw_uid, nobody.pw_gid)
        for root, dirs, files in os.walk(top):
            for n in dirs + files:
                os.lchown(os.path.join(root, n), nobody.pw_uid, nobody.pw_gid)
    docs = desk.home / "docs"
    docs.mkdir()
    memo = docs / "memo.rtf"
    memo.write_text(r"{\rtf1 the user's kept words\par}")
    for p in (docs, memo):
        os.chown(p, nobody.pw_uid, nobody.pw_gid)
    memo.chmod(0o444)
    env = dict(desk.env, QT_QPA_PLATFORM="xcb", USER="nobody")
    env.pop("DBUS_SESSION_BUS_ADDRESS")   # root's bus takes no other user: no screen reader here
    exe = desk.root / "Velmarine" / "bin" / "velmarine"
    proc = desk._spawn(["setpriv", "--reuid=nobody", "--regid=" + str(nobody.pw_gid), "--clear-groups", str(exe)],
                       "velmarine.log", env=env, cwd=str(desk.home))
    app = App(desk, proc)
    win = app.document_window(timeout=30)
    time.sleep(1)
    win.click(185, 205)   # into the text view, below the ruler
    app.type("new words")
    file_dialog(app, lambda: app.key("ctrl+shift+s"), memo)
    app.key("alt+y")   # 置き換えますか? はい
    box = wait_for(lambda: next((w for w in app.windows() if w.id != win.id and w.geometry[2] >= 300), None), 10,
                   desc="the message")
    time.sleep(0.5)
    box.screenshot("message.png")
    assert memo.read_text() == r"{\rtf1 the user's kept words\par}"
    assert memo.stat().st_mode & 0o777 == 0o444
    assert sorted(os.listdir(docs)) == ["memo.rtf"]
    assert app.alive


def test_a_speech_file_is_whole_and_the_window_answers_while_it_is_made(desk):
    need("espeak-ng", "sox", "soxi", "xclip")
    app = desk.start()
    app.document_window()
    clip = desk.tmp / "speech.txt"
    clip.write_text("これは音声ファイルの試験です。" * 3000)
    with open(clip, "rb") as f:
        desk._spawn(["xclip", "-quiet", "-selection", "clipboard", "-i"], "xclip.log", stdin=f)
    time.sleep(1)
    target = desk.home / "speech.aiff"
    file_dialog(app, lambda: menu(app, "ファイル", "スピーチ", "クリップボード音声作成(.aiff)"), target)
    # While the speech is made the program still answers: a screen reader's question comes back at once.
    started = time.monotonic()
    app.find_accessible(role="menu bar", timeout=5)
    answered = time.monotonic() - started
    still_making = not target.exists()
    wait_for(lambda: target.exists(), 120, desc=f"{target} to be written")
    assert still_making, f"the speech was made before the question ({answered:.1f} s): nothing shown"
    assert answered < 3, f"the program took {answered:.1f} s to answer while the speech was made"
    info = subprocess.run(["soxi", "-t", str(target)], capture_output=True, text=True)
    assert info.stdout.strip() == "aiff", (info.stdout, info.stderr)
    assert [p.name for p in desk.home.iterdir() if p.name.startswith(".speech.aiff")] == []
    win = app.document_window()
    win.screenshot("after.png")
