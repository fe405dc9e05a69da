"""What the text view draws, checked on screenshots: tab stops under indents, the faces the document fonts
are drawn with, and addresses that automatic correction leaves alone."""
import re
import shutil
import subprocess
from pathlib import Path
import time

from vmdesk import Peers, Skip, click_accessible, file_dialog, menu, need, new_window, wait_for

PX_PER_CM = 96 / 2.54

# A 6 cm tab stop under a 2 cm first-line indent, and the same stop in a paragraph without one: both second
# bars stand at 6 cm from the text's edge, so they line up.
TABS = (
    r"{\rtf1\ansi\ansicpg1252{\fonttbl\f0\fswiss\fcharset0 Helvetica;}"
    "\n"
    r"\pard\tx3402\fi1134\f0\fs72 I\tab I\par"
    "\n"
    r"\pard\tx3402 I\tab I\par}"
)


# --- pixels ------------------------------------------------------------
def _gray(path, box=None):
    """The picture (or box = (x, y, w, h) of it) as rows of grey levels, through ImageMagick."""
    args = ["convert", str(path)]
    if box:
        x, y, w, h = box
        args += ["-crop", f"{w}x{h}+{x}+{y}", "+repage"]
    out = subprocess.run(args + ["-colorspace", "gray", "-depth", "8", "pgm:-"], capture_output=True,
                         check=True).stdout
    # binary PGM: "P5\n<w> <h>\n255\n" then the bytes
    fields, pos = [], 0
    while len(fields) < 4:
        while out[pos:pos + 1].isspace():
            pos += 1
        end = pos
        while not out[end:end + 1].isspace():
            end += 1
        fields.append(out[pos:end])
        pos = end
    w, h = int(fields[1]), int(fields[2])
    data = out[pos + 1:]
    return [data[r * w:(r + 1) * w] for r in range(h)]


def _bands(rows, dark=110):
    """The runs of rows that hold ink: (first, last) for each line of text."""
    bands, start = [], None
    for i, row in enumerate(rows):
        inked = any(v < dark for v in row)
        if inked and start is None:
            start = i
        elif not inked and start is not None:
            bands.append((start, i - 1))
            start = None
    if start is not None:
        bands.append((start, len(rows) - 1))
    return bands


def _ink_columns(rows, band, dark=110):
    """The left edges of the ink runs across a band of rows."""
    cols = [any(rows[r][c] < dark for r in range(band[0], band[1] + 1)) for c in range(len(rows[0]))]
    return [c for c in range(len(cols)) if cols[c] and (c == 0 or not cols[c - 1])]


def _tall_bands(rows, minimum):
    return [b for b in _bands(rows) if b[1] - b[0] + 1 >= minimum]


def _open(desk, name, rtf):
    src = desk.home / name
    src.write_text(rtf, encoding="ascii")
    app = desk.start()
    win = app.document_window()
    file_dialog(app, lambda: app.key("ctrl+o"), src)
    wait_for(lambda: src.stem in (win.name or ""), 10, desc="the opened file in the window")
    time.sleep(0.8)
    return app, win, src


def _text_area_shot(app, win, name):
    x, y, w, h = app.editor_rect(win)
    shot = win.screenshot(name)
    # the text area without its scroll bars
    return _gray(shot, (x, y, w - 20, h - 20))


