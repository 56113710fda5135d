#!/usr/bin/python3
"""The page in headless Chromium, driven through Selenium as a user would use
it, held against the native program run with the same keys.

    page_test.py PAGE-FOLDER NATIVE-PLINAR

Each check prints "ok NAME" or "FAIL NAME: why"; the last line counts them.
"""
import functools
import http.server
import io
import os
import subprocess
import sys
import tempfile
import threading
import time

from PIL import Image
from selenium import webdriver
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

import page_driver
from page_driver import DEADLINE, Failure, open_page, rows, type_keys, wait_for, wait_until

PAGE, NATIVE = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
WORK = tempfile.mkdtemp(prefix="plinar-page-test.")

FIRST_FIT = ["1", "1", "1", "2", "3", "4", "f", "2", "2", "3", "5", "4", "10", "4", "2"]

driver = page_driver.start(PAGE, WORK)
DOWNLOADS = os.path.join(WORK, "downloads")
driver.execute_cdp_cmd("Page.setDownloadBehavior", {"behavior": "allow", "downloadPath": DOWNLOADS})


def native_transcript(lines, env=None, folder=None):
    """The native program's redirected transcript for the lines typed."""
    keys = "".join(line + "\r" for line in lines).encode()
    result = subprocess.run([NATIVE], input=keys, capture_output=True, timeout=30, cwd=folder or WORK,
                            env=dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8", **(env or {})))
    return result.stdout.decode("utf-8")


def native_screen(lines, sign):
    """The native program's screen in a terminal of 80 x 25 after the lines."""
    # A tmux server of its own, on a socket of its own.
    session = f"plinar-page-test-{os.getpid()}"
    tmux = ["tmux", "-L", session, "-f", "/dev/null"]
    subprocess.run(tmux + ["new-session", "-d", "-s", session, "-x", "80", "-y", "25", "-c", WORK,
                    "env", "LANG=C.UTF-8", "LC_ALL=C.UTF-8", "TERM=xterm", "PLINAR_GRAPHICS=ascii", NATIVE],
                   check=True)
    try:
        def screen():
            return subprocess.run(tmux + ["capture-pane", "-p", "-t", session], capture_output=True,
                                  text=True).stdout.split("\n")[:25]
        def poll(text):
            end = time.monotonic() + DEADLINE
            while time.monotonic() < end:
                if any(text in row for row in screen()):
                    return
                time.sleep(0.05)
            raise Failure(f"the native program shows no '{text}'")
        poll("Elija opción :")
        for line in lines:
            subprocess.run(tmux + ["send-keys", "-t", session, "-l", line], check=True)
            subprocess.run(tmux + ["send-keys", "-t", session, "Enter"], check=True)
            time.sleep(0.05)
        poll(sign)
        time.sleep(0.3)
        return [row.rstrip() for row in screen()]
    finally:
        subprocess.run(tmux + ["kill-server"], capture_output=True)


def check_first_fit():
    open_page()
    type_keys(*FIRST_FIT)
    shown = wait_for("Pulse una tecla para continuar...", "the analysis report")
    time.sleep(0.3)
    shown = rows()
    expected = native_screen(FIRST_FIT, "Pulse una tecla para continuar...")
    if shown != expected:
        raise Failure("the report differs from the native screen:\n" +
                      "\n".join(f"{'' if a == b else '!'}page   |{a}|\n{'' if a == b else '!'}native |{b}|"
                                for a, b in zip(shown, expected)))
    if "C( 0 )= 1.499999999999996 ± 3.697149811427962" not in "\n".join(shown):
        raise Failure("the first coefficient is not the native digits")


def picture_of(transcript):
    """The picture of the graphics screen in a transcript: 640 x 200 pixels."""
    lines = [line for line in transcript.replace("\f", "\n").split("\n")
             if len(line) == 320 and all(0x2800 <= ord(c) <= 0x28FF for c in line)]
    if len(lines) < 50:
        raise Failure("the native transcript holds no picture")
    lines = lines[-50:]
    bits = [(0, 0, 0x01), (0, 1, 0x02), (0, 2, 0x04), (0, 3, 0x40),
            (1, 0, 0x08), (1, 1, 0x10), (1, 2, 0x20), (1, 3, 0x80)]
    lit = [[False] * 640 for _ in range(200)]
    for row, line in enumerate(lines):
        for column, c in enumerate(line):
            dots = ord(c) - 0x2800
            for dx, dy, bit in bits:
                if dots & bit:
                    lit[row * 4 + dy][column * 2 + dx] = True
    return lit


def show_graph():
    """From the report of the first fit: the key, then the graph."""
    type_keys("")
    wait_for("5) Menú principal")
    type_keys("1")
    wait_until("document.querySelector('#terminal canvas.xterm-image-layer') !== null || "
               "document.querySelectorAll('#terminal canvas').length > 0", "no canvas for the picture")
    wait_until("!document.getElementById('picture-download').hidden", "no link offers the picture")
    time.sleep(1.0)


def check_picture_shown(lit):
    """The picture's lit pixels, scaled to the text area, are the screen's."""
    shot = Image.open(io.BytesIO(driver.find_element(By.CSS_SELECTOR, "#terminal .xterm-screen").screenshot_as_png))
    shot = shot.convert("L")
    cell = driver.execute_script("const s = document.querySelector('#terminal .xterm-screen');"
                                 "return [Math.floor(s.clientWidth / 80), Math.floor(s.clientHeight / 25)];")
    width, height = 80 * cell[0], 25 * cell[1]
    pixels = shot.load()
    lit_ok = lit_all = dark_ok = dark_all = 0
    for sy in range(min(height, shot.size[1])):
        y0, y1 = sy * 200 // height, max(sy * 200 // height + 1, -(-(sy + 1) * 200 // height))
        for sx in range(min(width, shot.size[0])):
            x0, x1 = sx * 640 // width, max(sx * 640 // width + 1, -(-(sx + 1) * 640 // width))
            covered = any(lit[y][x] for y in range(y0, y1) for x in range(x0, x1))
            near = any(lit[y][x] for y in range(max(0, y0 - 1), min(200, y1 + 1))
                       for x in range(max(0, x0 - 1), min(640, x1 + 1)))
            bright = pixels[sx, sy] > 128
            if covered:
                lit_all += 1
                lit_ok += bright
            elif not near:
                dark_all += 1
                dark_ok += not bright
    shot.save(os.path.join(WORK, "graph.png"))
    if lit_all == 0 or lit_ok < 0.95 * lit_all:
        raise Failure(f"the screenshot is lit at {lit_ok} of the {lit_all} pixels where the picture is")
    if dark_ok < 0.999 * dark_all:
        raise Failure(f"the screenshot is dark at only {dark_ok} of {dark_all} pixels away from the picture")
    print(f"   graph at {width} x {height}: lit at {lit_ok}/{lit_all} of the picture's pixels, "
          f"dark at {dark_ok}/{dark_all} away from it")


def downloaded(name):
    """The bytes of a file the page gave for download, once it is complete."""
    path = os.path.join(DOWNLOADS, name)
    end = time.monotonic() + DEADLINE
    while not os.path.exists(path) and time.monotonic() < end:
        time.sleep(0.05)
    try:
        with open(path, "rb") as got:
            return got.read()
    except FileNotFoundError:
        raise Failure(f"{name} was not downloaded")


def check_graph():
    show_graph()
    lit = picture_of(native_transcript(FIRST_FIT + ["", "1"]))
    check_picture_shown(lit)
    # Downloaded, the picture is the program's bitmap, pixel for pixel.
    driver.find_element(By.ID, "picture-download").click()
    png = Image.open(io.BytesIO(downloaded("GRAFICA.PNG"))).convert("L")
    if png.size != (640, 200):
        raise Failure(f"the downloaded picture is {png.size[0]} x {png.size[1]} pixels")
    pixels = png.load()
    wrong = [(x, y) for y in range(200) for x in range(640) if (pixels[x, y] > 128) != lit[y][x]]
    if wrong:
        raise Failure(f"the downloaded picture differs from the bitmap at {len(wrong)} pixels, first {wrong[0]}")
    type_keys("")
    wait_for("5) Menú principal", "the regression menu after the graph")
    if driver.find_element(By.ID, "picture-download").is_displayed():
        raise Failure("the picture is still offered once it is left")


def pairs_listed(lines_typed):
    """The rows of the data view after the lines, on the page."""
    type_keys(*lines_typed)
    return wait_for("Pulse una tecla para continuar...", "the data view")


def check_save_reload_load():
    open_page()
    data = ["1", "1", "1.5", "2", "3.25", "f", "2", "10", "-20", "30.5", "10"]
    type_keys(*data, "1", "7", "PRUEBA")
    wait_until("[...document.querySelectorAll('#files a')].some(a => a.dataset.file === 'PRUEBA.DAT')",
               "PRUEBA.DAT is not listed among the page's files after the save")
    before = [row for row in pairs_listed(["6"]) if row.strip()]
    time.sleep(1.0)  # the storage is written after the save
    driver.refresh()
    wait_for("Elija opción :", "the main menu after the reload")
    wait_until("[...document.querySelectorAll('#files a')].some(a => a.dataset.file === 'PRUEBA.DAT')",
               "PRUEBA.DAT is gone after the reload")
    type_keys("1", "8", "prueba")
    wait_for("10)Menú Principal", "the data-entry menu after the load")
    after = [row for row in pairs_listed(["6"]) if row.strip()]
    if before != after:
        raise Failure("the pairs listed after the reload and load differ:\n" + "\n".join(before) + "\n---\n" +
                      "\n".join(after))
    if not any("3.25" in row and "30.5" in row for row in after):
        raise Failure("the listing does not show the pair (3.25, 30.5):\n" + "\n".join(after))
    # Downloaded, the file is the one the native program saves.
    driver.find_element(By.CSS_SELECTOR, "#files a[data-file='PRUEBA.DAT']").click()
    native_folder = tempfile.mkdtemp(dir=WORK)
    native_transcript(data + ["1", "7", "PRUEBA"], folder=native_folder)
    with open(os.path.join(native_folder, "PRUEBA.DAT"), "rb") as native_file:
        expected = native_file.read()
    got = downloaded("PRUEBA.DAT")
    if got != expected:
        raise Failure(f"the downloaded PRUEBA.DAT is {got!r}, the native program saves {expected!r}")


def check_upload():
    open_page()
    path = os.path.join(WORK, "MANO.DAT")
    with open(path, "wb") as out:
        out.write(b"3\r\n 1 , 7\r\n 2 , 9\r\n 4 , 13\r\n 5 \r\n 5 \r\n 1 \r\n")
    driver.find_element(By.ID, "upload").send_keys(path)
    wait_until("[...document.querySelectorAll('#files a')].some(a => a.dataset.file === 'MANO.DAT')",
               "the uploaded MANO.DAT is not listed")
    type_keys("1", "8", "mano")
    wait_for("10)Menú Principal", "the data-entry menu after loading the upload")
    listing = [row for row in pairs_listed(["6"]) if row]
    native = native_transcript(["1", "8", "mano", "6"], folder=WORK).split("\f")[-1].split("\n")
    expected = [row.rstrip() for row in native[:native.index("Pulse una tecla para continuar...") + 1] if row.strip()]
    if listing != expected or not any(row.split() == ["3", "4", "13"] for row in listing):
        raise Failure("the uploaded pairs listed differ from the native listing:\n" + "\n".join(listing) +
                      "\n--- native ---\n" + "\n".join(expected))


def check_print():
    # The data of the upload, printed: the page's printer file holds the
    # native program's listing.
    type_keys("", "9")
    wait_until("document.getElementById('printer').textContent.length > 0", "the printer file stays empty")
    printed = driver.execute_script("return document.getElementById('printer').textContent")
    native_printer = os.path.join(WORK, "native-printer")
    if os.path.exists(native_printer):
        os.remove(native_printer)
    native_transcript(["1", "8", "mano", "9"], env={"PLINAR_PRINTER": native_printer}, folder=WORK)
    with open(native_printer, "rb") as listing:
        expected = listing.read().decode("cp437")
    if not expected or expected not in printed:
        raise Failure(f"the printer file does not hold the native listing {expected!r}; it holds {printed!r}")


def check_keys_and_end():
    open_page()
    bells = driver.execute_script("return plinarBells")
    field = driver.find_element(By.CSS_SELECTOR, "#terminal .xterm-helper-textarea")
    webdriver.ActionChains(driver).key_down(Keys.CONTROL).send_keys_to_element(field, "z").key_up(Keys.CONTROL).perform()
    wait_until(f"plinarBells > {bells}", "the suspend key rang no bell")
    if driver.execute_script("return plinarRunEnded"):
        raise Failure("the suspend key ended the run")
    type_keys("1", "1")
    wait_for("?", "the x values' prompt")
    webdriver.ActionChains(driver).key_down(Keys.CONTROL).send_keys_to_element(field, "c").key_up(Keys.CONTROL).perform()
    wait_for("*Break*", "the break")
    wait_for("Hit any key to return to system", "the break's end of the run")
    # The keys typed in the first tenth of a second of the wait are let go
    # of: a key until the run ends.
    end = time.monotonic() + DEADLINE
    while not driver.execute_script("return plinarRunEnded") and time.monotonic() < end:
        type_keys("")
        time.sleep(0.3)
    wait_until("plinarRunEnded && !document.getElementById('ended').hidden", "no line says that the run has ended")
    ended = driver.find_element(By.ID, "ended").text
    if "La ejecución ha terminado" not in ended:
        raise Failure(f"the end of the run reads {ended!r}")
    driver.find_element(By.ID, "again").click()
    wait_for("Elija opción :", "the main menu of a new run")
    if not driver.find_element(By.ID, "ended").get_attribute("hidden"):
        raise Failure("the line of the ended run stays in the new run")


def ctrl(key, shift=False):
    """Ctrl (and Shift) with a key, typed into the terminal as it stands: no
    click, which would end a selection."""
    chain = webdriver.ActionChains(driver).key_down(Keys.CONTROL)
    if shift:
        chain = chain.key_down(Keys.SHIFT)
    chain = chain.send_keys(key)
    if shift:
        chain = chain.key_up(Keys.SHIFT)
    chain.key_up(Keys.CONTROL).perform()


def check_copy_and_break():
    open_page()
    type_keys("1", "1", "4")
    wait_for("? 4", "the x values' prompt")
    driver.execute_script("window.copied = [];"
                          "document.addEventListener('copy', (e) => copied.push(e.clipboardData.getData('text/plain')));")
    shown = rows()
    row = next(i for i, row in enumerate(shown) if row.startswith("? 4"))
    for shift in (False, True):
        driver.execute_script(f"plinarTerminal.select(0, {row}, 3)")
        ctrl("c", shift)
        wait_until(f"copied.length === {1 + shift}", "Ctrl+C with a selection copied nothing")
        copied = driver.execute_script("return copied[copied.length - 1]")
        if copied != "? 4":
            raise Failure(f"Ctrl+{'Shift+' if shift else ''}C copied {copied!r}, not the selected row")
    driver.execute_script("plinarTerminal.clearSelection()")
    ctrl("c", shift=True)
    time.sleep(0.3)
    if any("*Break*" in row for row in rows()):
        raise Failure("Ctrl+C or Ctrl+Shift+C broke the run")
    # The run goes on: the x value typed before the copies is still there.
    type_keys("5", "f")
    wait_for("10)Menú Principal", "the data-entry menu after the copies")
    ctrl("c")
    wait_for("*Break*", "Ctrl+C without a selection")


def check_break_in_a_long_load():
    # A file of a few megabytes whose items end too soon: loaded to its end it
    # ends the run with a report; Ctrl+C typed during the load breaks it.
    open_page()
    path = os.path.join(WORK, "LARGO.DAT")
    with open(path, "wb") as out:
        out.write(b"3\r\n" + b" " * (8 << 20))
    driver.find_element(By.ID, "upload").send_keys(path)
    wait_until("[...document.querySelectorAll('#files a')].some(a => a.dataset.file === 'LARGO.DAT')",
               "the uploaded LARGO.DAT is not listed")
    type_keys("1", "8")
    wait_for("Nombre del fichero:", "the load's prompt")
    field = driver.find_element(By.CSS_SELECTOR, "#terminal .xterm-helper-textarea")
    webdriver.ActionChains(driver).send_keys_to_element(field, "largo" + Keys.ENTER).key_down(Keys.CONTROL) \
        .send_keys_to_element(field, "c").key_up(Keys.CONTROL).perform()
    wait_for("Hit any key to return to system", "the end of the broken load")
    if not any("*Break*" in row for row in rows()):
        raise Failure("Ctrl+C typed during the load did not break it:\n" + "\n".join(rows()))


SIZES = [(360, 740, True), (1920, 1080, False)]


def check_sizes():
    try:
        for width, height, phone in SIZES:
            driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                   {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": phone})
            open_page()
            facts = driver.execute_script("""
                const screen = document.querySelector('#terminal .xterm-screen');
                screen.scrollIntoView();
                const box = screen.getBoundingClientRect();
                const rows = [...screen.querySelectorAll('.xterm-rows > div')].map((r) => r.getBoundingClientRect());
                return { scroll: document.documentElement.scrollWidth, inner: innerWidth, innerHeight,
                         left: box.left, right: box.right, top: box.top, bottom: box.bottom,
                         rows: rows.length, shown: rows.filter((r) => r.height > 0 && r.top >= -0.5 &&
                                                                  r.bottom <= innerHeight + 0.5).length };""")
            where = f"at {width} x {height}"
            if facts["inner"] != width:
                raise Failure(f"{where} the page is laid out {facts['inner']} pixels wide (a viewport meta?)")
            if facts["scroll"] > width:
                raise Failure(f"{where} the page scrolls sideways: {facts['scroll']} pixels wide")
            if facts["left"] < 0 or facts["right"] > width:
                raise Failure(f"{where} the terminal spans {facts['left']}..{facts['right']}")
            if facts["rows"] != 25 or facts["shown"] != 25:
                raise Failure(f"{where} {facts['shown']} of the terminal's {facts['rows']} rows are visible")
            if facts["right"] - facts["left"] < 0.8 * width and facts["bottom"] - facts["top"] < 0.8 * height:
                raise Failure(f"{where} the terminal fills neither the window's width nor its height: {facts}")
            type_keys(*FIRST_FIT)
            wait_for("Pulse una tecla para continuar...", f"the analysis report {where}")
            show_graph()
            check_picture_shown(picture_of(native_transcript(FIRST_FIT + ["", "1"])))
    finally:
        driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


def check_phone_keys():
    # Where the pointer is coarse, the row of keys a phone lacks types them.
    if driver.find_element(By.ID, "keys").is_displayed():
        raise Failure("the row of phone keys shows with a mouse")
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
    try:
        open_page()
        if not driver.execute_script("return matchMedia('(pointer: coarse)').matches"):
            raise Failure("the emulated touch screen has no coarse pointer")
        # A tap on the terminal gives it the focus, which brings up the keyboard.
        driver.execute_script("document.activeElement.blur()")
        box = driver.execute_script("return document.querySelector('#terminal .xterm-screen')"
                                    ".getBoundingClientRect().toJSON()")
        point = {"x": box["x"] + box["width"] / 2, "y": box["y"] + box["height"] / 2}
        driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [point]})
        driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        wait_until("document.activeElement === document.querySelector('#terminal .xterm-helper-textarea')",
                   "a tap on the terminal does not give it the focus")
        keys = {button.text: button for button in driver.find_elements(By.CSS_SELECTOR, "#keys button")}
        if sorted(keys) != sorted(["Intro", "Esc", "←", "↑", "↓", "→", "Ctrl+C"]):
            raise Failure(f"the phone keys are {sorted(keys)}")
        type_keys("1")
        keys["Intro"].click()
        wait_for("10)Menú Principal", "the Enter of the phone keys")
        keys["Ctrl+C"].click()
        wait_for("*Break*", "the Ctrl+C of the phone keys")
    finally:
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})


