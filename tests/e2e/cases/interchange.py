"""Files that other programs read: RTF, HTML and PDF written by the running program from a file it opened."""
import re
import shutil
import subprocess
import time
from pathlib import Path

from vmdesk import Peers, Skip, file_dialog, menu, need, wait_for

# Formatting that other readers used to carry on past its end, a Japanese face, a title, and two links.
FIXTURE = (
    r"{\rtf1\ansi\ansicpg1252\uc0{\fonttbl{\f0\fnil\fcharset0 DejaVu Sans;}{\f1\fnil\fcharset128 Noto Sans CJK JP;}}"
    r"{\colortbl;\red0\green0\blue0;\red255\green255\blue0;}{\info{\title Interchange probe}}"
    "\n"
    r"\f0\fs24 Start {\b Bold} {\cb2\highlight2 Marked} {\super Up} Tail\par"
    "\n"
    r"{\f1 \u26085\u26412\u35486\u12398\u25991\u31456}\par"
    "\n"
    r'{\field{\*\fldinst{HYPERLINK "javascript:alert(1)"}}{\fldrslt Trap}} and '
    r'{\field{\*\fldinst{HYPERLINK "https://example.com/ok"}}{\fldrslt Safe}}}'
)
JAPANESE = "日本語の文章"


def _open_fixture(desk):
    src = desk.home / "probe.rtf"
    src.write_text(FIXTURE, encoding="ascii")
    app = desk.start()
    win = app.document_window()
    file_dialog(app, lambda: app.key("ctrl+o"), src)
    # the window takes the file's name once the file is in its text view
    wait_for(lambda: "probe" in (win.name or ""), 10, desc="the opened file in the window")
    time.sleep(0.5)
    return app, win


def _save_as(desk, app, name):
    target = desk.home / name
    file_dialog(app, lambda: app.key("ctrl+shift+s"), target)
    wait_for(lambda: target.exists() and target.stat().st_size > 0, 10, desc=f"{target} to be written")
    time.sleep(0.3)
    return target


def test_resaved_rtf_keeps_each_format_to_its_run_in_libreoffice_and_abiword(desk):
    app, win = _open_fixture(desk)
    target = _save_as(desk, app, "resaved.rtf")
    html = Peers(desk).soffice(target, "html")
    (desk.artifacts / "resaved.rtf").write_bytes(target.read_bytes())
    (desk.artifacts / "libreoffice.html").write_text(html, encoding="utf-8")
    tags = r"(?:<[^>]*>\s*)*"
    assert re.search(r"<b>" + tags + "Bold", html), "LibreOffice: Bold is not bold"
    assert re.search(r"<sup>" + tags + "Up", html), "LibreOffice: Up is not raised"
    tail = html[html.index("Up"):html.index("Tail")]
    assert "</sup>" in tail and "<b>" not in tail, "LibreOffice: formatting runs on into Tail"
    assert "<title>Interchange probe</title>" in html, "LibreOffice: the title is lost"
    assert re.search(r'<span lang="ja-JP">' + JAPANESE, html), "LibreOffice: the Japanese text is not Japanese"
    # AbiWord's own format says what it read (its HTML export marks every run bold).
    abw = Peers(desk).abiword(target, "abw")
    runs = dict((m.group(2), m.group(1)) for m in re.finditer(r'<c props="([^"]*)">([^<]*)</c>', abw))
    tail = next(p for t, p in runs.items() if "Tail" in t)
    assert "font-weight:bold" in runs["Bold"], "AbiWord: Bold is not bold"
    assert "superscript" in runs["Up"], "AbiWord: Up is not raised"
    assert "bgcolor" not in tail and "superscript" not in tail and "color:000000" not in tail, \
        f"AbiWord: formatting runs on into Tail: {tail}"
    assert app.alive


def test_saved_html_has_no_live_script_link(desk):
    app, win = _open_fixture(desk)
    target = _save_as(desk, app, "page.html")
    page = target.read_text(encoding="utf-8")
    assert "Trap" in page and 'href="https://example.com/ok"' in page
    assert "javascript:" not in page.split("Trap")[0].rsplit("<p", 1)[-1], "a javascript: link is live"
    assert app.alive


