"""Dialogs, sheets, panels and helper programs as a user meets them: where they open, what
they say, and that none of them ends the program."""
import os
import shutil
import time

from vmdesk import Skip, click_accessible, menu, new_window, walk, wait_for


def _centre(g):
    x, y, w, h = g
    return x + w // 2, y + h // 2


def _gone(app, win, timeout=5):
    wait_for(lambda: win.id not in {w.id for w in app.windows()}, timeout, desc=f"{win.name!r} to close")


def _names(app):
    """The names of everything a screen reader can reach in the program."""
    out = []
    for a in walk(app.accessible()):
        try:
            if a.name:
                out.append(a.name)
        except Exception:
            continue
    return out


# (menu path, window title, sheet?, key that closes it)
OPENED = [
    (("ファイル", "プロパティを表示"), r"^スペルと文法チェック$", True, "Return"),
    (("フォーマット", "テキストサイズ", "その他..."), r"^フォントサイズ$", True, "Escape"),
    (("ヘルプ", "環境設定..."), r"^環境設定$", True, "Escape"),
    (("フォーマット", "表作成..."), r"^表$", False, "Escape"),
    (("フォーマット", "リンク作成..."), r"^リンク$", False, "Escape"),
    (("編集", "...を検索する"), r"^検索$", False, "Escape"),
]


def test_each_dialog_and_panel_opens_on_its_document_window(desk):
    app = desk.start(settings={"FindFlag": True})  # the find panel, not the find bar
    doc = app.document_window()
    dx, dy, dw, dh = doc.geometry
    ex, ey, ew, eh = app.editor_rect(doc)
    for path, title, sheet, close_key in OPENED:
        # The text view has the keyboard, as when the user works in it (find needs a target).
        doc.focus()
        doc.click(ex + 40, ey + 20)
        menu(app, *path)
        win = app.wait_window(title)
        x, y, w, h = g = win.geometry
        win.screenshot(f"{path[-1]}.png".replace("/", "_"))
        assert (x, y) != (0, 0), f"{title} opened at the screen's corner"
        if sheet:
            cx, cy = _centre(g)
            mx, my = _centre(doc.geometry)
            assert abs(cx - mx) <= 30 and abs(cy - my) <= 30, f"{title} at {g} is not centred on {doc.geometry}"
        else:
            # Near the window: touching or overlapping it, and not over its menu bar.
            assert x <= dx + dw + 40 and x + w >= dx - 40, f"{title} at {g} is far from {doc.geometry}"
            assert y >= dy + 40, f"{title} at {g} covers the window's menu bar"
        win.focus()
        app.key(close_key)
        _gone(app, win)
    assert app.alive


def test_the_size_sheet_says_what_a_size_must_be(desk):
    app = desk.start()
    menu(app, "フォーマット", "テキストサイズ", "その他...")
    sheet = app.wait_window(r"^フォントサイズ$")
    sheet.focus()
    app.type("2000")
    app.key("Return")
    label = app.find_accessible(name=r"^1 から 1638 までの数を入力してください。$")
    assert label is not None
    assert sheet.id in {w.id for w in app.windows()}, "the sheet closed on a size it cannot take"
    sheet.screenshot("size-message.png")
    app.key("Escape")
    _gone(app, sheet)
    assert app.alive


def test_google_translate_keeps_the_program_running(desk):
    # As root the web engine must run without its sandbox or it ends the whole program.
    app = desk.start()
    menu(app, "フォーマット", "Appleツールズ", "Google翻訳")
    sheet = app.wait_window(r"Google翻訳", timeout=20)
    time.sleep(5)  # the engine starts its processes and tries the page
    assert app.alive, "the program ended when the translation sheet opened"
    sheet.screenshot("translate.png")
    x, y, w, h = sheet.geometry
    sheet.click(w - 29 - 30, h - 10)  # 閉じる, on the bottom edge
    _gone(app, sheet, timeout=10)
    assert app.alive
    # The program still answers: the sheet opens again.
    menu(app, "フォーマット", "Appleツールズ", "Google翻訳")
    app.wait_window(r"Google翻訳", timeout=10)
    assert app.alive


