#!/usr/bin/python3
"""The page's budgets: the wasm's size, plain and gzipped, the time from
opening the page to the main menu on its terminal in headless Chromium
(each run in a fresh profile, so nothing is cached), and a paste of 1 MB:
the time until its last answer is on the screen, and the longest the page
was kept from its other tasks meanwhile. Prints the figures against the
budgets; never fails on them.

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
# A paste of 1 MB: cycles of 150 x values at the data-entry menu, then the
# end of the run. The page's clock from the paste to the farewell on its
# terminal, and the longest wait of a timer that asks to run again at once:
# the longest the page was kept from its other tasks (a bound on its longest
# task; Chromium's Long Tasks API misses the tasks made of promise jobs).
CYCLE = "1\r" + "12.5\r" * 150 + "f\r"
PASTE = "1\r" + CYCLE * (1024 * 1024 // len(CYCLE)) + "10\r5\r"
PASTE_WATCH = """
const paste = arguments[0], done = arguments[1];
let longestWait = 0, over = false;
let last = performance.now();
(function tick() {
  const now = performance.now();
  longestWait = Math.max(longestWait, now - last);
  last = now;
  if (!over) setTimeout(tick, 0);
})();
const start = performance.now();
plinarTerminal.paste(paste);
(function look() {
  const b = plinarTerminal.buffer.active;
  for (let i = 0; i < 25; i++) {
    const line = b.getLine(b.viewportY + i);
    if (line && line.translateToString(true).includes('Fin del programa')) {
      over = true;
      return done([performance.now() - start, longestWait]);
    }
  }
  requestAnimationFrame(look);
})();
"""
times = []
pastes = []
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
    driver.set_script_timeout(300)
    pastes.append(driver.execute_async_script(PASTE_WATCH, PASTE))
    driver.quit()
server.shutdown()
print(f"main menu shown {statistics.median(times):.0f} ms after the page was opened "
      f"(median of {RUNS}; slowest {max(times):.0f} ms; budget 1000 ms)")
paste_times, waits = zip(*pastes)
print(f"a paste of {len(PASTE)} bytes on the screen whole after {statistics.median(paste_times):.0f} ms "
      f"(median of {RUNS}; goal 2000 ms); the page kept from its other tasks for at most "
      f"{statistics.median(waits):.0f} ms (median; longest {max(waits):.0f} ms; goal 100 ms)")