def test_saved_html_keeps_each_format_in_libreoffice_and_abiword(desk):
    app, win = _open_fixture(desk)
    target = _save_as(desk, app, "formats.html")
    (desk.artifacts / "formats.html").write_bytes(target.read_bytes())
    peers = Peers(desk)
    odf = peers.soffice(target, "fodt:OpenDocument Text Flat XML")
    tags = r"(?:<[^>]*>\s*)*"

    def style_of(word):
        m = re.search(r'<text:span text:style-name="([^"]+)">' + tags + word, odf)
        assert m, f"LibreOffice: {word} has no style of its own"
        d = re.search(r'<style:style style:name="' + re.escape(m.group(1)) + r'"[^>]*>(.*?)</style:style>', odf, re.S)
        return d.group(1) if d else ""
    assert 'fo:font-weight="bold"' in style_of("Bold"), "LibreOffice: Bold is not bold"
    assert re.search(r'style:text-position="(super|\d+%)', style_of("Up")), "LibreOffice: Up is not raised"
    assert "#ffff00" in style_of("Marked"), "LibreOffice: Marked is not marked"
    abw = peers.abiword(target, "abw")
    runs = dict((m.group(2), m.group(1)) for m in re.finditer(r'<c props="([^"]*)">([^<]*)</c>', abw))
    assert "font-weight:bold" in runs.get("Bold", ""), f"AbiWord: Bold is not bold: {runs}"
    assert "superscript" in runs.get("Up", ""), f"AbiWord: Up is not raised: {runs}"
    assert "bgcolor:ffff00" in runs.get("Marked", ""), f"AbiWord: Marked is not marked: {runs}"
    tail = next((p for t, p in runs.items() if "Tail" in t), "")
    assert "bold" not in tail and "superscript" not in tail and "bgcolor" not in tail, f"AbiWord: Tail is {tail}"
    assert app.alive


def test_pdf_text_is_as_wide_as_in_libreoffices_pdf(desk):
    pdftotext = shutil.which("pdftotext")
    if not pdftotext:
        raise Skip("pdftotext (poppler-utils) is not installed")
    app, win = _open_fixture(desk)
    ours = desk.home / "ours.pdf"
    file_dialog(app, lambda: menu(app, "ファイル", "PDFとして書き出す..."), ours)
    wait_for(lambda: ours.exists() and ours.stat().st_size > 0, 10, desc=f"{ours} to be written")
    time.sleep(0.3)
    Peers(desk).soffice(desk.home / "probe.rtf", "pdf")
    theirs = desk.tmp / "soffice-out" / "probe.pdf"

    def width(pdf, word):
        boxes = subprocess.run([pdftotext, "-bbox", str(pdf), "-"], capture_output=True, text=True, timeout=60).stdout
        m = re.search(r'xMin="([\d.]+)"[^>]*xMax="([\d.]+)"[^>]*>' + word + "</word>", boxes)
        assert m, f"no {word} in {pdf.name}"
        return float(m.group(2)) - float(m.group(1))
    for word in ("Start", "Tail"):
        a, b = width(ours, word), width(theirs, word)
        assert abs(a - b) <= b * 0.05, f"{word} is {a:.1f} pt wide in our PDF, {b:.1f} pt in LibreOffice's"
    assert app.alive


def test_pdf_export_text_is_the_documents_text(desk):
    pdftotext = shutil.which("pdftotext")
    if not pdftotext:
        raise Skip("pdftotext (poppler-utils) is not installed")
    app, win = _open_fixture(desk)
    target = desk.home / "probe.pdf"
    file_dialog(app, lambda: menu(app, "ファイル", "PDFとして書き出す..."), target)
    wait_for(lambda: target.exists() and target.stat().st_size > 0, 10, desc=f"{target} to be written")
    time.sleep(0.3)
    text = subprocess.run([pdftotext, "-enc", "UTF-8", str(target), "-"], capture_output=True, text=True,
                          timeout=60).stdout
    assert JAPANESE in text, f"the PDF's text is not the document's: {text!r}"
    assert "Start Bold Marked Up Tail" in text.replace("\n", " ")
    fonts = subprocess.run([shutil.which("pdffonts") or "pdffonts", str(target)], capture_output=True,
                           text=True, timeout=60).stdout.splitlines()[2:]
    assert fonts and all(re.search(r"\syes\s+yes\s", f) for f in fonts), f"fonts not embedded as subsets: {fonts}"
    assert app.alive


