// The page's files: each kept in the browser's persistent storage
// (IndexedDB, one record a file) and, for each run, copied into the folder
// the program works in; their list (download, delete), the upload of a file,
// and the printer file shown in its box.
'use strict';

window.PlinarFiles = (function () {
  // The records are laid out as the earlier pages stored them, so that their
  // files are still found: a database named after the folder, one store, the
  // file's path as key, and its bytes with a date and a mode.
  const STORE = 'FILE_DATA';
  const DATABASE_VERSION = 21;
  const FILE_MODE = 0o100666;
  // What the storage answers a change (the program's bridge takes the same
  // numbers).
  const KEPT = 0, NO_ROOM = 1, FAILED = 2;
  const LARGEST_UPLOAD = 10 * 1024 * 1024;
  // The printer box shows the end of the printer file, at most this much.
  const PRINTER_SHOWN = 64 * 1024;
  // Code page 437, as the printer file holds its text.
  const CP437 = new Uint16Array(256);
  {
    const high =
      'ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀' +
      'αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0';
    for (let code = 0; code < 256; code++) CP437[code] = code < 128 ? code : high.charCodeAt(code - 128);
  }

  function megabytes(size) {
    return (size / (1024 * 1024)).toLocaleString('es', { maximumFractionDigits: 1 }) + ' MB';
  }

  // Upper case as the program's names take it: ASCII letters only.
  function upper(name) {
    return name.replace(/[a-z]+/g, (letters) => letters.toUpperCase());
  }

  function download(name, bytes) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  // folder: the program's folder; printer: the printer file's name in it;
  // done: called when the user is through with the files (the terminal takes
  // the keys again).
  function create(folder, printer, done) {
    let database = null;
    // Every change waits for the one before: the storage sees them in order.
    let changes = Promise.resolve();
    let FS = null;  // the file system of the current run

    const message = document.getElementById('files-message');
    function say(text) {
      message.textContent = text;
      message.hidden = text === '';
    }

    function connect() {
      if (database) return Promise.resolve(database);
      return new Promise((resolve) => {
        let request;
        try {
          request = indexedDB.open(folder, DATABASE_VERSION);
        } catch (error) {
          return resolve(null);
        }
        request.onupgradeneeded = () => {
          if (!request.result.objectStoreNames.contains(STORE)) request.result.createObjectStore(STORE);
        };
        request.onsuccess = () => {
          database = request.result;
          // Closed under the page (the site's data cleared, another version
          // of the page): opened again at the next change.
          database.onclose = () => { database = null; };
          database.onversionchange = () => { database.close(); database = null; };
          resolve(database);
        };
        request.onerror = () => resolve(null);
        request.onblocked = () => resolve(null);
      });
    }

    function outcome(error) {
      return error && error.name === 'QuotaExceededError' ? NO_ROOM : FAILED;
    }

    // Puts and removes records in one transaction: all of them or none.
    // Settles however the transaction ends.
    function change(puts, removes) {
      const next = changes.then(connect).then((db) => new Promise((resolve) => {
        if (!db) return resolve(FAILED);
        let transaction = null;
        try {
          transaction = db.transaction([STORE], 'readwrite');
          transaction.oncomplete = () => resolve(KEPT);
          transaction.onabort = () => resolve(outcome(transaction.error));
          const store = transaction.objectStore(STORE);
          for (const [key, contents] of puts) store.put({ timestamp: new Date(), mode: FILE_MODE, contents }, key);
          for (const key of removes) store.delete(key);
        } catch (error) {
          if (transaction) {
            transaction.onabort = null;
            try { transaction.abort(); } catch (ignored) { /* already ended */ }
          }
          resolve(outcome(error));
        }
      }));
      changes = next;
      return next;
    }

    function tellOutcome(result, name) {
      if (result === KEPT) {
        say('');
      } else if (result === NO_ROOM) {
        say(`No cabe ${name}: el almacenamiento del navegador para esta página está lleno, y no se ha ` +
            'guardado. Para hacer sitio, borre de la lista los archivos que no necesite (descárguelos antes ' +
            'si quiere conservarlos) o libere espacio en el navegador; después vuelva a intentarlo.');
      } else {
        say(`El navegador no ha podido guardar ${name}: su almacenamiento ha fallado o no está disponible.`);
      }
    }

    function path(name) {
      return folder + '/' + name;
    }

    function names() {
      return FS.readdir(folder).filter((name) => name !== '.' && name !== '..' &&
        FS.isFile(FS.stat(path(name)).mode)).sort();
    }

    // The end of the printer file as text, built in one piece; how much of
    // it was left out in front.
    function printerText() {
      const size = FS.stat(path(printer)).size;
      const start = Math.max(0, size - PRINTER_SHOWN);
      const bytes = new Uint8Array(size - start);
      const stream = FS.open(path(printer), 'r');
      try {
        FS.read(stream, bytes, 0, bytes.length, start);
      } finally {
        FS.close(stream);
      }
      // A cut line is left out too.
      const from = start === 0 ? 0 : bytes.indexOf(10) + 1;
      const units = new Uint16Array(bytes.length - from);
      for (let i = from; i < bytes.length; i++) units[i - from] = CP437[bytes[i]];
      return { text: new TextDecoder('utf-16le').decode(units), cut: start + from };
    }

    function remove(name) {
      if (!confirm(`¿Borrar ${name}? Se quitará del almacenamiento del navegador.`)) return done();
      change([], [path(name)]).then((result) => {
        tellOutcome(result, name);
        if (result === KEPT && FS.analyzePath(path(name)).exists) FS.unlink(path(name));
        show();
        done();
      });
    }

    function show() {
      const list = document.getElementById('files');
      list.textContent = '';
      const present = names();
      for (const name of present) {
        const item = document.createElement('li');
        const link = document.createElement('a');
        link.href = '#';
        link.textContent = name;
        link.dataset.file = name;
        link.title = 'Descargar ' + name;
        link.addEventListener('click', (event) => {
          event.preventDefault();
          download(name, FS.readFile(path(name)));
        });
        const erase = document.createElement('button');
        erase.type = 'button';
        erase.textContent = 'Borrar';
        erase.dataset.file = name;
        erase.setAttribute('aria-label', 'Borrar ' + name);
        erase.addEventListener('click', () => remove(name));
        item.append(link, ' ', erase);
        list.append(item);
      }
      const printed = present.includes(printer);
      const box = document.getElementById('printer');
      document.getElementById('printer-empty').hidden = printed;
      document.getElementById('printer-tools').hidden = !printed;
      box.hidden = !printed;
      box.textContent = '';
      if (printed) {
        const shown = printerText();
        box.textContent = shown.text;
        document.getElementById('printer-cut').textContent = shown.cut === 0 ? '' :
          `(se muestra el final; hay ${megabytes(shown.cut)} más antes)`;
        box.scrollTop = box.scrollHeight;
      }
    }

    // The program's folder for a new run, filled from the storage. Nothing
    // the storage holds stops it: a record that is no file of the folder is
    // left out, and without a storage the folder starts empty.
    async function fill(fs) {
      FS = fs;
      FS.mkdir(folder);
      FS.chdir(folder);
      const db = await connect();
      if (!db) {
        say('El navegador no deja guardar archivos en esta página: lo que se grabe no se conservará.');
        return show();
      }
      await new Promise((resolve) => {
        let transaction;
        try {
          transaction = db.transaction([STORE], 'readonly');
        } catch (error) {
          return resolve();
        }
        const cursor = transaction.objectStore(STORE).openCursor();
        cursor.onsuccess = () => {
          const at = cursor.result;
          if (!at) return;
          const key = String(at.key);
          const name = key.slice(folder.length + 1);
          const contents = at.value && at.value.contents;
          if (key.startsWith(folder + '/') && name !== '.' && name !== '..' && !name.includes('/') &&
              (contents instanceof Uint8Array || contents instanceof ArrayBuffer)) {
            try {
              const bytes = contents instanceof Uint8Array ? contents : new Uint8Array(contents);
              FS.writeFile(path(name), bytes, { canOwn: true });
            } catch (error) { /* a name the folder cannot hold */ }
          }
          at.continue();
        };
        transaction.oncomplete = transaction.onabort = () => resolve();
      });
      show();
    }

    // The bridge's call: the file at `from` kept under the path `as`.
    async function keep(from, as) {
      let bytes;
      try {
        bytes = FS.readFile(from);
      } catch (error) {
        return FAILED;
      }
      const result = await change([[as, bytes]], []);
      tellOutcome(result, as.slice(as.lastIndexOf('/') + 1));
      // Shown once the program has put the file in place.
      setTimeout(show, 0);
      return result;
    }

    // An uploaded file: at most LARGEST_UPLOAD bytes; beside a file of the
    // same name but for case, it replaces the one the program would load,
    // after a confirmation, and takes its name.
    async function upload(file) {
      const name = file.name.replace(/^.*[\\/]/, '');
      if (!FS || name === '' || name === '.' || name === '..') return done();
      if (file.size > LARGEST_UPLOAD) {
        say(`${name} no se ha subido: ocupa ${megabytes(file.size)}, y el límite es de ${megabytes(LARGEST_UPLOAD)}.`);
        return done();
      }
      const same = names().filter((present) => upper(present) === upper(name));
      let target = name;
      if (same.length > 0) {
        target = same.find((present) => present === upper(name)) || same[0];
        if (!confirm(`Ya hay un archivo ${target}. ¿Reemplazarlo por el que sube, ${name}?`)) return done();
      }
      const bytes = new Uint8Array(await file.arrayBuffer());
      const others = same.filter((present) => present !== target);
      const result = await change([[path(target), bytes]], others.map(path));
      tellOutcome(result, name);
      if (result === KEPT) {
        FS.writeFile(path(target), bytes);
        for (const other of others) FS.unlink(path(other));
      }
      show();
      done();
    }

    document.getElementById('upload').addEventListener('change', (event) => {
      const file = event.target.files[0];
      event.target.value = '';
      if (file) upload(file);
    });
    document.getElementById('printer-download').addEventListener('click', (event) => {
      event.preventDefault();
      download(printer, FS.readFile(path(printer)));
    });
    document.getElementById('printer-clear').addEventListener('click', () => remove(printer));

    return { fill, keep };
  }

  return { create };
})();