def test_the_open_dialog_speaks_japanese(desk):
    app = desk.start()
    dialog = new_window(app, lambda: app.key("ctrl+o"))
    time.sleep(0.5)
    names = _names(app)
    for english in ("Look in:", "File name:", "Files of type:", "Cancel", "Open"):
        assert english not in names, f"{english!r} in the open dialog: {sorted(set(names))[:40]}"
    assert any("ファイル名" in n for n in names), f"no ファイル名 label: {sorted(set(names))[:40]}"
    dialog.screenshot("open-dialog.png")
    dialog.focus()
    app.key("Escape")
    _gone(app, dialog)
    assert app.alive


# (menu path, programs that would answer it)
HELPERS = [
    (("フォーマット", "Appleツールズ", "辞書"), ["goldendict", "gnome-dictionary", "artha"]),
    (("フォーマット", "Appleツールズ", "計算機"), ["gnome-calculator", "kcalc", "galculator", "mate-calc", "xcalc"]),
    (("編集", "キーボードビューア"), ["onboard", "florence", "kvkbd", "matchbox-keyboard", "xvkbd"]),
]


def test_a_helper_with_no_program_says_what_to_install(desk):
    cases = [(p, progs) for p, progs in HELPERS if not any(shutil.which(x) for x in progs)]
    if not cases:
        raise Skip("every helper program is installed here")
    app = desk.start()
    doc = app.document_window()
    dx, dy, dw, dh = doc.geometry
    for path, programs in cases:
        box = new_window(app, lambda: menu(app, *path))
        cx, cy = _centre(box.geometry)
        assert dx <= cx <= dx + dw and dy <= cy <= dy + dh, f"the message at {box.geometry} is not on {doc.geometry}"
        text = " ".join(_names(app))
        assert "インストール" in text, f"{path[-1]}: no explanation in {text[:300]!r}"
        assert "Exception" not in text, f"{path[-1]}: an exception's name is shown"
        box.screenshot(f"helper-{path[-1]}.png")
        box.focus()
        app.key("Return")
        _gone(app, box)
    assert app.alive


def test_speaking_with_no_sound_device_says_so(desk):
    if not shutil.which("espeak-ng"):
        raise Skip("espeak-ng is not installed")
    if os.path.exists("/dev/snd") or os.environ.get("PULSE_SERVER"):
        raise Skip("this machine has a sound device")
    app = desk.start()
    doc = app.document_window()
    x, y, w, h = app.editor_rect(doc)
    doc.click(x + 40, y + 15)
    app.type("hello")
    box = new_window(app, lambda: menu(app, "ファイル", "スピーチ", "読み上げ開始"))
    text = " ".join(_names(app))
    assert "サウンド機器" in text, f"no word of the missing sound device in {text[:300]!r}"
    box.focus()
    app.key("Return")
    _gone(app, box)
    assert app.alive


def test_typing_after_a_panel_closes_goes_into_the_document(desk):
    # Insert a table, then type at once: the caret stands in its first cell. Then the link
    # panel is cancelled with Escape and typing goes on where it was.
    app, win = desk.start_typing("x")
    panel = new_window(app, lambda: menu(app, "フォーマット", "表作成..."))
    click_accessible(desk, app.find_accessible("push button", r"^挿入$"))
    _gone(app, panel)
    app.type("ab")
    wait_for(lambda: app.editor().queryText().getText(0, -1).startswith("x\nab\n"), 5,
             desc="the typed text in the table's first cell")
    panel = new_window(app, lambda: menu(app, "フォーマット", "リンク作成..."))
    app.key("Escape")
    _gone(app, panel)
    app.type("c")
    wait_for(lambda: app.editor().queryText().getText(0, -1).startswith("x\nabc\n"), 5,
             desc="typing going on after the link panel closed")
    win.screenshot("typed-into-the-table.png")