def test_pdf_of_a_tall_document_is_cut_into_pages_in_order(desk):
    pdftotext, pdfinfo = shutil.which("pdftotext"), shutil.which("pdfinfo")
    if not pdftotext or not pdfinfo:
        raise Skip("pdftotext and pdfinfo (poppler-utils) are not installed")
    src = desk.home / "probe.rtf"
    src.write_text(r"{\rtf1\ansi{\fonttbl{\f0 DejaVu Sans;}}\f0\fs24 " + "".join(f"Row {i}\\par " for i in range(1500))
                   + "Last row}", encoding="ascii")
    app = desk.start()
    win = app.document_window()
    file_dialog(app, lambda: app.key("ctrl+o"), src)
    wait_for(lambda: "probe" in (win.name or ""), 10, desc="the opened file in the window")
    time.sleep(0.5)
    target = desk.home / "tall.pdf"
    file_dialog(app, lambda: menu(app, "ファイル", "PDFとして書き出す..."), target)
    wait_for(lambda: target.exists() and target.stat().st_size > 0, 20, desc=f"{target} to be written")
    time.sleep(0.5)
    info = subprocess.run([pdfinfo, "-f", "1", "-l", "99", str(target)], capture_output=True, text=True,
                          timeout=60).stdout
    sizes = [tuple(float(v) for v in m) for m in re.findall(r"Page\s+\d+ size:\s+([\d.]+) x ([\d.]+)", info)]
    assert len(sizes) >= 2, f"one page for a tall document: {info}"
    assert all(h <= 14400.5 for w, h in sizes) and len({w for w, h in sizes}) == 1, f"page sizes: {sizes}"
    text = subprocess.run([pdftotext, str(target), "-"], capture_output=True, text=True, timeout=60).stdout
    rows = re.findall(r"Row (\d+)", text)
    assert rows == [str(i) for i in range(1500)], "rows lost, doubled or out of order across the pages"
    assert app.alive


def test_text_given_in_two_forms_is_read_once(desk):
    # Word writes non-ASCII text as \upr{ANSI form}{\*\ud{Unicode form}}: only the second is the text.
    src = desk.home / "twice.rtf"
    src.write_text(r"{\rtf1\ansi{\info{\title {\upr{Nihon}{\*\ud{\u26085?\u26412?}}}}}"
                   r"{\upr{Nihon \'3f}{\*\ud{\u26085?\u26412?}}} body\par}", encoding="ascii")
    app = desk.start()
    win = app.document_window()
    file_dialog(app, lambda: app.key("ctrl+o"), src)
    wait_for(lambda: "twice" in (win.name or ""), 10, desc="the opened file in the window")
    text = app.editor().queryText().getText(0, -1)
    assert text.strip() == "日本 body", f"the window shows {text!r}"
    target = _save_as(desk, app, "once.rtf")
    html = Peers(desk).soffice(target, "html")
    assert "<title>日本</title>" in html, "LibreOffice does not read the title once"
    assert "Nihon" not in html
    assert app.alive


