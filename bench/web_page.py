#!/usr/bin/python3
"""The page's budgets: the wasm's size, plain and gzipped, and the whole
page's gzipped; in headless Chromium, the time from opening the page to the
main menu on its terminal (each run in a fresh profile, so nothing is
cached), the writes to the terminal for a paste of 200 pairs, the time of the
first fit from its keys to its report, and a paste of 1 MB: the time until
its last answer is on the screen, and the longest the page was kept from its
other tasks meanwhile. Prints the figures against the budgets; never fails
on them.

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
page = 0
for name in sorted(os.listdir(PAGE)):
    with open(os.path.join(PAGE, name), "rb") as part:
        page += len(gzip.compress(part.read(), 9))
print(f"the whole page: {page} bytes gzipped, each file apart (budget 700 KB = 716800)")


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
# The keys typed at once, and the time from them to the frame's terminal
# holding the text that ends their answer; the writes to the terminal
# meanwhile.
TYPE = """
const [keys, end, done] = arguments;
const t = window.plinarTerminal;
const holds = () => {
  const b = t.buffer.active;
  for (let i = 0; i < 25; i++) if (b.getLine(i).translateToString(true).includes(end)) return true;
  return false;
};
let writes = 0;
const write = t.write.bind(t);
t.write = (data, callback) => {
  writes++;
  write(data, callback);
};
const start = performance.now();
const watch = t.onWriteParsed(() => {
  if (!holds()) return;
  watch.dispose();
  const took = performance.now() - start;
  setTimeout(() => done([took, writes]), 200);
});
t.paste(keys);
"""
FIRST_FIT = "1\r1\r1\r2\r3\r4\rf\r2\r2\r3\r5\r4\r10\r4\r2\r"
PAIRS = "1\r1\r" + "".join(f"{i}\r" for i in range(1, 201)) + "f\r2\r" + \
        "".join(f"{i * i % 97}\r" for i in range(1, 201)) + "6\r"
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
fits = []
pair_pastes = []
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
    fits.append(driver.execute_async_script(TYPE, FIRST_FIT, "Pulse una tecla para continuar")[0])
    driver.refresh()
    driver.execute_async_script(WATCH)
    pair_pastes.append(driver.execute_async_script(TYPE, PAIRS, "Pulse una tecla para continuar"))
    driver.refresh()
    driver.execute_async_script(WATCH)
    driver.set_script_timeout(300)
    pastes.append(driver.execute_async_script(PASTE_WATCH, PASTE))
    driver.quit()
server.shutdown()
print(f"main menu shown {statistics.median(times):.0f} ms after the page was opened "
      f"(median of {RUNS}; slowest {max(times):.0f} ms; budget 300 ms)")
print(f"the first fit: its report {statistics.median(fits):.1f} ms after its keys (median of {RUNS}; "
      f"slowest {max(fits):.1f} ms)")
print(f"a paste of 200 pairs, to their listing: at most {max(p[1] for p in pair_pastes)} write(s) to the terminal "
      f"(goal at most 5), {statistics.median(p[0] for p in pair_pastes):.1f} ms (median of {RUNS})")
paste_times, waits = zip(*pastes)
print(f"a paste of {len(PASTE)} bytes on the screen whole after {statistics.median(paste_times):.0f} ms "
      f"(median of {RUNS}; goal 2000 ms); the page kept from its other tasks for at most "
      f"{statistics.median(waits):.0f} ms (median; longest {max(waits):.0f} ms; goal 100 ms)")
