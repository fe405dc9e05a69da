"""A long document under real keys and the scroll bar: its end shows at once, never a blank view."""
import subprocess
import time

import vmdesk
from vmdesk import menu, new_window, wait_for

LAST = "the very last paragraph"


def _tall_end_html():
    """Wrapped paragraphs first, then three thousand short ones: the first screen tells too little of the
    height of the rest."""
    words = "words to wrap " * 80
    return "<html><body>" + "".join(f"<p>{words}</p>\n" for _ in range(40)) + "".join(
        f"<p>short {i}</p>\n" for i in range(3000)) + f"<p>{LAST}</p></body></html>"


def _open_then(desk, *keys):
    """Starts the program, opens the document and presses keys right after the open dialog's Return."""
    src = desk.home / "long.html"
    src.write_text(_tall_end_html(), encoding="ascii")
    app = desk.start()
    win = app.document_window()
    d = new_window(app, lambda: app.key("ctrl+o"), 10)
    d.focus()
    time.sleep(0.3)
    app.key("ctrl+a")
    app.type(str(src), delay=5)
    vmdesk.xdo(desk, "key", "--delay", 40, "Return", *keys)
    wait_for(lambda: src.stem in (win.name or ""), 10, desc="the opened file in the window")
    win.focus()
    return app, win


def _ink(path, box):
    """How many pixels of box = (x, y, w, h) of the picture are darker than mid grey."""
    x, y, w, h = box
    out = subprocess.run(["convert", str(path), "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-colorspace", "gray",
                          "-depth", "8", "gray:-"], capture_output=True, check=True).stdout
    return sum(1 for b in out if b < 128)


def _assert_last_paragraph_shown(app, win, shot):
    """The screenshot, taken first, shows the last paragraph where a screen reader is told it is."""
    import pyatspi
    path = win.screenshot(shot)
    t = app.editor().queryText()
    text = t.getText(0, -1)
    assert text.endswith(LAST), text[-40:]
    assert t.caretOffset == len(text), f"the caret at {t.caretOffset} of {len(text)}"
    start = len(text) - len(LAST)
    # The paragraph's box, across or down a column.
    ax, ay, aw, ah = t.getCharacterExtents(start, pyatspi.DESKTOP_COORDS)
    bx, by, bw, bh = t.getCharacterExtents(len(text) - 1, pyatspi.DESKTOP_COORDS)
    wx, wy, _, _ = win.geometry
    ex, ey, ew, eh = app.editor_rect(win)
    x0, y0 = min(ax, bx), min(ay, by)
    box = (x0 - wx, y0 - wy, max(ax + aw, bx + bw) - x0, max(ay + ah, by + bh) - y0)
    mx, my = box[0] + box[2] // 2, box[1] + box[3] // 2
    assert ex <= mx < ex + ew and ey <= my < ey + eh, f"the last paragraph at {box}, the text view at {(ex, ey, ew, eh)}"
    assert _ink(path, box) > 50, f"the last paragraph is not drawn at {box}: see {path}"


def test_ctrl_end_right_after_opening_shows_the_last_paragraph(desk):
    app, win = _open_then(desk, "ctrl+End")
    time.sleep(3)
    _assert_last_paragraph_shown(app, win, "ctrl-end.png")
    # And so in vertical text, where the end is at the left.
    menu(app, "フォーマット", "縦書きに変更")
    time.sleep(0.8)
    win.focus()
    app.key("ctrl+Home", "ctrl+End")
    time.sleep(1)
    _assert_last_paragraph_shown(app, win, "vertical-ctrl-end.png")
