#!/usr/bin/python3
"""The page's budgets: the wasm's size, plain and gzipped, and the time from
opening the page to the main menu on its terminal in headless Chromium
(each run in a fresh profile, so nothing is cached). Prints the figures
against the budgets; never fails on them.

    web_page.py PAGE-FOLDER [RUNS]
"""
import functools
import gzip
import http.server
import os
import statistics
import sys
import tempfile
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

PAGE = os.path.abspath(sys.argv[1])
RUNS = int(sys.argv[2]) if len(sys.argv) > 2 else 5

wasm = open(os.path.join(PAGE, "plinar.wasm"), "rb").read()
print(f"wasm: {len(wasm)} bytes (budget 300 KB = 307200), "
      f"{len(gzip.compress(wasm, 9))} gzipped (budget 120 KB = 122880)")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(QuietHandler, directory=PAGE))
threading.Thread(target=server.serve_forever, daemon=True).start()
url = f"http://127.0.0.1:{server.server_address[1]}/"

# The page's own clock from the start of the navigation to the first frame
# whose terminal shows the menu's prompt; a menu already shown when the
# watch begins counts as shown then (an upper bound).
WATCH = """
const done = arguments[arguments.length - 1];
function look() {
  const t = window.plinarTerminal;
  if (t) {
    const b = t.buffer.active;
    for (let i = 0; i < 25; i++) {
      const line = b.getLine(i);
      if (line && line.translateToString(true).includes('Elija opci')) return done(performance.now());
    }
  }
  requestAnimationFrame(look);
}
look();
"""
times = []
for _ in range(RUNS):
    options = webdriver.ChromeOptions()
    for flag in ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--user-data-dir=" + tempfile.mkdtemp()]:
        options.add_argument(flag)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.set_script_timeout(30)
    driver.get(url)
    times.append(driver.execute_async_script(WATCH))
    driver.quit()
server.shutdown()
print(f"main menu shown {statistics.median(times):.0f} ms after the page was opened "
      f"(median of {RUNS}; slowest {max(times):.0f} ms; budget 1000 ms)")
