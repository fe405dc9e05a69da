"""Editing as a Japanese writer does it, with real mouse and keys: words picked and stepped over by
the dictionary, text typed over a selection, kill and yank, the page keys."""
import re
import time

from vmdesk import Peers, click_accessible, file_dialog, menu, new_window, wait_for

SENTENCES = "これは日本語の文です。次の文。English word"


def _text(app):
    return app.editor().queryText().getText(0, -1)


def _selection(app):
    t = app.editor().queryText()
    if t.getNSelections():
        return tuple(t.getSelection(0))
    return (t.caretOffset, t.caretOffset)


def _double_click_char(app, win, i):
    """A double-click on the middle of character i, where a screen reader says it is."""
    import pyatspi
    x, y, w, h = app.editor().queryText().getCharacterExtents(i, pyatspi.DESKTOP_COORDS)
    wx, wy, _, _ = win.geometry
    win.click(x + w // 2 - wx, y + h // 2 - wy, double=True)


def _start_typing_japanese(desk, text):
    """Types as start_typing does, slower: each kana and kanji remaps a spare key first, which a busy
    machine can lose at the harness's pace."""
    app = desk.start()
    win = app.document_window()
    app.click_text_start(win)
    app.type(text, delay=150)
    wait_for(lambda: _text(app) == text, 10, desc="the typed text")
    return app, win


def _save_as(app, desk, name):
    target = desk.home / name
    file_dialog(app, lambda: app.key("ctrl+shift+s"), target)
    wait_for(lambda: target.exists() and target.stat().st_size > 0, 10, desc=f"{target} to be written")
    return target


def _picks_words(app, win):
    for on, word in (("本", "日本語"), ("は", "は"), ("。", "。"), ("次", "次"), ("g", "English")):
        i = SENTENCES.index(on)
        _double_click_char(app, win, i)
        wait_for(lambda: _selection(app)[1] > _selection(app)[0], 5, desc=f"a selection after a double-click on {on}")
        a, b = _selection(app)
        assert SENTENCES[a:b] == word, f"a double-click on {on} selected {SENTENCES[a:b]!r}, not {word!r}"


def test_a_double_click_picks_the_japanese_word_in_both_layouts(desk):
    app, win = _start_typing_japanese(desk, SENTENCES)
    _picks_words(app, win)
    menu(app, "フォーマット", "縦書きに変更")
    time.sleep(0.5)
    win.focus()
    _picks_words(app, win)
    _double_click_char(app, win, SENTENCES.index("本"))
    win.screenshot("vertical-picked.png")


def test_ctrl_arrows_and_ctrl_backspace_go_by_words(desk):
    app, win = _start_typing_japanese(desk, SENTENCES)
    app.key("ctrl+Home")
    went = []
    for _ in range(6):
        app.key("ctrl+Right")
        went.append(_selection(app)[0])
    assert went == [2, 3, 6, 7, 8, 10], f"Ctrl+Right stopped at {went}"
    app.key("ctrl+shift+Left")
    assert _selection(app) == (8, 10), _selection(app)
    # The selection goes first, then a word at a time.
    app.key("ctrl+BackSpace", "ctrl+BackSpace")
    wait_for(lambda: _text(app) == "これは日本語の。次の文。English word", 5, desc="です, then 文 deleted")
    app.key("ctrl+Delete")
    wait_for(lambda: _text(app) == "これは日本語の次の文。English word", 5, desc="。 deleted")
    app.key("ctrl+z")
    wait_for(lambda: _text(app) == "これは日本語の。次の文。English word", 5, desc="the 。 back by one undo")


def test_text_typed_over_a_bold_word_is_bold_in_the_file(desk):
    app, win = desk.start_typing("plain bold tail")
    _double_click_char(app, win, 7)
    wait_for(lambda: _selection(app) == (6, 10), 5, desc="bold to be picked")
    app.key("ctrl+b", "End")
    # Picked by a double-click, then by Shift+arrows from the end of the word backwards.
    _double_click_char(app, win, 7)
    wait_for(lambda: _selection(app) == (6, 10), 5, desc="bold to be picked")
    app.type("thick")
    app.key("shift+Left", "shift+Left", "shift+Left")
    app.type("ICK")
    wait_for(lambda: _text(app) == "plain thICK tail", 5, desc="the typed words")
    target = _save_as(app, desk, "over.rtf")
    html = Peers(desk).soffice(target, "html")
    assert re.search(r"<b>\s*thICK\s*</b>", html), f"the typed text is not bold: {html}"
    assert not re.search(r"<b>[^<]*plain", html), f"the text before the word became bold: {html}"


def test_the_find_panels_whole_word_option_finds_only_whole_japanese_words(desk):
    text = "日本語と日本。日本人、日本"
    app = desk.start(settings={"FindFlag": True})   # the find panel, not the find bar
    win = app.document_window()
    app.click_text_start(win)
    app.type(text, delay=150)
    wait_for(lambda: _text(app) == text, 10, desc="the typed text")
    app.key("ctrl+Home")
    menu(app, "編集", "...を検索する")
    panel = app.wait_window(r"^検索$")
    panel.focus()
    app.type("日本", delay=150)
    click_accessible(desk, app.find_accessible(role="check box", name=r"^単語全体$"))
    found = []
    for _ in range(3):
        click_accessible(desk, app.find_accessible(role="push button", name=r"^次へ$"))
        time.sleep(0.3)
        found.append(_selection(app))
    panel.screenshot("find-panel.png")
    # 日本 alone, after と and at the end; not inside 日本語 or 日本人. Then round again.
    assert found == [(4, 6), (11, 13), (4, 6)], f"the whole-word matches were {found}"


def _input_session(desk):
    """fcitx5 with Mozc for the program, as the input-method cases run them."""
    import importlib.util
    from pathlib import Path
    found = importlib.util.spec_from_file_location("input_cases", Path(__file__).with_name("input.py"))
    cases = importlib.util.module_from_spec(found)
    found.loader.exec_module(cases)
    return cases.Session(desk)


def _convert(app, romaji):
    app.type(romaji, delay=60)
    time.sleep(0.5)
    app.key("Return")   # Mozc commits what it composed


def test_a_conversion_over_a_bold_word_is_bold(desk):
    session = _input_session(desk)
    app = session.start()
    win = app.document_window()
    win.focus()
    wait_for(lambda: session.input_method() == "mozc", 10, step=0.2, desc="fcitx5 to be switched to Mozc")
    win.click(145 + 40, 190 + 15)   # the text view's first line, right of the side list
    # This program is on the user's own session bus, not on the screen reader's: the file tells.
    _convert(app, "aiueo")
    time.sleep(0.5)
    app.key("shift+Left", "shift+Left", "ctrl+b")
    # The selection (えお, bold) is still up: the conversion replaces it and takes its look.
    _convert(app, "ka")
    time.sleep(0.5)
    # Only a name, in the book the dialog opens in (keys of a typed path would reach the input method).
    target = desk.books(0) / "conversion.rtf"
    d = new_window(app, lambda: app.key("ctrl+shift+s"))
    d.focus()
    time.sleep(0.5)
    app.key("ctrl+a")
    app.type(target.name)
    app.key("Return")
    wait_for(lambda: target.exists() and target.stat().st_size > 0, 15, desc=f"{target} to be written")
    html = Peers(desk).soffice(target, "html")
    assert re.search(r"あいう\s*(</[^>]+>\s*)*(<[^>]+>\s*)*か", html), f"not あいうか: {html}"
    assert re.search(r"<b>\s*か\s*</b>", html), f"the converted text is not bold: {html}"
    assert not re.search(r"<b>[^<]*あ", html), f"the text before the selection became bold: {html}"


YANK = "キル\u3000^ K\u3000\u3000\u3000  ヤンク"


def test_ctrl_k_kills_into_the_ring_and_yank_puts_it_back(desk):
    app, win = desk.start_typing("first line")
    app.key("Return")
    app.type("second line")
    app.key("ctrl+Home", "ctrl+Right")
    # Ctrl+K to the end of the line, again for the break, then the Control-key kill (Meta+K).
    app.key("ctrl+k", "ctrl+k", "super+k")
    wait_for(lambda: _text(app) == "first ", 5, desc="three kills in a row")
    app.key("ctrl+Home")
    menu(app, "編集", YANK)
    wait_for(lambda: _text(app) == "line\nsecond linefirst ", 5, desc="the joined kills yanked back at the start")
    # By its shortcut too (Control+Y: Meta+Y here).
    win.focus()
    app.key("End", "super+y")
    wait_for(lambda: _text(app) == "line\nsecond linefirst line\nsecond line", 5, desc="a second yank")


def test_page_keys_move_the_caret_and_shift_selects(desk):
    lines = desk.home / "lines.rtf"
    lines.write_text("{\\rtf1\\ansi " + "\\par\n".join(f"line {i:03d}" for i in range(200)) + "}")
    app = desk.start()
    win = app.document_window()
    file_dialog(app, lambda: app.key("ctrl+o"), lines)
    wait_for(lambda: _text(app).endswith("line 199"), 10, desc="the 200 lines to open")
    win.focus()
    app.key("ctrl+Home", "Next")
    t = app.editor().queryText()
    first = t.caretOffset
    assert first > 10 * 9, f"Page Down left the caret at {first}"
    # The next key goes on from there, not from where the caret was before.
    app.key("Right")
    assert t.caretOffset == first + 1, (first, t.caretOffset)
    app.key("shift+Next")
    a, b = _selection(app)
    assert a == first + 1 and b > a + 10 * 9, f"Shift+Page Down selected {(a, b)}"
    app.key("Prior", "Prior", "Prior")
    assert t.caretOffset == 0, f"Page Up did not go back to the start: {t.caretOffset}"
    # In vertical text the pages go along the columns.
    menu(app, "フォーマット", "縦書きに変更")
    time.sleep(0.5)
    win.focus()
    app.key("ctrl+Home", "Next")
    assert app.editor().queryText().caretOffset > 10 * 9, "Page Down did not move the caret in vertical text"
    win.screenshot("vertical-page-down.png")


def test_a_tab_at_a_hanging_indent_lines_up_with_the_wrapped_lines(desk):
    import pyatspi
    # A numbered item as pandoc and Word write it, long enough to wrap.
    words = " ".join(["item"] * 60)
    item = desk.home / "item.rtf"
    item.write_text("{\\rtf1\\ansi{\\fonttbl\\f0\\froman Times;}\\f0\\fs24\\pard\\li720\\fi-360 1.\\tab "
                    + words + "\\par}")
    app = desk.start()
    win = app.document_window()
    file_dialog(app, lambda: app.key("ctrl+o"), item)
    wait_for(lambda: _text(app).startswith("1.\titem"), 10, desc="the item to open")
    t = app.editor().queryText()
    first = t.getCharacterExtents(3, pyatspi.DESKTOP_COORDS)   # the first letter after the tab
    # The first letter of the second line: the first character lower than the first line.
    second = next(t.getCharacterExtents(i, pyatspi.DESKTOP_COORDS) for i in range(4, len(_text(app)))
                  if t.getCharacterExtents(i, pyatspi.DESKTOP_COORDS)[1] > first[1] + first[3] // 2)
    win.screenshot("hanging.png")
    assert abs(first[0] - second[0]) <= 2, f"after the tab at {first[0]}, the wrapped line at {second[0]}"
    number = t.getCharacterExtents(0, pyatspi.DESKTOP_COORDS)
    assert number[0] < first[0] - 10, "the number is not left of the text"
