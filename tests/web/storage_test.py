#!/usr/bin/python3
"""The page's files in headless Chromium: a full storage, a large printer
file, a long paste, names that leave the program's folder, an upload beside
a file of the same name but for case, and a file deleted.

    storage_test.py PAGE-FOLDER [CHECK...]

Each check (or each one named) prints "ok NAME" or "FAIL NAME: why"; the last line counts them.
"""
import os
import sys
import tempfile
import time
import urllib.parse

from selenium.common.exceptions import NoAlertPresentException
from selenium.webdriver.common.by import By

import page_driver
from page_driver import DEADLINE, Failure, open_page, rows, type_keys, wait_for, wait_until

PAGE = os.path.abspath(sys.argv[1])
CHOSEN = sys.argv[2:]
WORK = tempfile.mkdtemp(prefix="plinar-storage-test.")
driver = page_driver.start(PAGE, WORK)
driver.set_script_timeout(120)
ORIGIN = urllib.parse.urlsplit(page_driver.URL)._replace(path="").geturl()

# Three pairs, typed at the data-entry menu.
PAIRS = ["1", "1", "2", "3", "f", "2", "5", "7", "9"]
MENU = "10)Menú Principal"


def listed():
    return driver.execute_script("return [...document.querySelectorAll('#files a')].map(a => a.dataset.file)")


def message():
    return driver.execute_script("const m = document.getElementById('files-message');"
                                 "return m.hidden ? '' : m.textContent")


def stored():
    """The names the browser's storage holds for the program's folder."""
    return driver.execute_async_script("""
const done = arguments[0];
const open = indexedDB.open('/plinar');
open.onerror = () => done(null);
open.onsuccess = () => {
  const db = open.result;
  if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); return done([]); }
  const keys = db.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
  keys.onsuccess = () => { db.close(); done(keys.result.filter(k => k.startsWith('/plinar/')).map(k => k.slice(8)).sort()); };
};""")


def upload(name, contents):
    path = os.path.join(tempfile.mkdtemp(dir=WORK), name)
    with open(path, "wb") as out:
        out.write(contents)
    driver.find_element(By.ID, "upload").send_keys(path)


def answer_confirmation(accept):
    """Answers the page's question; its text."""
    end = time.monotonic() + DEADLINE
    while True:
        try:
            alert = driver.switch_to.alert
            text = alert.text
            alert.accept() if accept else alert.dismiss()
            return text
        except NoAlertPresentException:
            if time.monotonic() > end:
                raise Failure("the page asked nothing")
            time.sleep(0.05)


def save(name):
    """From the data-entry menu: saves the data under the name."""
    type_keys("7", name)


def wait_listed(name):
    wait_until(f"[...document.querySelectorAll('#files a')].some(a => a.dataset.file === '{name}')",
               f"{name} is not listed after its save; the page lists {listed()}")


def set_quota(size):
    params = {"origin": ORIGIN}
    if size is not None:
        params["quotaSize"] = size
    driver.execute_cdp_cmd("Storage.overrideQuotaForOrigin", params)


def new_run():
    """After a report: a key until the run ends (the keys typed in the first
    tenth of a second of its wait are let go of), then a new run's menu."""
    end = time.monotonic() + DEADLINE
    while not driver.execute_script("return plinarRunEnded") and time.monotonic() < end:
        type_keys("")
        time.sleep(0.3)
    wait_until("plinarRunEnded", "the run did not end after its report")
    driver.find_element(By.ID, "again").click()
    wait_for("Elija opción :", "the main menu of a new run")