def check_screen_reader():
    open_page()
    driver.find_element(By.ID, "screen-reader").click()
    expected = [row.strip() for row in native_transcript(["5"]).split("\f")[-1].split("\n")[:14] if row.strip()]
    end = time.monotonic() + DEADLINE
    while True:
        tree = driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        names = {str(node.get("name", {}).get("value", "")).strip() for node in tree}
        missing = [row for row in expected if row not in names and not row.startswith("Elija")]
        if not missing:
            break
        if time.monotonic() > end:
            raise Failure(f"the accessibility tree lacks the main menu's rows {missing}")
        time.sleep(0.1)
    if not any("Elija opción :" in name for name in names):
        raise Failure("the accessibility tree lacks the main menu's prompt")
    driver.find_element(By.ID, "screen-reader").click()


def check_help():
    open_page()
    header = driver.find_element(By.TAG_NAME, "header").text
    for words in ["PLINAR", "escriba 1 y pulse Intro", "Archivos", "IMPRESOR.TXT", "formato .dat"]:
        if words not in header:
            raise Failure(f"the page's help does not say {words!r}: {header!r}")
    driver.find_element(By.LINK_TEXT, "el formato .dat").click()
    driver.find_element(By.ID, "example").click()
    example = downloaded("EJEMPLO.DAT")
    native_folder = tempfile.mkdtemp(dir=WORK)
    native_transcript(["1", "1", "1", "2", "3", "f", "2", "2.5", "3.9", "6.1", "7", "EJEMPLO"], folder=native_folder)
    with open(os.path.join(native_folder, "EJEMPLO.DAT"), "rb") as native_file:
        if example != native_file.read():
            raise Failure(f"the example file is not the one the program saves: {example!r}")