# --- the cases ---------------------------------------------------------
def test_tab_stop_under_a_first_line_indent_stands_where_libreoffice_puts_it(desk):
    app, win, src = _open(desk, "tabs.rtf", TABS)
    rows = _text_area_shot(app, win, "tabs.png")
    lines = _tall_bands(rows, 20)
    assert len(lines) >= 2, f"two lines of bars expected, ink bands {lines}"
    first, second = (_ink_columns(rows, b) for b in lines[:2])
    assert len(first) == 2 and len(second) == 2, f"two bars a line expected: {first}, {second}"
    # The first line starts 2 cm in; the stop puts both second bars at 6 cm.
    assert abs((first[0] - second[0]) - 2 * PX_PER_CM) < 4, f"first-line indent: {first[0] - second[0]} px"
    assert abs(first[1] - second[1]) < 4, (f"the tab stop under the indent lands {first[1] - second[1]:.0f} px "
                                          f"({(first[1] - second[1]) / PX_PER_CM:.1f} cm) off the other")
    assert abs((second[1] - second[0]) - 6 * PX_PER_CM) < 6, f"6 cm stop at {(second[1] - second[0]) / PX_PER_CM:.2f} cm"

    # LibreOffice lays the same file out the same way: its PDF of the file, drawn as a picture.
    exe = shutil.which("soffice") or shutil.which("libreoffice")
    if not exe:
        raise Skip("LibreOffice is not installed")
    need("pdftoppm")
    out = desk.tmp / "soffice-pdf"
    out.mkdir(exist_ok=True)
    subprocess.run([exe, f"-env:UserInstallation=file://{desk.tmp / 'soffice-profile'}", "--headless",
                    "--norestore", "--convert-to", "pdf", "--outdir", str(out), str(src)],
                   capture_output=True, timeout=120, env=dict(desk.env, DISPLAY=""))
    pdf = out / "tabs.pdf"
    assert pdf.exists(), "LibreOffice wrote no PDF"
    subprocess.run(["pdftoppm", "-r", "96", "-png", "-f", "1", "-l", "1", "-singlefile", str(pdf),
                    str(out / "page")], check=True, capture_output=True)
    page = out / "page.png"
    shutil.copy(page, desk.artifacts / "libreoffice-tabs.png")
    rows = _gray(page)
    lines = _tall_bands(rows, 8)
    lo_first, lo_second = (_ink_columns(rows, b) for b in lines[:2])
    assert len(lo_first) == 2 and len(lo_second) == 2, f"LibreOffice's bars: {lo_first}, {lo_second}"
    scale = (lo_second[1] - lo_second[0]) / 6.0   # LibreOffice's pixels a centimetre
    assert abs(lo_first[1] - lo_second[1]) < scale * 0.1, "LibreOffice does not line the stops up"
    assert abs((lo_first[0] - lo_second[0]) / scale - 2) < 0.1


