"""Editing as a user does it: type, click, select, format, save, and read the file back."""
import re
import subprocess
import time

from vmdesk import Peers, click_accessible, file_dialog, menu, wait_for


def test_typed_text_saved_as_rtf_reads_back_in_libreoffice_and_abiword(desk):
    app, win = desk.start_typing("Hello Velmarine")
    target = desk.home / "hello.rtf"
    file_dialog(app, lambda: app.key("ctrl+shift+s"), target)
    wait_for(lambda: target.exists(), 10, desc=f"{target} to be written")
    peers = Peers(desk)
    assert "Hello Velmarine" in peers.soffice(target), "LibreOffice does not read the typed text"
    assert "Hello Velmarine" in peers.abiword(target), "AbiWord does not read the typed text"
    assert app.alive


def test_character_count_follows_typing(desk):
    app, win = desk.start_typing("abc def")
    # The title strip's counter, as a screen reader reads it: the label after "語数:".
    head = app.find_accessible(role="label", name=r"^語数:$")
    wait_for(lambda: "7" in [c.name for c in _siblings(head) if c.getRoleName() == "label"], 5,
             desc="語数 to show 7")


def _siblings(acc):
    p = acc.parent
    return [p.getChildAtIndex(i) for i in range(p.childCount)]


# --- the text view under real input --------------------------------------------------
def _text(app):
    """The editor's whole text as a screen reader reads it."""
    t = app.editor().queryText()
    return t.getText(0, -1)


def _save_as(app, desk, name):
    target = desk.home / name
    file_dialog(app, lambda: app.key("ctrl+shift+s"), target)
    wait_for(lambda: target.exists() and target.stat().st_size > 0, 10, desc=f"{target} to be written")
    return target