def check_offline():
    # A server of its own, stopped after the first visit: the reload and a
    # fit run from what the page's worker kept.
    offline = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(page_driver.QuietHandler, directory=PAGE))
    threading.Thread(target=offline.serve_forever, daemon=True).start()
    try:
        driver.get(f"http://127.0.0.1:{offline.server_address[1]}/")
        wait_for("Elija opción :", "the main menu")
        wait_until("navigator.serviceWorker.controller !== null", "no worker keeps the page")
        errors = driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})["installabilityErrors"]
        if errors:
            raise Failure(f"the browser would not install the page: {errors}")
    finally:
        offline.shutdown()
        offline.server_close()
    driver.refresh()
    wait_for("Elija opción :", "the main menu with the server stopped")
    type_keys(*FIRST_FIT)
    shown = wait_for("Pulse una tecla para continuar...", "the analysis report offline")
    if "C( 0 )= 1.499999999999996 ± 3.697149811427962" not in "\n".join(shown):
        raise Failure("offline, the first coefficient is not the native digits")


CHECKS = [check_first_fit, check_graph, check_save_reload_load, check_upload, check_print, check_keys_and_end,
          check_copy_and_break, check_break_in_a_long_load, check_sizes, check_phone_keys, check_screen_reader,
          check_help, check_offline]
# PLINAR_PAGE_CHECKS=name,name runs only those checks (while working on them).
ONLY = [name for name in os.environ.get("PLINAR_PAGE_CHECKS", "").split(",") if name]
sys.exit(page_driver.run_checks(CHECKS, WORK, ONLY))
