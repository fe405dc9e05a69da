"""The menu bar as a user works it with the mouse and the keyboard."""
import time

from vmdesk import click_accessible, wait_for, walk


def _top(app, caption):
    bar = app.find_accessible(role="menu bar")
    for a in walk(bar, limit=2):
        if a.getRoleName() == "menu item" and a.name == caption:
            return a
    raise AssertionError(f"no menu {caption!r}")


def _showing_item(app, caption):
    import pyatspi

    def find():
        for a in walk(app.find_accessible(role="menu bar"), limit=3):
            try:
                if a.getRoleName() == "menu item" and a.name == caption and a.getState().contains(pyatspi.STATE_SHOWING):
                    return a
            except Exception:
                continue
        return None
    return wait_for(find, 5, step=0.1, desc=f"the menu item {caption!r} on the screen")


def test_the_find_item_is_enabled_after_escape_from_another_menu(desk):
    import pyatspi
    app = desk.start(settings={"FindFlag": True})   # the find panel, not the find bar
    win = app.document_window()
    app.click_text_start(win)
    app.type("find me here")
    click_accessible(desk, _top(app, "ファイル"))
    _showing_item(app, "開く...")
    app.key("Escape")
    time.sleep(0.3)
    click_accessible(desk, _top(app, "編集"))
    find = _showing_item(app, "...を検索する")
    win.screenshot("edit-menu-after-escape.png")
    assert find.getState().contains(pyatspi.STATE_ENABLED), "the find item is greyed"
    # Select All, in the same menu, acts on the document's text, not on the menu bar.
    click_accessible(desk, _showing_item(app, "すべてを選択..."))
    text = app.editor().queryText()
    wait_for(lambda: text.getNSelections() == 1 and text.getSelection(0)[1] - text.getSelection(0)[0] >= 12, 5,
             desc="the whole text selected")
    # And the find item opens the find panel.
    click_accessible(desk, _top(app, "編集"))
    click_accessible(desk, _showing_item(app, "...を検索する"))
    assert app.find_accessible(role="dialog", name="^検索$", timeout=5) is not None
    assert app.alive