def test_click_below_the_last_line_keeps_the_keyboard(desk):
    app, win = desk.start_typing("first")
    x, y, w, h = app.editor_rect(win)
    win.click(x + w // 2, y + h - 60)       # the blank page, far below the line
    app.type(" second")
    wait_for(lambda: _text(app) == "first second", 5, desc="typing after the click to reach the text")
    # With a selection up, the click moves the caret and the key types.
    app.key("ctrl+a")
    win.click(x + w // 2, y + h - 60)
    app.type("!")
    wait_for(lambda: _text(app) == "first second!", 5, desc="the selection to stay and ! to be typed")
    target = _save_as(app, desk, "below.rtf")
    assert "first second!" in Peers(desk).soffice(target)


def test_typing_after_opening_a_stored_document_from_the_side_list(desk):
    package = desk.books(0) / "note.RTFD"
    package.mkdir(parents=True)
    (package / "TXT.rtf").write_text("{\\rtf1\\ansi short}")
    app = desk.start()
    win = app.document_window()
    row = app.find_accessible(name=r"^note$")
    x, y, e = _center_of(row)
    wx, wy, _, _ = win.geometry
    win.click(x - wx, y - wy, double=True)
    wait_for(lambda: _text(app) == "short", 10, desc="the stored document to open")
    ex, ey, ew, eh = app.editor_rect(win)
    win.click(ex + ew // 2, ey + eh // 2)   # the blank page under the short text
    app.type(" more")
    wait_for(lambda: _text(app) == "short more", 5, desc="typing after the click to reach the text")


def test_shortcuts_with_a_printable_key_keep_the_selection(desk):
    app, win = desk.start_typing("keep this line")
    app.key("ctrl+a", "ctrl+equal", "ctrl+1", "ctrl+semicolon")
    time.sleep(0.3)
    assert _text(app) == "keep this line", f"the text went: {_text(app)!r}"
    assert app.alive


def test_typed_text_keeps_the_default_font_size_and_colour_in_the_files(desk):
    app, win = desk.start_typing("Default style")
    target = _save_as(app, desk, "style.rtf")
    rtf = target.read_text(errors="replace")
    assert re.search(r"\\u12498\\u12521\\u12462\\u12494\\u26126\\u26397(  |\\'20)ProN;", rtf), f"no font name in {rtf!r}"
    assert "\\fs28" in rtf and "\\fs24" not in rtf, f"not 14 pt: {rtf!r}"
    html = Peers(desk).soffice(target, "html")
    assert "Default" in html, html
    assert re.search(r"font-size: ?14pt|size=\"4\"", html), "LibreOffice does not read 14 pt"
    assert "ヒラギノ明朝 ProN" in html, "LibreOffice does not read the font name"
    abi = Peers(desk).abiword(target, "html")
    assert "14pt" in abi, "AbiWord does not read 14 pt"
    # Saved as HTML, the text is at 14 points too.
    page = _save_as(app, desk, "style.html").read_text(errors="replace")
    assert re.search(r"font-family:'ヒラギノ明朝 ProN';font-size:\s*14(\.0+)?pt", page), page


def test_a_saved_file_reopens_with_its_text_and_size(desk):
    app, win = desk.start_typing("round trip")
    target = _save_as(app, desk, "again.rtf")
    app.key("ctrl+a", "Delete")
    wait_for(lambda: _text(app) == "", 5, desc="the text to be emptied")
    file_dialog(app, lambda: app.key("ctrl+o"), target)
    _answer_dont_save(app, desk)
    wait_for(lambda: _text(app) == "round trip", 10, desc="the file to be read back")
    # Read back in the font and at the size it was typed in, as a screen reader hears them.
    attrs = str(app.editor().queryText().getAttributes(0)[0]).replace(" ", "")
    assert re.search(r"(^|;)size:14(pt)?(;|$)", attrs), attrs
    assert "ヒラギノ明朝ProN" in attrs, attrs


def _answer_dont_save(app, desk):
    """The edits marked the document modified: the save prompt asks before the file replaces it."""
    try:
        dont = app.find_accessible(role="push button", name=r"^保存しない$", timeout=1)
    except AssertionError:
        return
    click_accessible(desk, dont)


def test_paste_into_a_centred_title_keeps_it_centred(desk):
    app, win = desk.start_typing("Title")
    click_accessible(desk, app.find_accessible(role="check box", name=r"^中央揃え$"))
    win.focus()
    app.key("Return")
    click_accessible(desk, app.find_accessible(role="check box", name=r"^左揃え$"))
    win.focus()
    app.type("plain words")
    app.key("ctrl+shift+Left", "ctrl+c", "ctrl+Home", "ctrl+v")
    wait_for(lambda: _text(app).startswith("words"), 5, desc="the paste at the start of the title")
    target = _save_as(app, desk, "paste.rtf")
    rtf = target.read_text(errors="replace")
    assert re.search(r"\\pard\\qc[^\n]*wordsTitle", rtf), f"the title is no longer centred: {rtf!r}"
    abi = Peers(desk).abiword(target, "html")
    assert re.search(r"text-align:\s*center[^>]*>\s*(<[^>]+>\s*)*words\s*Title", abi), abi


def test_the_font_field_hands_the_keyboard_back_on_return(desk):
    app, win = desk.start_typing("abc")
    # A combo box is named by its text; its description says what it is.
    field = app.find_accessible(role="combo box", pred=lambda a: a.description == "フォント")
    click_accessible(desk, field)
    app.key("ctrl+a")
    app.type("DejaVu Serif")
    app.key("Return")
    app.type("d")
    wait_for(lambda: _text(app) == "abcd", 5, desc="typing after Return to reach the text")


def test_clear_deletes_the_selection_and_nothing_at_a_caret(desk):
    app, win = desk.start_typing("abcdef")
    app.key("Home", "Right", "Right")
    menu(app, "編集", "削除")
    time.sleep(0.3)
    assert _text(app) == "abcdef", f"削除 at a caret deleted: {_text(app)!r}"
    win.focus()
    app.key("shift+Right")
    menu(app, "編集", "削除")
    wait_for(lambda: _text(app) == "abdef", 5, desc="削除 to delete the selection")


def test_tab_never_moves_the_focus_into_the_text(desk):
    import pyatspi
    app = desk.start()
    win = app.document_window()
    ed = app.editor()
    win.click(60, 400)   # the side list (its designer place), which takes the keyboard
    for _ in range(12):
        app.key("Tab")
        assert not ed.getState().contains(pyatspi.STATE_FOCUSED), "Tab moved the focus into the text"


def test_transparency_keeps_the_title_strip_readable(desk):
    app = desk.start()
    win = app.document_window()
    strip = app.find_accessible(role="label", name=r"^語数:$")
    _, _, e = _center_of(strip)
    box = (e.x - 4, e.y - 2, e.width + 40, e.height + 4)
    # The screen, not the window's own pixels: a see-through window is seen over what lies behind it.
    before = _contrast(_screen(desk, "opaque.png"), box)
    click_accessible(desk, app.find_accessible(role="push button", name=r"^透明$"))
    time.sleep(0.5)
    after = _contrast(_screen(desk, "transparent.png"), box)
    assert before > 0.3, f"the labels are not readable even before (contrast {before:.2f})"
    assert after > 0.3, f"the labels vanished in the see-through window (contrast {after:.2f})"


def test_a_screen_reader_reads_the_text_caret_and_selection(desk):
    import pyatspi
    app, win = desk.start_typing("hello world")
    ed = app.editor()
    assert ed is not None, "no editable text in the accessible tree"
    assert ed.getRoleName() == "text", ed.getRoleName()
    t = ed.queryText()
    assert t.getText(0, -1) == "hello world"
    assert t.caretOffset == 11
    app.key("shift+ctrl+Left")
    wait_for(lambda: t.getNSelections() == 1 and tuple(t.getSelection(0)) == (6, 11), 5,
             desc="the selection of 'world' to be read")
    # The extents of a character are where it is on the screen, inside the editor.
    x, y, w, h = t.getCharacterExtents(0, pyatspi.DESKTOP_COORDS)
    e = ed.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    assert e.x <= x < e.x + e.width and e.y <= y < e.y + e.height, ((x, y), e)
    assert t.getOffsetAtPoint(x + w // 2, y + h // 2, pyatspi.DESKTOP_COORDS) == 0
    # Editing through the interface is editing the text.
    ed.queryEditableText().insertText(0, "Oh, ", 4)
    wait_for(lambda: _text(app) == "Oh, hello world", 5, desc="the inserted text")
    # Vertical layout: the same text, read the same way.
    menu(app, "フォーマット", "縦書きに変更")
    time.sleep(0.5)
    assert app.editor().queryText().getText(0, -1) == "Oh, hello world"


# helpers of the cases above
def _center_of(acc):
    import pyatspi
    e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x + e.width // 2, e.y + e.height // 2, e


def _screen(desk, name):
    path = desk.artifacts / name
    subprocess.run(["import", "-window", "root", str(path)], env=desk.env, check=True, capture_output=True)
    return path


def _contrast(png, box):
    """The spread from the darkest to the lightest grey in a rectangle of a screenshot (0 to 1):
    readable text over its ground spreads far, text drawn in the colour of its ground not at all."""
    x, y, w, h = box
    out = subprocess.run(["convert", str(png), "+repage", "-crop", f"{w}x{h}+{x}+{y}", "+repage",
                          "-colorspace", "Gray", "-format", "%[fx:maxima-minima]", "info:"],
                         capture_output=True, text=True, check=True).stdout
    return float(out.strip() or 0)


def test_text_typed_after_leaving_a_list_keeps_the_window_colour(desk):
    # The window's text colour, dark red here: every typed character has it in the file.
    app = desk.start(settings={"sysFontColor": "&h00C00000"})
    win = app.document_window()
    app.click_text_start(win)
    app.type("item")
    click_accessible(desk, app.find_accessible(role="combo box", pred=lambda a: a.description == "リスト"))
    click_accessible(desk, app.find_accessible(role="list item", name="黒丸"))
    win.focus()
    app.key("End", "Return", "Return")   # the second Return, in the empty item, ends the list
    app.type("after")
    wait_for(lambda: _text(app) == "item\nafter", 5, desc="the text after the list")
    rtf = _save_as(app, desk, "after-list.rtf").read_text(errors="replace")
    table = re.search(r"\{\\colortbl;([^}]*)\}", rtf).group(1).split(";")
    red = 1 + table.index(r"\red192\green0\blue0")
    runs = re.findall(r"\{([^{}]*?) ?(a|after|fter)\}", rtf)
    assert runs and all(f"\\cf{red}" in attrs for attrs, _ in runs), f"a run after the list lost the colour: {rtf!r}"


def test_a_screen_reader_hears_only_the_typed_text_change(desk):
    # The inspector bar's fields are rewritten only when the font changes, not at every key.
    import threading

    import pyatspi
    from gi.repository import GLib
    app, win = desk.start_typing("")
    heard = []

    def on(e):
        try:
            if e.source and e.source.get_process_id() == app.proc.pid:
                heard.append((e.source.getRoleName(), e.type, str(e.any_data)))
        except Exception:
            pass

    def keys():
        time.sleep(1.0)
        app.type("abc")
        time.sleep(1.0)
        GLib.idle_add(pyatspi.Registry.stop)
    pyatspi.Registry.registerEventListener(on, "object:text-changed")
    threading.Thread(target=keys, daemon=True).start()
    pyatspi.Registry.start()
    typed = [h for h in heard if h[2] in ("a", "b", "c")]
    others = [h for h in heard if h not in typed]
    assert len(typed) == 3, f"the typed characters were not told: {heard}"
    assert not others, f"text changes nobody made: {others[:6]}"