def check_full_storage():
    # The storage without room from the start (the browser keeps what it
    # last learnt of the room left, so a quota lowered after a write is seen
    # only once a write needs more than that).
    open_page()
    try:
        set_quota(1)
        type_keys("1", *PAIRS)
        save("lleno")
        # The run reports the full disk, the page says how to free room, and
        # the file is neither listed nor stored.
        wait_for("Disk full", "the report of a save without room")
        if "borre" not in message():
            raise Failure(f"the page does not say how to free room: {message()!r}")
        if "LLENO.DAT" in listed() or "LLENO.DAT" in (stored() or []):
            raise Failure("a file the storage had no room for is listed or stored")
        set_quota(2 * 1024 * 1024)
        upload("GRANDE.DAT", b"0\r\n" + os.urandom(3 * 1024 * 1024))  # the storage compresses
        wait_until("document.getElementById('files-message').textContent.includes('GRANDE.DAT')",
                   "the page says nothing of an upload without room")
        if "GRANDE.DAT" in listed() or "GRANDE.DAT" in (stored() or []):
            raise Failure("an upload the storage had no room for is listed or stored")
        # Once there is room again, the next save is kept. (The quota is
        # lifted: a small save under the 2 MB one may still be refused while
        # the browser counts the refused upload against it.)
        set_quota(None)
        new_run()
        type_keys("1", *PAIRS)
        save("otros")
        wait_listed("OTROS.DAT")
        if message():
            raise Failure(f"the page still says {message()!r} once a save is kept")
    finally:
        set_quota(None)
    driver.refresh()
    wait_for("Elija opción :", "the main menu after the reload")
    wait_until("document.querySelectorAll('#files a').length > 0", "no file listed after the reload")
    if listed() != ["OTROS.DAT"] or stored() != ["OTROS.DAT"]:
        raise Failure(f"after the reload the page lists {listed()}, and the storage holds {stored()}")


def check_large_printer_file():
    # A printer file of 100 MB in the storage, as an earlier page kept it:
    # the page still opens, and its box shows the file's end.
    driver.get(page_driver.URL)
    result = driver.execute_async_script("""
const done = arguments[0];
const line = new TextEncoder().encode('una linea del listado de antes\\r\\n');
const bytes = new Uint8Array(100 * 1024 * 1024);
for (let at = 0; at + line.length <= bytes.length; at += line.length) bytes.set(line, at);
bytes.set(new TextEncoder().encode('EL FINAL\\r\\n'), bytes.length - 10);
const open = indexedDB.open('/plinar', 21);
open.onupgradeneeded = () => { if (!open.result.objectStoreNames.contains('FILE_DATA')) open.result.createObjectStore('FILE_DATA'); };
open.onerror = () => done('open: ' + open.error);
open.onsuccess = () => {
  const tx = open.result.transaction('FILE_DATA', 'readwrite');
  tx.objectStore('FILE_DATA').put({timestamp: new Date(), mode: 33206, contents: bytes}, '/plinar/IMPRESOR.TXT');
  tx.oncomplete = () => { open.result.close(); done('stored'); };
  tx.onabort = () => done('abort: ' + tx.error);
};""")
    if result != "stored":
        raise Failure(f"the test could not store its printer file: {result}")
    driver.refresh()
    wait_for("Elija opción :", "the main menu with a printer file of 100 MB")
    wait_until("!document.getElementById('printer').hidden", "the printer box is hidden with a printer file")
    box = driver.execute_script("return document.getElementById('printer').textContent")
    if not box.endswith("EL FINAL\r\n") or len(box) > 64 * 1024:
        raise Failure(f"the printer box holds {len(box)} characters ending {box[-40:]!r}")
    # Printing goes on at its end.
    type_keys("1", *PAIRS, "9")
    wait_until("document.getElementById('printer').textContent.includes('EL FINAL\\r\\n') && "
               "!document.getElementById('printer').textContent.endsWith('EL FINAL\\r\\n')",
               "the listing printed is not shown after the old end")
    # Cleared, the printer box is hidden again.
    driver.find_element(By.ID, "printer-clear").click()
    answer_confirmation(True)
    wait_until("document.getElementById('printer').hidden", "the printer box stays after it was cleared")
    if "IMPRESOR.TXT" in (stored() or []):
        raise Failure("the cleared printer file is still stored")
    upload("MUCHO.DAT", b" " * (11 * 1024 * 1024))
    wait_until("document.getElementById('files-message').textContent.includes('MUCHO.DAT')",
               "the page says nothing of an upload above its limit")
    if "MUCHO.DAT" in listed() or "MUCHO.DAT" in (stored() or []):
        raise Failure("an upload above the limit is listed or stored")


