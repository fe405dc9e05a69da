"""Documents and windows as a user meets them: recent files, opening what was saved, the save
prompt, and the side list's move to the Trash."""
import time

from vmdesk import Peers, click_accessible, file_dialog, menu, new_window, wait_for, walk, xdo

RTF = r"{\rtf1\ansi\ansicpg1252\deff0{\fonttbl\f0 Helvetica;}\f0\fs24 Letter from the recent list\par}"


def _labels(app):
    """The names of every label of the program, as a screen reader reads them."""
    from vmdesk import walk
    out = []
    for a in walk(app.accessible()):
        try:
            if a.getRoleName() == "label":
                out.append(a.name)
        except Exception:
            continue
    return out


def _answer_prompt(app, caption):
    """Presses a button of the save prompt that the last command showed."""
    click_accessible(app.desk, app.find_accessible(role="push button", name=f"^{caption}$", timeout=10))


def test_recent_file_opens_in_a_window_that_is_shown(desk):
    letter = desk.home / "Letter.rtf"
    letter.write_text(RTF)
    app = desk.start(settings={"RecentOpenFile": [str(letter)], "RecentOpenTitle": ["Letter"]})
    first = app.document_window()
    assert len(app.document_windows()) == 1
    menu(app, "ファイル", "最近使ったファイルを開く", "Letter")
    opened = wait_for(lambda: [w for w in app.document_windows() if w.id != first.id], 10,
                      desc="a second document window, mapped")
    opened[0].screenshot("recent-window.png")
    # Its status strip counts the letter's characters, its paragraph end included.
    wait_for(lambda: str(len("Letter from the recent list") + 1) in _labels(app), 10,
             desc="the recent file's character count in the new window")
    assert app.alive


def test_txt_and_html_the_program_saved_open_again(desk):
    text = "Round trip text"
    app, win = desk.start_typing(text)
    names = {"plain.txt": "plain", "styled.html": "styled"}
    for name in names:
        target = desk.home / name
        file_dialog(app, lambda: app.key("ctrl+shift+s"), target)
        wait_for(target.exists, 10, desc=f"{target} to be written")
    for name, title in names.items():
        win.focus()
        app.click_text_start(win)
        app.key("ctrl+a", "BackSpace")
        app.type("other")
        file_dialog(app, lambda: app.key("ctrl+o"), desk.home / name)
        _answer_prompt(app, "保存しない")   # the text typed over it is modified
        # The title strip names the document and counts the text read.
        wait_for(lambda: title in _labels(app), 10, desc=f"{name} read into the window")
        labels = _labels(app)
        assert str(len(text)) in labels, f"{name}: the count of the text read is not shown: {labels}"
        assert not app.windows("Sorry"), "an error was shown"
        assert app.alive
    win.screenshot("after-open.png")


def test_save_in_the_prompt_of_an_empty_modified_document_closes_the_window(desk):
    app, win = desk.start_typing("x")
    app.key("BackSpace")
    app.key("ctrl+w")
    _answer_prompt(app, "保存")
    wait_for(lambda: not app.alive, 10, desc="the window to close and the program to end")
    assert (desk.home / ".config" / "Velmarine" / "Velmarine.json").exists()


def test_trash_with_no_local_share_goes_to_the_home_trash_not_the_working_folder(desk):
    package = desk.books(0) / "Memo.RTFD"
    package.mkdir()
    (package / "TXT.rtf").write_text(RTF)
    assert not (desk.home / ".local").exists()
    app = desk.start()
    win = app.document_window()
    row = app.find_accessible(name="^Memo$", pred=lambda a: a.getRoleName() != "push button", timeout=10)
    from vmdesk import _center
    cx, cy, _ = _center(row)
    win.focus()
    xdo(desk, "mousemove", "--sync", cx, cy)
    xdo(desk, "keydown", "BackSpace")
    time.sleep(0.2)
    xdo(desk, "click", "--repeat", 2, "--delay", 80, 1)
    time.sleep(0.3)
    xdo(desk, "keyup", "BackSpace")
    trashed = desk.home / ".local" / "share" / "Trash" / "files" / "Memo.RTFD"
    wait_for(trashed.exists, 10, desc="the package in the home Trash")
    assert (desk.home / ".local" / "share" / "Trash" / "info" / "Memo.RTFD.trashinfo").exists()
    assert not package.exists()
    # The program was started in the case's own folder: nothing of the Trash lands there.
    assert not (desk.tmp / "files").exists() and not (desk.tmp / "info").exists()
    assert app.alive