def _png(width, height, rgb):
    """A small PNG of one colour, made here so that the case needs no picture file."""
    import struct
    import zlib
    rows = b"".join(b"\x00" + bytes(rgb) * width for _ in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def test_libreoffice_rtf_with_a_picture_an_emoji_a_page_break_and_ruby_survives_a_save(desk):
    import base64
    # LibreOffice's own document: a picture anchored to a character (an RTF shape), an emoji, a page break
    # and ruby (an EQ field in RTF).
    odt = desk.home / "peer.fodt"
    picture = base64.b64encode(_png(8, 4, (255, 0, 0))).decode()
    odt.write_text(
        '<?xml version="1.0" encoding="UTF-8"?><office:document '
        'xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
        'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" '
        'xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0" '
        'xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" '
        'xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" '
        'xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" office:version="1.3" '
        'office:mimetype="application/vnd.oasis.opendocument.text"><office:automatic-styles>'
        '<style:style style:name="PB" style:family="paragraph"><style:paragraph-properties fo:break-before="page"/>'
        '</style:style></office:automatic-styles><office:body><office:text>'
        '<text:p>before <draw:frame draw:name="Red" text:anchor-type="char" svg:width="4cm" svg:height="2cm">'
        f'<draw:image><office:binary-data>{picture}</office:binary-data></draw:image></draw:frame> after</text:p>'
        '<text:p>emoji \U0001F600 end</text:p><text:p>page one</text:p>'
        '<text:p text:style-name="PB">page two</text:p>'
        '<text:p><text:ruby><text:ruby-base>漢字</text:ruby-base><text:ruby-text>かんじ</text:ruby-text></text:ruby>です</text:p>'
        '</office:text></office:body></office:document>',
        encoding="utf-8")
    peers = Peers(desk)
    rtf_text = peers.soffice(odt, "rtf:Rich Text Format")
    assert r"{\sn pib}" in rtf_text and r"\u55357" in rtf_text, "LibreOffice wrote another dialect"
    rtf = desk.tmp / "soffice-out" / "peer.rtf"
    src = desk.home / "lopeer.rtf"
    shutil.copy(rtf, src)

    app = desk.start()
    win = app.document_window()
    file_dialog(app, lambda: app.key("ctrl+o"), src)
    wait_for(lambda: "lopeer" in (win.name or ""), 10, desc="the opened file in the window")
    time.sleep(0.5)
    win.screenshot("opened.png")
    text = app.editor().queryText()
    shown = text.getText(0, -1)
    assert "\ufffc" in shown and "emoji \U0001F600 end" in shown and "\f" in shown and "漢字です" in shown, \
        f"the window shows {shown!r}"

    out = _save_as(desk, app, "resaved.rtf")
    shutil.copy(out, desk.artifacts / "resaved.rtf")
    back = peers.soffice(out, "html")
    (desk.artifacts / "resaved-in-libreoffice.html").write_text(back, encoding="utf-8")
    back = re.sub(r"\s+", " ", back)   # LibreOffice wraps its lines
    assert "emoji \U0001F600 end" in back, "LibreOffice reads no emoji back"
    assert re.search(r"<img[^>]*>", back), "LibreOffice reads no picture back"
    # 4 cm by 2 cm, as LibreOffice drew it
    size = re.search(r'<img[^>]*width="(\d+)"[^>]*height="(\d+)"', back)
    assert size and abs(int(size.group(1)) - 151) <= 3 and abs(int(size.group(2)) - 76) <= 3, \
        f"the picture comes back at another size: {size and size.groups()}"
    before_two = back[:back.index("page two")]
    assert re.search(r"page-break-before: ?always|break-before: ?page", before_two[before_two.rindex("<p"):]), \
        "LibreOffice reads no page break before the second page"
    odf = peers.soffice(out, "fodt")   # LibreOffice's HTML has no ruby: its own format says what it read
    assert re.search(r"<text:ruby-base>(<[^>]+>)*漢字(<[^>]+>)*</text:ruby-base><text:ruby-text[^>]*>かんじ</text:ruby-text>", odf), \
        "LibreOffice reads no ruby back"
    assert "\ufffd" not in back and "????" not in back
    assert app.alive


def _png(width, height, rgb):
    import struct
    import zlib
    raw = b"".join(b"\x00" + bytes(rgb) * width for _ in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def test_libreoffice_html_opens_without_black_boxes_and_keeps_its_picture_in_rtf(desk):
    # LibreOffice writes background: transparent on every paragraph and in every cell, which once
    # came out black; its page breaks were once lost.
    page = desk.home / "lo.html"
    page.write_text(
        '<!DOCTYPE html><html><head><meta http-equiv="content-type" content="text/html; charset=utf-8"/>'
        '<style type="text/css">p { line-height: 115%; margin-bottom: 0.1in; background: transparent }'
        ' td p { orphans: 0; widows: 0; background: transparent }</style>'
        '</head><body lang="ja-JP" dir="ltr"><p style="margin-bottom: 0in"><font size="3" style="font-size: 12pt">'
        'Plainword</font> <strike>Struckword</strike> <font size="5" style="font-size: 20pt">Bigword</font></p>'
        '<p style="margin-left: 1in"><img src="lo_html_1.png" width="40" height="40" border="0"/> Picturepara</p>'
        '<p style="page-break-before: always">Nextpage</p><table width="200" cellpadding="2" cellspacing="0"><tr>'
        '<td width="100" style="border: 1px solid #000000; padding: 0.02in"><p>Cellone</p></td>'
        '<td width="100" style="border: 1px solid #000000; padding: 0.02in"><p>Celltwo</p></td></tr></table>'
        '</body></html>', encoding="utf-8")
    (desk.home / "lo_html_1.png").write_bytes(_png(8, 8, (0, 0, 255)))
    (desk.home / "secret.txt").write_text("private words")
    app = desk.start()
    win = app.document_window()
    file_dialog(app, lambda: app.key("ctrl+o"), page)
    wait_for(lambda: "lo" in (win.name or ""), 10, desc="the opened page in the window")
    time.sleep(0.8)
    win.screenshot("opened.png")
    target = _save_as(desk, app, "from-html.rtf")
    rtf = target.read_text(encoding="latin-1")
    (desk.artifacts / "from-html.rtf").write_text(rtf, encoding="latin-1")
    assert r"\pngblip" in rtf, "the picture beside the page is not in the RTF"
    assert r"\highlight" not in rtf and r"\cb" not in rtf, "a background colour was saved"
    assert r"\clcbpat" not in rtf, "a cell's background colour was saved"
    assert re.search(r"\\page\b", rtf), "the page break is not in the RTF"
    html = Peers(desk).soffice(target, "html")
    (desk.artifacts / "libreoffice.html").write_text(html, encoding="utf-8")
    assert re.search(r"<(strike|del|s)>(?:<[^>]*>\s*)*Struckword", html), "LibreOffice: Struckword is not struck"
    assert re.search(r'font-size: 20pt">Bigword', html), "LibreOffice: Bigword is not 20 pt"
    assert "<img" in html, "LibreOffice: the picture is gone"
    assert "background" not in html.split("<body", 1)[1], "LibreOffice: text has a background colour"
    assert re.search(r'<p[^>]*page-break-before: always[^>]*>\s*(?:<[^>]*>\s*)*Nextpage', html), \
        "LibreOffice: no page break before Nextpage"
    assert app.alive


def test_pasted_html_brings_no_file_of_the_user_into_a_saved_package(desk):
    # A web page's HTML names pictures by any path: pasted, none of them may be read.
    private = desk.home / "private.png"
    private.write_bytes(_png(6, 6, (255, 0, 0)))
    html = (f'<html><body><p>Pasted <img src="{private}"> and <img src="file://{private}"> end</p></body></html>')
    clip = subprocess.Popen(["xclip", "-selection", "clipboard", "-t", "text/html", "-i"], stdin=subprocess.PIPE,
                            env=desk.env)
    clip.communicate(html.encode("utf-8"))
    app = desk.start()
    win = app.document_window()
    win.focus()
    app.key("ctrl+v")
    wait_for(lambda: "Pasted" in app.editor().queryText().getText(0, -1), 10, desc="the pasted text in the view")
    time.sleep(0.5)
    win.screenshot("pasted.png")
    target = desk.home / "pasted.rtfd"
    file_dialog(app, lambda: app.key("ctrl+shift+s"), target)
    wait_for(lambda: (target / "TXT.rtf").exists(), 10, desc="the package to be written")
    time.sleep(0.5)
    secret = private.read_bytes()
    for f in target.iterdir():
        data = f.read_bytes()
        assert data != secret and secret.hex().encode() not in data, f"{f.name} holds the user's picture"
    assert app.alive


def _other_windows(app, win):
    return [w for w in app.windows() if w.id != win.id and w.geometry[2] > 100]


def test_hostile_pasted_html_leaves_the_window_answering(desk):
    # 2,000 tables nested in one another, as a hostile page can put them on the clipboard:
    # pasted, they once stopped the window for good.
    need("xclip")
    depth = 2000
    html = ("<html><body>" + "<table><tr><td>L" * depth + "core" + "</td></tr></table>" * depth +
            "<p>after</p></body></html>")
    clip = subprocess.Popen(["xclip", "-selection", "clipboard", "-t", "text/html", "-i"], stdin=subprocess.PIPE,
                            env=desk.env)
    clip.communicate(html.encode("utf-8"))
    app = desk.start()
    win = app.document_window()
    win.focus()
    app.key("ctrl+v")
    # what the limits cut is told once, after the text is in
    box = wait_for(lambda: (_other_windows(app, win) or [None])[0], 20, desc="the message of what was left out")
    time.sleep(0.3)
    box.screenshot("told.png")
    box.focus()
    app.key("Return")
    wait_for(lambda: not _other_windows(app, win), 10, desc="the message to close")
    win.focus()
    app.key("ctrl+End")
    app.type("Z")
    text = wait_for(lambda: (lambda t: t if t.endswith("Z") else None)(app.editor().queryText().getText(0, -1)), 10,
                    desc="the typed key read back")
    win.screenshot("answering.png")
    assert "core" in text and "after" in text, text[-200:]
    assert text.count("L") >= depth, "the text of the levels past the limit is lost"
    assert app.alive


def test_a_copied_list_from_5_is_numbered_from_5_by_libreoffice(desk):
    # The clipboard's HTML and RTF of a copy, as LibreOffice reads them.
    need("xclip")
    src = desk.home / "list.rtf"
    src.write_text(
        "{\\rtf1\\ansi{\\fonttbl\\f0 Helvetica;}{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc0"
        "\\levelstartat5{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}\\fi-360\\li720}\\listid1}}"
        "{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}\\f0\\fs24 "
        "\\pard\\ls1\\ilvl0 Apple\\par \\pard\\ls1\\ilvl0 Banana\\par \\pard\\ls1\\ilvl0 Cherry\\par \\pard after}",
        encoding="ascii")
    app = desk.start()
    win = app.document_window()
    file_dialog(app, lambda: app.key("ctrl+o"), src)
    wait_for(lambda: "list" in (win.name or ""), 10, desc="the opened file in the window")
    time.sleep(0.5)
    win.focus()
    app.key("ctrl+a", "ctrl+c")
    time.sleep(0.5)
    for target, name in (("text/html", "copy.html"), ("text/rtf", "copy.rtf")):
        out = subprocess.run(["xclip", "-o", "-selection", "clipboard", "-t", target], capture_output=True,
                             env=desk.env, timeout=10).stdout
        path = desk.home / name
        path.write_bytes(out)
        (desk.artifacts / name).write_bytes(out)
        read = Peers(desk).soffice(path, "txt:Text")
        (desk.artifacts / (name + ".txt")).write_text(read, encoding="utf-8")
        for number, item in ((5, "Apple"), (6, "Banana"), (7, "Cherry")):
            assert re.search(rf"{number}\.\s*{item}", read), f"{name}: LibreOffice does not number {item} {number}:\n{read}"
    assert app.alive


def _libreoffice_reads_the_table(desk, page, name):
    """LibreOffice's RTF of page holds the table of libreoffice-spans-shading.rtf: its merges, shading, alignment
    and no lines."""
    rtf = Peers(desk).soffice(page, "rtf:Rich Text Format")
    (desk.artifacts / name).write_text(rtf, encoding="utf-8")
    rows = [r.split("\\pard")[0] for r in re.findall(r"\\trowd(.*)", rtf)]
    assert len(rows) == 3, f"LibreOffice reads {len(rows)} rows: {rows}"
    cells = [r.count("\\cellx") for r in rows]
    assert cells == [2, 3, 3], f"LibreOffice reads {cells} cells a row, not the cell across two columns"
    assert "\\clvmgf" in rows[0] and "\\clvmrg" in rows[1], "LibreOffice does not read the cell down two rows"
    colours = re.search(r"\\colortbl;([^}]*)", rtf).group(1).split(";")

    def shading(row, cell):
        m = re.search(r"\\clcbpat(\d+)", re.split(r"\\cellx\d+", row)[cell])
        return colours[int(m.group(1)) - 1] if m else None
    assert shading(rows[0], 0) == "\\red255\\green255\\blue0", "the tall cell's yellow is lost"
    assert shading(rows[0], 1) == "\\red153\\green204\\blue255", "the wide cell's blue is lost"
    assert shading(rows[2], 1) is None, "a cell of no shading is shaded"
    assert "\\clbrdr" not in "".join(rows), f"LibreOffice draws lines the table has not: {rows}"
    assert "\\clvertalb" in re.split(r"\\cellx\d+", rows[1])[2], "the bottom-aligned cell is not at the bottom"
    edges = [int(e) for e in re.findall(r"\\cellx(\d+)", rows[2])]
    assert all(abs(a - b) < 60 for a, b in zip(edges, (1105, 2536, 4320))), f"LibreOffice's edges {edges}"


def test_a_libreoffice_table_saved_as_html_keeps_its_merges_shading_and_no_lines(desk):
    # LibreOffice's RTF of a table: a cell down two rows (yellow), one across two columns (light blue), a cell at
    # the bottom, no lines anywhere.
    fixture = Path(__file__).resolve().parents[2] / "fixtures" / "rtf" / "libreoffice-spans-shading.rtf"
    src = desk.home / "spans.rtf"
    src.write_bytes(fixture.read_bytes())
    app = desk.start()
    win = app.document_window()
    file_dialog(app, lambda: app.key("ctrl+o"), src)
    wait_for(lambda: "spans" in (win.name or ""), 10, desc="the opened file in the window")
    time.sleep(0.5)
    target = _save_as(desk, app, "table.html")
    (desk.artifacts / "table.html").write_bytes(target.read_bytes())
    # LibreOffice reads the page and writes what it read as RTF
    _libreoffice_reads_the_table(desk, target, "libreoffice-table.rtf")
    # AbiWord lays the same cells out
    abw = Peers(desk).abiword(target, "abw")
    attach = re.findall(r'<cell[^>]*props="([^"]*)"', abw)
    assert any("bot-attach:2" in a and "top-attach:0" in a and "left-attach:0" in a for a in attach), attach
    assert any("left-attach:1" in a and "right-attach:3" in a and "top-attach:0" in a for a in attach), attach
    # and the page opened here again shows the shading where it was
    again = desk.home / "reopened.html"
    again.write_bytes(target.read_bytes())
    file_dialog(app, lambda: app.key("ctrl+o"), again)
    wait_for(lambda: any("reopened" in (w.name or "") for w in app.document_windows()), 10,
             desc="the page read into a window")
    win = next(w for w in app.document_windows() if "reopened" in (w.name or ""))
    time.sleep(0.8)
    shot = win.screenshot("table-html-reopened.png")
    x, y, w, h = app.editor_rect(win)
    out = subprocess.run(["convert", str(shot), "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-depth", "8", "rgb:-"],
                         capture_output=True, check=True).stdout
    px = [tuple(out[i:i + 3]) for i in range(0, len(out) - 2, 3)]
    assert any(p[0] > 240 and p[1] > 240 and p[2] < 40 for p in px), "no yellow in the reopened page"
    assert any(abs(p[0] - 153) < 8 and abs(p[1] - 204) < 8 and p[2] > 245 for p in px), "no blue in the reopened page"
    # the HTML of a copy of it, as LibreOffice reads it from the clipboard
    if shutil.which("xclip"):
        win.focus()
        app.key("ctrl+a", "ctrl+c")
        time.sleep(0.5)
        copied = desk.home / "copied.html"
        copied.write_bytes(subprocess.run(["xclip", "-o", "-selection", "clipboard", "-t", "text/html"],
                                          capture_output=True, env=desk.env, timeout=10).stdout)
        (desk.artifacts / "copied.html").write_bytes(copied.read_bytes())
        _libreoffice_reads_the_table(desk, copied, "libreoffice-copied.rtf")
    assert app.alive