def _serif_score(rows):
    """How much wider the Is of the first line are at their feet than at their middles: 1 for plain bars,
    more with serifs. The caret, a thin line of its own after the text, is left out."""
    lines = _tall_bands(rows, 8)
    assert lines, "no text drawn"
    band = lines[0]
    starts = _ink_columns(rows, band)
    runs = []
    for c in starts:
        e = c
        while e + 1 < len(rows[0]) and any(rows[r][e + 1] < 110 for r in range(band[0], band[1] + 1)):
            e += 1
        runs.append((c, e))
    if len(runs) > 1 and runs[-1][1] - runs[-1][0] <= 2:
        runs.pop()   # the caret
    cols = [c for a, b in runs for c in range(a, b + 1)]
    inked = [r for r in range(band[0], band[1] + 1) if any(rows[r][c] < 110 for c in cols)]

    def width(r):
        return sum(1 for c in cols if rows[r][c] < 110)
    middle = width(inked[len(inked) // 2])
    foot = max(width(inked[-1]), width(inked[-2]))
    return foot / max(1, middle)


def test_the_default_mincho_and_times_are_drawn_as_serif_faces(desk):
    # Typed into a new window: its font is ヒラギノ明朝 ProN, drawn with an installed Mincho.
    app, win = desk.start_typing("I I I I ")
    time.sleep(0.5)
    mincho = _serif_score(_text_area_shot(app, win, "mincho.png"))
    assert mincho > 1.8, f"the default Mincho is drawn without serifs (foot/middle {mincho:.2f})"
    # The typed text is not kept: the next start must find no program running to hand over to.
    app.quit()
    if app.alive:
        click_accessible(desk, app.find_accessible(role="push button", name=r"^保存しない$", timeout=5))
        wait_for(lambda: not app.alive, 10, desc="the program to quit")
    # Times-Roman in a file.
    app, win, _ = _open(desk, "times.rtf",
                        r"{\rtf1\ansi{\fonttbl\f0\froman\fcharset0 Times-Roman;}\f0\fs72 I I I I\par}")
    times = _serif_score(_text_area_shot(app, win, "times.png"))
    assert times > 1.8, f"Times-Roman is drawn without serifs (foot/middle {times:.2f})"


def test_automatic_correction_leaves_a_typed_address_as_it_is(desk):
    app = desk.start()
    win = app.document_window()
    # The toolbar's automatic group (spelling correction among it).
    auto = app.find_accessible(name=r"^Auto設定$")
    click_accessible(desk, auto)
    app.click_text_start(win)
    app.type("see https://example.com/page and mail me@example.com, teh end ")
    time.sleep(0.5)
    target = desk.home / "address.rtf"
    file_dialog(app, lambda: app.key("ctrl+shift+s"), target)
    wait_for(lambda: target.exists() and target.stat().st_size > 0, 10, desc=f"{target} to be written")
    text = Peers(desk).soffice(target)
    assert "https://example.com/page" in text, f"the address was changed: {text!r}"
    assert "me@example.com" in text, f"the mail address was changed: {text!r}"
    assert "the end" in text, f"automatic correction was not on: {text!r}"


# 令 and 直 have different forms in Chinese and Japanese type: a Song face of a Chinese charset is drawn with the
# Chinese forms, ＭＳ 明朝 with the Japanese ones, both as serif faces of even line height.
CJK_FORMS = (
    r"{\rtf1\ansi\uc0{\fonttbl{\f1\fnil\fcharset134 SimSun;}{\f2\fnil\fcharset128 \u65325\u65331 \u26126\u26397;}}"
    "\n"
    r"\pard\f1\fs96 \u20196\u30452\par"
    "\n"
    r"\pard\f2\fs96 \u20196\u30452\par}"
)

TABLE = (
    r"{\rtf1\ansi{\fonttbl{\f0\fswiss Liberation Sans;}}{\colortbl;\red255\green0\blue0;\red200\green230\blue255;}"
    "\n"
    r"\f0\fs24\trowd\clcbpat2\clbrdrt\brdrs\brdrw20\brdrcf1\cellx1440\clvertalc\cellx2880\clvertalb\cellx4320"
    "\n"
    r"\pard\intbl tall\line tall\line tall\line tall\cell mid\cell bot\cell\row"
    "\n"
    r"\trowd\clmgf\cellx1440\clmrg\cellx2880\clvmgf\cellx4320\pard\intbl merged\cell\cell down\cell\row"
    "\n"
    r"\trowd\cellx2880\clvmrg\cellx4320\pard\intbl wide\cell\cell\row\pard after\par}"
)


def _ink_profile(rows, band):
    """Dark pixels of each column within the band of rows: the shape a line of glyphs draws."""
    return [sum(1 for r in range(band[0], band[1] + 1) if rows[r][c] < 110) for c in range(len(rows[0]))]


def _rgb(path, box):
    """The box = (x, y, w, h) of the picture as rows of (r, g, b), through ImageMagick."""
    x, y, w, h = box
    out = subprocess.run(["convert", str(path), "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-depth", "8", "rgb:-"],
                         capture_output=True, check=True).stdout
    return [[tuple(out[(r * w + c) * 3:(r * w + c) * 3 + 3]) for c in range(w)] for r in range(h)]


def test_chinese_and_japanese_lines_are_drawn_with_their_own_forms(desk):
    app, win, _ = _open(desk, "forms.rtf", CJK_FORMS)
    rows = _text_area_shot(app, win, "cjk-forms.png")
    lines = _tall_bands(rows, 30)
    assert len(lines) >= 2, f"two lines of glyphs expected, ink bands {lines}"
    (a0, a1), (b0, b1) = lines[:2]
    assert abs((a1 - a0) - (b1 - b0)) < 12, f"uneven glyph heights {a1 - a0} and {b1 - b0}"
    # the two lines' ink, column by column: the same characters in other forms differ
    pa, pb = _ink_profile(rows, lines[0]), _ink_profile(rows, lines[1])
    differing = sum(1 for x, y in zip(pa, pb) if abs(x - y) > 3)
    assert differing > 20, f"the Chinese and Japanese lines are drawn alike ({differing} columns differ)"


# The same characters in two sans faces: in a Latin font the kana show the first line Japanese, the second is in a
# Chinese font.
TEXT_FORMS = (
    r"{\rtf1\ansi\uc0{\fonttbl{\f0\fswiss Arial;}{\f1\fnil\fcharset134 SimHei;}}"
    "\n"
    r"\pard\f0\fs96 \u20196\u30452\u12391\u12377\par"
    "\n"
    r"\pard\f1\fs96 \u20196\u30452\u12391\u12377\par}"
)


def test_han_text_in_a_latin_font_is_drawn_in_the_script_its_text_shows(desk):
    app, win, _ = _open(desk, "text-forms.rtf", TEXT_FORMS)
    rows = _text_area_shot(app, win, "text-forms.png")
    lines = _tall_bands(rows, 30)
    assert len(lines) >= 2, f"two lines of glyphs expected, ink bands {lines}"
    pa, pb = _ink_profile(rows, lines[0]), _ink_profile(rows, lines[1])
    differing = sum(1 for x, y in zip(pa, pb) if abs(x - y) > 3)
    assert differing > 20, f"the Chinese and Japanese lines are drawn alike ({differing} columns differ)"


# Latin letters then Han in one run of an installed Latin face, as Word writes Japanese and Chinese documents:
# the Han characters take the forms of the run's language, the letters stay in the Latin face on both lines.
LATIN_RUN_FORMS = (
    r"{\rtf1\ansi\uc0{\fonttbl{\f0\froman Times New Roman;}}"
    "\n"
    r"\pard\f0\fs96\lang1033\langfe1041 Ab\u20196\u30452\par"
    "\n"
    r"\pard\f0\fs96\lang1033\langfe2052 Ab\u20196\u30452\par}"
)


def test_han_in_a_run_of_an_installed_latin_face_takes_the_runs_language(desk):
    app, win, _ = _open(desk, "latin-run-forms.rtf", LATIN_RUN_FORMS)
    rows = _text_area_shot(app, win, "latin-run-forms.png")
    lines = _tall_bands(rows, 30)
    assert len(lines) >= 2, f"two lines of glyphs expected, ink bands {lines}"
    pa, pb = _ink_profile(rows, lines[0]), _ink_profile(rows, lines[1])
    left = next(c for c, (x, y) in enumerate(zip(pa, pb)) if x or y)
    latin = sum(1 for x, y in zip(pa[left:left + 50], pb[left:left + 50]) if abs(x - y) > 3)
    assert latin <= 2, f"the Latin letters differ between the lines ({latin} columns)"
    differing = sum(1 for x, y in zip(pa[left + 50:], pb[left + 50:]) if abs(x - y) > 3)
    assert differing > 20, f"the Japanese and Chinese Han are drawn alike ({differing} columns differ)"


def _labels(app):
    from vmdesk import walk
    out = []
    for a in walk(app.accessible()):
        try:
            if a.getRoleName() == "label":
                out.append(a.name)
        except Exception:
            pass
    return out


def test_the_character_count_leaves_out_hidden_text(desk):
    app, win, _ = _open(desk, "hidden-count.rtf", r"{\rtf1\ansi Shown words{\v secret}here\par}")
    win.screenshot("hidden-count.png")
    # "Shown wordshere" and the paragraph's end; the hidden word holds a place in the view but is not counted
    wait_for(lambda: "16" in _labels(app), 10, desc="the shown text's character count")
    assert "17" not in _labels(app), _labels(app)


def test_a_shaded_table_is_drawn_at_its_widths_with_its_merges(desk):
    app, win, _ = _open(desk, "table.rtf", TABLE)
    x, y, w, h = app.editor_rect(win)
    shot = win.screenshot("table.png")
    px = _rgb(shot, (x, y, w - 20, h - 20))
    shaded = [(r, c) for r, row in enumerate(px) for c, v in enumerate(row)
              if abs(v[0] - 200) < 8 and abs(v[1] - 230) < 8 and v[2] > 245]
    assert shaded, "no shading under the first cell"
    cols = [c for _, c in shaded]
    width = max(cols) - min(cols) + 1
    # 1440 twips is an inch: 96 px at 100 %, somewhat less inside the cell's border and padding
    assert 80 <= width <= 110, f"the shaded cell is {width} px wide"
    red = [r for r, row in enumerate(px) for v in row[min(cols):max(cols)] if v[0] > 200 and v[1] < 60 and v[2] < 60]
    assert red and min(red) <= min(r for r, _ in shaded), "no red top border over the shaded cell"


def test_a_saved_table_keeps_its_merges_shading_and_widths_in_libreoffice(desk):
    app, win, _ = _open(desk, "table.rtf", TABLE)
    target = desk.home / "table-saved.rtf"
    file_dialog(app, lambda: app.key("ctrl+shift+s"), target)
    wait_for(lambda: target.exists() and target.stat().st_size > 0, 10, desc=f"{target} to be written")
    html = Peers(desk).soffice(target, "html").lower()
    shutil.copy(desk.tmp / "soffice-out" / "table-saved.html", desk.artifacts / "libreoffice-table.html")
    assert 'colspan="2"' in html, "the merged and the wide cell do not span two columns"
    assert 'rowspan="2"' in html, "the cell merged down does not span two rows"
    assert "#c8e6ff" in html, "the cell's shading is lost"
    for word in ("tall", "mid", "bot", "merged", "down", "wide", "after"):
        assert word in html, f"{word} is lost"
    assert html.count("<td") == 6, f"LibreOffice reads {html.count('<td')} cells instead of 6"
    widths = [int(w) for w in re.findall(r'<td[^>]*?width="(\d+)"', html)]
    assert len(widths) == 6 and widths[0] == widths[1] == widths[2], f"cell widths {widths}"
    assert abs(widths[3] - 2 * widths[0]) <= 16, f"the two-column cells are {widths[3]} wide against {widths[0]}"


def test_a_table_from_the_toolbar_takes_the_empty_paragraph_it_is_put_in(desk):
    # A new document's one empty paragraph: the table stands in its place, with its thin lines.
    app = desk.start()
    win = app.document_window()
    app.click_text_start(win)
    panel = new_window(app, lambda: click_accessible(desk, app.find_accessible(name=r"^表$", timeout=10)))
    click_accessible(desk, app.find_accessible("push button", r"^挿入$"))
    wait_for(lambda: panel.id not in {w.id for w in app.windows()}, 5, desc="the table panel to close")
    app.type("first")
    wait_for(lambda: app.editor().queryText().getText(0, -1).lstrip("\ufffc\n").startswith("first"), 5,
             desc="the typed text in the table's first cell")
    shot = win.screenshot("toolbar-table.png")
    x, y, w, h = app.editor_rect(win)
    px = _rgb(shot, (x, y, w - 20, h - 20))
    grey = [r for r, row in enumerate(px) if sum(1 for v in row if abs(v[0] - 140) < 12 and abs(v[0] - v[2]) < 6) > w // 2]
    assert grey, "the table is drawn without its lines"
    target = desk.home / "toolbar-table.rtf"
    file_dialog(app, lambda: app.key("ctrl+shift+s"), target)
    wait_for(lambda: target.exists() and target.stat().st_size > 0, 10, desc=f"{target} to be written")
    html = Peers(desk).soffice(target, "html")
    shutil.copy(desk.tmp / "soffice-out" / "toolbar-table.html", desk.artifacts / "libreoffice-toolbar-table.html")
    body = html[html.lower().index("<body"):]
    before = body[body.index(">") + 1:body.lower().index("<table")]
    assert "<p" not in before.lower(), f"LibreOffice reads a paragraph before the table: {before!r}"
    assert "first" in body and body.lower().count("<td") == 4, "the table's cells are not as inserted"
    assert re.search(r"border[^;\"]*(solid|0\.\d+pt|1px)", body.lower()), "the table's lines are lost"


def test_saved_list_items_keep_their_numbers_in_libreoffice(desk):
    # An item after one that ends in superscript, and no item after the last mark.
    src = (Path(__file__).resolve().parents[2] / "fixtures" / "rtf" / "list-markers.rtf").read_text(encoding="ascii")
    app, win, _ = _open(desk, "list.rtf", src)
    target = desk.home / "list-saved.rtf"
    file_dialog(app, lambda: app.key("ctrl+shift+s"), target)
    wait_for(lambda: target.exists() and target.stat().st_size > 0, 10, desc=f"{target} to be written")
    text = Peers(desk).soffice(target)
    lines = [l.strip("\ufeff \t") for l in text.splitlines() if l.strip("\ufeff \t")]
    assert [l.split()[0] for l in lines[:3]] == ["1.", "2.", "3."], f"LibreOffice reads the numbers as {lines}"
    assert len(lines) == 4, f"an item too many or too few: {lines}"


DECORATED = (
    r"{\rtf1\ansi{\fonttbl{\f0\fswiss Liberation Sans;}}{\colortbl;\red255\green0\blue0;\red0\green0\blue255;"
    r"\red255\green255\blue0;}"
    "\n"
    r"\f0\fs48 {\uldb\ulc1 double} {\striked1\strikec2 struck} {\outl\strokewidth60 outline} {\up12 up}{\dn12 down} "
    r"{\v secret}shown {\field{\*\fldinst HYPERLINK \"https://a.example/\"}{\fldrslt link}}\par"
    "\n"
    r"\pard\cbpat3\box\brdrs\brdrw40\brdrcf2 boxed\par\pard after\par}"
)


def test_decorations_hidden_text_links_and_boxes_are_drawn_as_the_file_says(desk):
    app, win, src = _open(desk, "decorated.rtf", DECORATED)
    x, y, w, h = app.editor_rect(win)
    shot = win.screenshot("decorated.png")
    px = _rgb(shot, (x, y, w - 20, h - 20))
    # the hidden word is in the file, not in what the window shows or a screen reader reads
    ed = app.editor()
    if ed is not None:
        shown = ed.queryText().getText(0, -1)
        assert "secret" not in shown and "shown" in shown, f"the text view shows {shown!r}"
    def rows_of(pred):
        return sorted({r for r, row in enumerate(px) for v in row if pred(v)})
    red = rows_of(lambda v: v[0] > 200 and v[1] < 60 and v[2] < 60)
    # two red underline rows apart from each other under "double"
    bands = [r for i, r in enumerate(red) if i == 0 or r != red[i - 1] + 1]
    assert len(bands) >= 2, f"the double underline is drawn as {len(bands)} line(s)"
    link_blue = rows_of(lambda v: v[0] < 30 and v[1] < 30 and 200 < v[2] < 250)
    assert link_blue, "the link is not drawn blue"
    yellow = rows_of(lambda v: v[0] > 240 and v[1] > 240 and v[2] < 30)
    assert yellow, "the boxed paragraph's shading is not drawn"
    saved = desk.home / "decorated-saved.rtf"
    file_dialog(app, lambda: app.key("ctrl+shift+s"), saved)
    wait_for(lambda: saved.exists() and saved.stat().st_size > 0, 10, desc=f"{saved} to be written")
    rtf = saved.read_text(encoding="latin-1")
    for word in (r"\uldb", r"\ulc", r"\striked1", r"\strikec", r"\outl", r"\up12", r"\dn12", r"\v", "secret", r"\cbpat",
                 r"\brdrt\brdrs\brdrw40"):
        assert word in rtf, f"{word} is not saved"


def test_a_double_underline_stays_double_in_vertical_text(desk):
    rtf = (r"{\rtf1\ansi{\fonttbl{\f0\fnil\fcharset128 \uc0\u65325\u65331 \u26126\u26397;}}"
           r"{\colortbl;\red255\green0\blue0;}\f0\fs48 {\uldb\ulc1 \uc0\u26085\u26412\u35486\u12398\u25991\u31456}\par}")
    app, win, _ = _open(desk, "vertical.rtf", rtf)
    menu(app, "フォーマット", "縦書きに変更")
    time.sleep(0.8)
    x, y, w, h = app.editor_rect(win)
    shot = win.screenshot("vertical-double.png")
    px = _rgb(shot, (x, y, w - 20, h - 20))
    # in vertical text the underline runs down beside the column: red columns of pixels, two apart
    reds = sorted({c for row in px for c, v in enumerate(row) if v[0] > 200 and v[1] < 60 and v[2] < 60})
    tall = [c for c in reds if sum(1 for row in px if row[c][0] > 200 and row[c][1] < 60 and row[c][2] < 60) > 60]
    bands = [c for i, c in enumerate(tall) if i == 0 or c != tall[i - 1] + 1]
    assert len(bands) == 2, f"the double underline is drawn as {len(bands)} line(s) in vertical text: columns {tall}"


def test_a_long_html_list_opens_as_one_list_and_saves_its_numbers(desk):
    # Long lists are held in pieces: the numbers go on across them, on screen and in the save.
    items = "".join(f"<li>item {i + 1}</li>" for i in range(3000))
    app, win, _ = _open(desk, "long-list.html", f"<html><body><ol>{items}</ol><p>after</p></body></html>")
    app.click_text_start(win)
    app.key("Page_Down", "Page_Down")   # to the items of the second piece
    time.sleep(0.5)
    win.screenshot("long-list-second-piece.png")
    target = desk.home / "long-list.rtf"
    file_dialog(app, lambda: app.key("ctrl+shift+s"), target)
    wait_for(lambda: target.exists() and target.stat().st_size > 0, 10, desc=f"{target} to be written")
    lines = [l.strip("\ufeff \t") for l in Peers(desk).soffice(target).splitlines() if l.strip("\ufeff \t")]
    numbered = [l.split()[0] for l in lines if l.endswith(tuple("0123456789"))]
    assert numbered == [f"{i}." for i in range(1, 3001)], f"LibreOffice reads the numbers as {numbered[:3]}…{numbered[-3:]}"



def test_a_list_from_five_is_drawn_and_saved_from_five(desk):
    # Qt counts every list from 1: the view draws the numbers of a list that starts elsewhere itself,
    # across and down, and the save keeps the start.
    rtf = (r"{\rtf1\ansi{\fonttbl{\f0\fswiss Liberation Sans;}}{\*\listtable{\list\listtemplateid1{\listlevel"
           r"\levelnfc0\levelstartat5{\leveltext\'02\'00.;}{\levelnumbers\'01;}\fi-360\li720}\listid1}}"
           r"{\*\listoverridetable{\listoverride\listid1\listoverridecount0\ls1}}\f0\fs36 "
           r"\pard\ls1\ilvl0 five\par\pard\ls1\ilvl0 six\par\pard\ls1\ilvl0 seven\par}")
    app, win, _ = _open(desk, "from-five.rtf", rtf)
    win.screenshot("list-from-five.png")
    menu(app, "フォーマット", "縦書きに変更")
    time.sleep(0.8)
    win.screenshot("list-from-five-vertical.png")
    target = desk.home / "from-five-saved.rtf"
    file_dialog(app, lambda: app.key("ctrl+shift+s"), target)
    wait_for(lambda: target.exists() and target.stat().st_size > 0, 10, desc=f"{target} to be written")
    lines = [l.strip("\ufeff \t") for l in Peers(desk).soffice(target).splitlines() if l.strip("\ufeff \t")]
    assert [l.split()[0] for l in lines] == ["5.", "6.", "7."], f"LibreOffice reads the numbers as {lines}"


def _column_lines(px, tall=40):
    """The x of each vertical grey line at least tall pixels long: a table's column edges."""
    xs = [c for c in range(len(px[0]))
          if sum(1 for row in px if abs(row[c][0] - 140) < 14 and abs(row[c][0] - row[c][2]) < 8) >= tall]
    lines = []
    for c in xs:
        if not lines or c > lines[-1] + 2:
            lines.append(c)
    return lines


def test_a_table_from_the_toolbar_is_shown_as_it_is_saved_and_opened_again(desk):
    # Text typed into the first cell does not widen it: its columns are the even shares it is saved with.
    app = desk.start()
    win = app.document_window()
    app.click_text_start(win)
    panel = new_window(app, lambda: click_accessible(desk, app.find_accessible(name=r"^表$", timeout=10)))
    click_accessible(desk, app.find_accessible("push button", r"^挿入$"))
    wait_for(lambda: panel.id not in {w.id for w in app.windows()}, 5, desc="the table panel to close")
    app.type("a first cell with more words in it than the other")
    time.sleep(0.5)
    x, y, w, h = app.editor_rect(win)
    typed = _column_lines(_rgb(win.screenshot("typed-table.png"), (x, y, w - 20, h - 20)))
    assert len(typed) == 3, f"column lines {typed}"
    assert abs((typed[1] - typed[0]) - (typed[2] - typed[1])) <= 2, f"the columns are uneven: {typed}"
    target = desk.home / "even.rtf"
    win.focus()
    file_dialog(app, lambda: app.key("ctrl+shift+s"), target)
    wait_for(lambda: target.exists() and target.stat().st_size > 0, 10, desc=f"{target} to be written")
    again = desk.home / "opened-again.rtf"
    again.write_bytes(target.read_bytes())
    win.focus()
    file_dialog(app, lambda: app.key("ctrl+o"), again)
    # the window's own text, saved as a copy, is still unsaved
    click_accessible(desk, app.find_accessible(role="push button", name="^保存しない$", timeout=10))
    wait_for(lambda: any("opened-again" in (v.name or "") for v in app.document_windows()), 10,
             desc="the saved table read into a window")
    win = next(v for v in app.document_windows() if "opened-again" in (v.name or ""))
    time.sleep(0.8)
    x, y, w, h = app.editor_rect(win)
    opened = _column_lines(_rgb(win.screenshot("opened-table.png"), (x, y, w - 20, h - 20)))
    assert len(opened) == 3 and all(abs(a - b) <= 2 for a, b in zip(typed, opened)), \
        f"typed into, the table's lines were at {typed}; opened again, at {opened}"