def test_file_open_after_the_first_window_closed_opens_a_window_that_is_shown(desk):
    letter = desk.home / "Letter.rtf"
    letter.write_text(RTF)
    other = desk.home / "Other.rtf"
    other.write_text(RTF.replace("Letter from the recent list", "The other file"))
    app = desk.start(settings={"RecentOpenFile": [str(letter)], "RecentOpenTitle": ["Letter"]})
    first = app.document_window()
    menu(app, "ファイル", "最近使ったファイルを開く", "Letter")
    second = wait_for(lambda: [w for w in app.document_windows() if w.id != first.id], 10,
                      desc="the recent file's window")[0]
    second.focus()
    app.click_text_start(second)
    app.type("changed ")
    # Closing the first window quits; the second's unsaved text is kept by キャンセル.
    first.focus()
    app.key("ctrl+w")
    _answer_prompt(app, "キャンセル")
    wait_for(lambda: [w.id for w in app.document_windows()] == [second.id], 10,
             desc="only the second window left")
    second.focus()
    # The implicit window is made again, and the open sheet comes on it.
    file_dialog(app, lambda: menu(app, "ファイル", "開く..."), other, dialog=True)
    opened = wait_for(lambda: [w for w in app.document_windows() if w.id != second.id], 10,
                      desc="the opened file's window, mapped")
    wait_for(lambda: "Other" in _labels(app), 10, desc="the opened file's title")
    opened[0].screenshot("opened-after-close.png")
    assert app.alive


def test_accepting_the_suggested_name_saves_an_rtfd_package_into_the_book(desk):
    app, win = desk.start_typing("Saved under the suggested name")
    d = new_window(app, lambda: menu(app, "ファイル", "別名で保存..."))
    d.screenshot("save-dialog.png")
    d.focus()
    app.key("Return")   # "名称未設定" as suggested, the first entry: RTFD
    package = desk.books(0) / "名称未設定.rtfd"
    wait_for(lambda: (package / "TXT.rtf").exists(), 10, desc=f"{package} to be written")
    assert "Saved under the suggested name" in (package / "TXT.rtf").read_text(errors="replace")
    assert not app.windows("Sorry"), "an error was shown"

    # The second entry, RTF, gives the ending ".rtf"; the writer reads the name as typed.
    d = new_window(app, lambda: menu(app, "ファイル", "別名で保存..."))
    d.focus()
    time.sleep(0.3)
    app.key("ctrl+a")
    app.type("手紙", delay=5)
    _choose_file_type(app, "RTF (*.rtf)")
    d.focus()
    app.key("Return")
    letter = desk.books(0) / "手紙.rtf"
    wait_for(letter.exists, 10, desc=f"{letter} to be written")
    assert "Saved under the suggested name" in Peers(desk).abiword(letter)
    assert app.alive


def _choose_file_type(app, caption):
    """Picks an entry of the save dialog's file-type list by clicks."""
    import pyatspi
    box = app.find_accessible(role="combo box", pred=lambda a: "rtfd" in (a.name or "") + _combo_text(a), timeout=5)
    click_accessible(app.desk, box)

    def entry():
        for a in walk(box, limit=4):
            try:
                if a.name == caption and a.getState().contains(pyatspi.STATE_SHOWING):
                    return a
            except Exception:
                continue
        return None
    click_accessible(app.desk, wait_for(entry, 5, desc=f"the entry {caption!r}"))


def _combo_text(a):
    try:
        return a.queryText().getText(0, -1)
    except Exception:
        return ""


def _nested_tables_rtf(depth):
    rtf = r"{\rtf1\ansi "
    for k in range(1, depth + 1):
        rtf += rf"\pard\intbl\itap{k} L{k};\par "
    for k in range(depth, 0, -1):
        rtf += rf"\pard\intbl\itap{k} E{k};"
        rtf += r"\cell\trowd\cellx8000\row " if k == 1 else rf"\nestcell{{\*\nesttableprops\trowd\cellx{8000 - k * 100}\nestrow}}"
    return rtf + r"\pard after}"


def test_a_file_a_limit_cut_opens_at_once_with_its_text_and_says_so_once(desk):
    # Tables nested twenty-four deep once kept the window from ever showing the file.
    deep = desk.home / "Deep.rtf"
    deep.write_text(_nested_tables_rtf(24))
    app = desk.start()
    win = app.document_window()
    file_dialog(app, lambda: app.key("ctrl+o"), deep)
    notice = app.find_accessible(name="入れ子", timeout=15)
    assert "表" in notice.name, notice.name
    boxes = [w for w in app.windows() if w.id not in {d.id for d in app.document_windows()}]
    if boxes:
        boxes[-1].screenshot("notice.png")
    ok = app.find_accessible(role="push button", name="^(OK|&OK)$", timeout=5)
    click_accessible(desk, ok)
    wait_for(lambda: "Deep" in _labels(app), 10, desc="the file's title in the window")
    text = app.editor().queryText().getText(0, -1)
    for k in (1, 5, 6, 24):
        assert f"L{k};" in text and f"E{k};" in text, f"level {k} is missing: {text[:200]!r}"
    time.sleep(1)
    assert not any("入れ子" in (a or "") for a in _labels(app)), "the notice was shown again"
    win.screenshot("deep-open.png")
    assert app.alive


