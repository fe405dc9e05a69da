"""Vertical text (縦書き) under real input: the mouse wheel moves along the columns."""
import time

import vmdesk
from vmdesk import file_dialog, menu, wait_for

# A hundred short paragraphs: as many lines across, as many columns down.
LINES = "{\\rtf1\\ansi{\\fonttbl\\f0\\fnil Times;}\\f0\\fs28 " + "".join(
    f"line {i}\\par " for i in range(100)) + "}"


def _first_character(app):
    """Where the first character is on the screen, as a screen reader is told: (x, y)."""
    import pyatspi
    x, y, _, _ = app.editor().queryText().getCharacterExtents(0, pyatspi.DESKTOP_COORDS)
    return x, y


def _wheel(app, at, button, times=1, shift=False):
    """Turns the wheel over a point of the screen; button 4 and 5 are up and down, 6 and 7 left and right."""
    vmdesk.xdo(app.desk, "mousemove", *at)  # no --sync: it waits for a move when already there
    if shift:
        vmdesk.xdo(app.desk, "keydown", "shift")
    vmdesk.xdo(app.desk, "click", "--repeat", times, "--delay", 60, button)
    if shift:
        vmdesk.xdo(app.desk, "keyup", "shift")
    time.sleep(0.4)


def test_the_wheel_moves_along_the_columns(desk):
    src = desk.home / "lines.rtf"
    src.write_text(LINES, encoding="ascii")
    app = desk.start()
    win = app.document_window()
    file_dialog(app, lambda: app.key("ctrl+o"), src)
    wait_for(lambda: src.stem in (win.name or ""), 10, desc="the opened file in the window")
    time.sleep(0.8)
    x, y, w, h = app.editor_rect(win)
    wx, wy, _, _ = win.geometry
    at = (wx + x + w // 2, wy + y + h // 2)
    # Across: a notch down moves the lines up.
    start = _first_character(app)
    _wheel(app, at, 5)
    step = start[1] - _first_character(app)[1]
    assert step > 0, "the wheel does not scroll horizontal text"
    _wheel(app, at, 4)

    menu(app, "フォーマット", "縦書きに変更")
    time.sleep(0.8)
    first = wait_for(lambda: _first_character(app), 5, desc="the first column")
    win.screenshot("vertical.png")
    # Down (button 5), Shift with it, and the wheel tilted left (button 6) each show the next
    # columns, to the left: the text moves right by about what a notch moves it across.
    for button, shift, what in ((5, False, "down"), (5, True, "Shift+down"), (6, False, "tilted left")):
        _wheel(app, at, button, shift=shift)
        moved = _first_character(app)[0] - first[0]
        assert moved > 0, f"{what}: the columns did not move ({moved})"
        assert step / 2 <= moved <= step * 2, f"{what}: moved {moved} where a notch across moves {step}"
        back = {5: 4, 6: 7}[button]
        _wheel(app, at, back, shift=shift)
        assert _first_character(app)[0] == first[0], f"{what}: the opposite notch did not come back"
    _wheel(app, at, 5, times=3)
    win.screenshot("scrolled.png")
    assert _first_character(app)[0] > first[0]
    assert app.alive