def check_long_paste():
    # A paste of 1 MB: cycles of 150 x values typed at the data-entry menu,
    # then the end of the run. It arrives whole, and the page runs its timers
    # while it is handed over: the first timer after the paste runs before
    # the program has written a quarter of what the paste makes it write.
    open_page()
    cycle = "1\r" + "12.5\r" * 150 + "f\r"
    paste = "1\r" + cycle * (1024 * 1024 // len(cycle)) + "10\r5\r"
    seen = driver.execute_async_script("""
const paste = arguments[0], done = arguments[1];
const term = plinarTerminal, write = term.write;
let written = 0, atFirstTimer = null;
term.write = (data, callback) => { written += data.length; return write.call(term, data, callback); };
setTimeout(() => { atFirstTimer = written; }, 0);
term.paste(paste);
(function look() {
  if (!plinarRunEnded) return setTimeout(look, 50);
  delete term.write;
  done({ written, atFirstTimer });
})();""", paste)
    wait_for("Fin del programa, que tenga un buen día.", "the paste's end")
    if seen["atFirstTimer"] is None or seen["atFirstTimer"] * 4 > seen["written"]:
        raise Failure(f"the page's first timer ran after {seen['atFirstTimer']} of the {seen['written']} "
                      "bytes the paste made the program write")


def check_names_outside():
    # Each refused as a path that cannot be used, and nothing stored.
    for name in ["../fuera", "/tmp/fuera", "../../dentro"]:
        open_page()
        type_keys("1", *PAIRS)
        save(name)
        wait_for("Path not found", f"the report of saving {name}")
        new_run()
        type_keys("1", "8", name)
        wait_for("Path not found", f"the report of loading {name}")
    if stored():
        raise Failure(f"the storage holds {stored()} after the names outside")
    # A name from the root stays in the folder.
    open_page()
    type_keys("1", *PAIRS)
    save("/dentro")
    wait_listed("DENTRO.DAT")
    if stored() != ["DENTRO.DAT"]:
        raise Failure(f"saving /dentro stored {stored()}")


def check_upload_beside_same_name():
    open_page()
    type_keys("1", *PAIRS)
    save("datos")
    wait_listed("DATOS.DAT")
    upload("datos.dat", b"2\r\n 1 , 100\r\n 2 , 200\r\n 5 , 5 , 1\r\n")
    question = answer_confirmation(False)
    if "DATOS.DAT" not in question:
        raise Failure(f"the question does not name the file replaced: {question!r}")
    upload("datos.dat", b"2\r\n 1 , 100\r\n 2 , 200\r\n 5 , 5 , 1\r\n")
    answer_confirmation(True)
    wait_until("document.querySelectorAll('#files a').length === 1 && "
               "document.querySelector('#files a').dataset.file === 'DATOS.DAT'",
               f"after the upload the page lists {listed()}")
    if stored() != ["DATOS.DAT"]:
        raise Failure(f"after the upload the storage holds {stored()}")
    type_keys("8", "datos", "6")
    shown = wait_for("Pulse una tecla para continuar...", "the data view after loading the upload")
    if not any(row.split() == ["2", "2", "200"] for row in shown):
        raise Failure("the upload was not the file loaded:\n" + "\n".join(shown))


def check_delete():
    open_page()
    type_keys("1", *PAIRS)
    save("borrable")
    wait_listed("BORRABLE.DAT")
    wait_until("document.querySelector(\"#files button[data-file='BORRABLE.DAT']\") !== null",
               "BORRABLE.DAT has no button to delete it")
    driver.find_element(By.CSS_SELECTOR, "#files button[data-file='BORRABLE.DAT']").click()
    answer_confirmation(False)
    if "BORRABLE.DAT" not in (stored() or []):
        raise Failure("a file is deleted although the question was answered no")
    driver.find_element(By.CSS_SELECTOR, "#files button[data-file='BORRABLE.DAT']").click()
    answer_confirmation(True)
    wait_until("![...document.querySelectorAll('#files a')].some(a => a.dataset.file === 'BORRABLE.DAT')",
               "BORRABLE.DAT is still listed after it was deleted")
    if "BORRABLE.DAT" in (stored() or []):
        raise Failure("the deleted file is still stored")
    # Gone for the program too.
    type_keys("8", "borrable")
    wait_for("File not found", "the report of loading the deleted file")


CHECKS = [check_full_storage, check_large_printer_file, check_long_paste, check_names_outside,
          check_upload_beside_same_name, check_delete]


def empty_storage():
    # Each check on an empty storage, cleared while no page of the origin is
    # open: a page that is opening its database as the storage is cleared
    # may be left with a database that never answers its next save.
    driver.get("about:blank")
    driver.execute_cdp_cmd("Storage.clearDataForOrigin", {"origin": ORIGIN, "storageTypes": "all"})


sys.exit(page_driver.run_checks(CHECKS, WORK, CHOSEN, empty_storage))
