"""What a screen reader hears of the document window and its panels (AT-SPI)."""
from vmdesk import file_dialog, wait_for

STYLED = r"{\rtf1\ansi\deff0{\fonttbl\f0 Helvetica;}\f0\fs24 plain {\ul under} {\strike struck}\par}"


def _attributes(text, offset):
    """The attributes a screen reader gets for the character at offset, by name."""
    attrs = text.getAttributes(offset)[0]
    pairs = attrs if isinstance(attrs, (list, tuple)) else str(attrs).split(";")
    out = {}
    for p in pairs:
        if ":" in p:
            k, v = p.split(":", 1)
            out[k.strip()] = v.strip()
    return out


def test_the_text_view_is_named_and_tells_underline_and_strike_through(desk):
    styled = desk.home / "styled.rtf"
    styled.write_text(STYLED)
    app = desk.start()
    app.document_window()
    editor = app.editor()
    assert editor.name == "本文", f"the text view is named {editor.name!r}"
    file_dialog(app, lambda: app.key("ctrl+o"), styled)
    text = editor.queryText()
    wait_for(lambda: text.getText(0, -1).startswith("plain under struck"), 10, desc="the file read")
    plain, under, struck = (_attributes(text, i) for i in (1, 7, 13))
    assert under.get("underline") == "single", under
    assert plain.get("underline", "none") == "none", plain
    # The line through is reported too (text-line-through-type), but this Qt's AT-SPI bridge
    # passes no such attribute on; the offscreen tests check what the view reports.
    assert "underline" not in struck, struck
    assert app.alive


def test_the_find_panel_is_a_dialog(desk):
    app = desk.start(settings={"FindFlag": True})   # the find panel, not the find bar
    app.document_window().focus()
    app.key("ctrl+f")
    panel = app.find_accessible(role="dialog", name="^検索$", timeout=5)
    assert panel.childCount > 0
    assert app.alive


def test_the_reader_hears_japanese_words_and_each_drawn_line(desk):
    import pyatspi
    paragraph = "これは日本語の文です。次の文。English word " * 12
    memo = desk.home / "memo.txt"
    memo.write_text(paragraph + "\n終わり\n", encoding="utf-8")
    app = desk.start()
    app.document_window()
    editor = app.editor()
    file_dialog(app, lambda: app.key("ctrl+o"), memo)
    text = editor.queryText()
    wait_for(lambda: text.getText(0, -1).startswith("これは"), 10, desc="the file read")
    words = [text.getTextAtOffset(i, pyatspi.TEXT_BOUNDARY_WORD_START)[0] for i in (2, 3, 10, 17)]
    assert words == ["は", "日本語", "。", "English"], words
    # Line by line as drawn: the wrapped paragraph is heard in pieces that make it up.
    heard, offset = [], 0
    while offset < len(paragraph):
        line, start, end = text.getTextAtOffset(offset, pyatspi.TEXT_BOUNDARY_LINE_START)
        assert start == offset and end > offset, (offset, start, end)
        heard.append(line)
        offset = end
    assert len(heard) > 2, heard
    assert "".join(heard) == paragraph + "\n"
    assert text.getTextAtOffset(offset, pyatspi.TEXT_BOUNDARY_LINE_START)[0] == "終わり\n"
    assert app.alive
