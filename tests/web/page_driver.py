"""The page served from its folder and driven in headless Chromium through
Selenium, as a user would use it: the helpers of the page's tests.

    driver = page_driver.start(PAGE-FOLDER, WORK-FOLDER)
"""
import functools
import http.server
import os
import shutil
import tempfile
import threading
import time
import traceback

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

DEADLINE = 20  # seconds for any one thing the page is waited for
driver = None
server = None
URL = None


class Failure(Exception):
    pass


# The page served from its folder on a port of the loopback address.
class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def browser(work):
    options = webdriver.ChromeOptions()
    for flag in ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--window-size=1100,1000",
                 "--force-device-scale-factor=1", "--user-data-dir=" + tempfile.mkdtemp(dir=work)]:
        options.add_argument(flag)
    # Chromium's sandbox refuses to start as root.
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def start(page, work):
    """Serves the page and opens a browser of its own; the driver."""
    global driver, server, URL
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(QuietHandler, directory=page))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    URL = f"http://127.0.0.1:{server.server_address[1]}/"
    driver = browser(work)
    return driver


def stop():
    driver.quit()
    server.shutdown()


def rows():
    """The terminal's 25 text rows, without the blanks that end them."""
    return [row.rstrip() for row in driver.execute_script(
        "const b = plinarTerminal.buffer.active; const r = [];"
        "for (let i = 0; i < 25; i++) r.push(b.getLine(b.viewportY + i).translateToString(true)); return r;")]


def wait_for(text, what=None):
    """Polls the terminal until a row holds the text; the rows then."""
    end = time.monotonic() + DEADLINE
    while time.monotonic() < end:
        shown = rows()
        if any(text in row for row in shown):
            return shown
        time.sleep(0.05)
    raise Failure(f"no '{text}' on the page's screen{' (' + what + ')' if what else ''}; it shows:\n" +
                  "\n".join(rows()))


def wait_until(script, what):
    end = time.monotonic() + DEADLINE
    while time.monotonic() < end:
        if driver.execute_script("return " + script):
            return
        time.sleep(0.05)
    raise Failure(what)


def type_keys(*lines):
    field = driver.find_element(By.CSS_SELECTOR, "#terminal .xterm-helper-textarea")
    for line in lines:
        field.send_keys(line + Keys.ENTER)
        time.sleep(0.05)


def open_page():
    driver.get(URL)
    wait_for("Elija opción :", "the main menu")


def run_checks(checks, work, chosen=(), before_each=None):
    """Runs each check (or those whose names are chosen), the page driver
    stopped at the end; says "ok NAME" or "FAIL NAME: why" of each. A failed
    run keeps its files (the screenshots among them) for a look. The exit
    status: 0 when all passed."""
    passed = failed = 0
    try:
        for check in checks:
            name = check.__name__[len("check_"):]
            if chosen and name not in chosen:
                continue
            try:
                if before_each:
                    before_each()
                check()
                print(f"ok {name}")
                passed += 1
            except Exception as error:  # one check's failure does not stop the others
                print(f"FAIL {name}: {error}")
                if not isinstance(error, Failure):
                    traceback.print_exc()
                failed += 1
    finally:
        stop()
    if failed:
        print(f"the run's files are in {work}")
    else:
        shutil.rmtree(work, ignore_errors=True)
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0