def test_a_word_of_many_runs_opens_broken_at_the_window_edge_takes_typing_and_is_saved_whole(desk):
    # One word of 60,000 runs once took seconds to lay out: each of its lines looked for the word's end.
    import pyatspi
    runs = 60000
    rtf = (r"{\rtf1\ansi{\colortbl;\red200\green0\blue0;\red0\green0\blue200;}\pard Words before it\par\pard "
           + "".join(rf"\cf{1 + i % 2} x" for i in range(runs)) + r"\par\pard\cf0 after it\par}")
    src = desk.home / "Long.rtf"
    src.write_text(rtf)
    app = desk.start()
    win = app.document_window()
    file_dialog(app, lambda: app.key("ctrl+o"), src)
    wait_for(lambda: "Long" in _labels(app), 15, desc="the file's title in the window")
    start = len("Words before it\n")
    t = app.editor().queryText()
    assert t.getText(start, start + runs) == "x" * runs
    ex, ey, ew, eh = app.editor().queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    first = t.getCharacterExtents(start, pyatspi.DESKTOP_COORDS)
    later = t.getCharacterExtents(start + 400, pyatspi.DESKTOP_COORDS)
    assert later[1] > first[1], (first, later)   # the word goes on on a line of its own below
    for x, y, w, h in (first, later):
        assert ex <= x and x + w <= ex + ew, ((x, y, w, h), (ex, ey, ew, eh))
    win.screenshot("long-word.png")
    app.key("ctrl+Home")
    app.type("Typed ")
    wait_for(lambda: app.editor().queryText().getText(0, 6) == "Typed ", 10, desc="the typed text")
    target = desk.home / "Saved.rtf"
    file_dialog(app, lambda: app.key("ctrl+shift+s"), target)
    wait_for(lambda: target.exists(), 20, desc=f"{target} to be written")
    text = Peers(desk).abiword(target)
    assert "Typed Words before it" in text and "x" * runs in text and "after it" in text, text[:200]
    assert app.alive


def test_a_package_with_a_huge_attachment_and_links_out_opens_says_which_and_saves_nothing_of_outside(desk):
    pkg = desk.home / "Hostile.rtfd"
    pkg.mkdir()
    (pkg / "TXT.rtf").write_bytes(
        b"{\\rtf1\\ansi\\deff0{\\fonttbl\\f0 Helvetica;}\\f0\\fs24 Before "
        b"{{\\NeXTGraphic huge.dat \\width400 \\height400}\xac} middle "
        b"{{\\NeXTGraphic note.txt \\width400 \\height400}\xac} after\\par}")
    with open(pkg / "huge.dat", "wb") as f:
        f.truncate((256 << 20) + 1)   # sparse: no disk, but over the limit
    (desk.home / "secret.txt").write_text("private words")
    (pkg / "note.txt").symlink_to(desk.home / "secret.txt")
    app = desk.start()
    win = app.document_window()
    file_dialog(app, lambda: app.key("ctrl+o"), pkg)
    notice = app.find_accessible(name="huge.dat", timeout=15)
    assert "256 MB" in notice.name, notice.name
    boxes = [w for w in app.windows() if w.id not in {d.id for d in app.document_windows()}]
    if boxes:
        boxes[-1].screenshot("notice.png")
    click_accessible(desk, app.find_accessible(role="push button", name="^(OK|&OK)$", timeout=5))
    wait_for(lambda: "Hostile" in _labels(app), 10, desc="the package's title in the window")
    text = app.editor().queryText().getText(0, -1)
    assert "Before" in text and "after" in text, text
    win.screenshot("opened.png")
    target = desk.home / "Copy.rtfd"
    file_dialog(app, lambda: app.key("ctrl+shift+s"), target)
    wait_for(lambda: (target / "TXT.rtf").exists(), 10, desc="the copy to be written")
    time.sleep(0.5)
    for f in target.iterdir():
        data = f.read_bytes()
        assert b"private words" not in data, f"{f.name} holds the linked file's words"
        assert len(data) < (1 << 20), f"{f.name} holds the huge attachment"
    assert app.alive
