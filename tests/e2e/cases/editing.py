"""Editing as a user does it: type, click, select, format, save, and read the file back."""
from vmdesk import Peers, file_dialog, wait_for


def _type_into_new_window(desk, text):
    app = desk.start()
    win = app.document_window()
    x, y, w, h = app.editor_rect(win)
    win.click(x + 40, y + 15)
    app.type(text)
    return app, win


def test_typed_text_saved_as_rtf_reads_back_in_libreoffice_and_abiword(desk):
    app, win = _type_into_new_window(desk, "Hello Velmarine")
    target = desk.home / "hello.rtf"
    file_dialog(app, lambda: app.key("ctrl+shift+s"), target)
    wait_for(lambda: target.exists(), 10, desc=f"{target} to be written")
    peers = Peers(desk)
    assert "Hello Velmarine" in peers.soffice(target), "LibreOffice does not read the typed text"
    assert "Hello Velmarine" in peers.abiword(target), "AbiWord does not read the typed text"
    assert app.alive


def test_character_count_follows_typing(desk):
    app, win = _type_into_new_window(desk, "abc def")
    # The title strip's counter, as a screen reader reads it: the label after "語数:".
    head = app.find_accessible(role="label", name=r"^語数:$")
    wait_for(lambda: "7" in [c.name for c in _siblings(head) if c.getRoleName() == "label"], 5,
             desc="語数 to show 7")


def _siblings(acc):
    p = acc.parent
    return [p.getChildAtIndex(i) for i in range(p.childCount)]
