// The page around the program: the terminal (xterm.js with Sixel pictures)
// sized to the window, the typed bytes handed to the program as it asks for
// them, copying beside the break key, the keys a phone lacks, the picture
// kept as a PNG file, the files of the run in the browser's persistent
// storage (IndexedDB), their upload and download, the printer file, a new
// run once a run has ended, and the worker that keeps the page offline.
'use strict';

(function () {
  const STORAGE = '/plinar';
  const PRINTER_FILE = 'IMPRESOR.TXT';
  // Code page 437 from 128 on, for showing the printer file.
  const CP437_HIGH =
    'ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀' +
    'αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0';

  const READER_KEY = 'plinar-screen-reader';
  const readerBox = document.getElementById('screen-reader');
  readerBox.checked = localStorage.getItem(READER_KEY) === '1';
  const term = new Terminal({
    cols: 80, rows: 25, scrollback: 0, fontSize: 16, cursorBlink: false,
    fontFamily: 'DejaVu Sans Mono, Liberation Mono, monospace',
    screenReaderMode: readerBox.checked,
  });
  term.loadAddon(new ImageAddon.ImageAddon({ sixelSupport: true }));
  const termBox = document.getElementById('terminal');
  term.open(termBox);
  window.plinarTerminal = term;
  // The rows reach assistive technology in the terminal's screen-reader
  // mode, switched from the page and remembered.
  readerBox.addEventListener('change', () => {
    term.options.screenReaderMode = readerBox.checked;
    localStorage.setItem(READER_KEY, readerBox.checked ? '1' : '0');
  });

  // The bytes typed and not yet taken, and the program's wait for them. The
  // program takes all that have arrived at once (takeTyped).
  let typed = [];
  let waiter = null;
  const encoder = new TextEncoder();
  function type(text) {
    for (const byte of encoder.encode(text)) typed.push(byte);
    if (waiter) waiter();
  }
  term.onData(type);

  // Ctrl+C (or Cmd+C) copies a selection and leaves the run alone; without
  // one it is the break. Ctrl+Shift+C always copies.
  term.attachCustomKeyEventHandler((event) => {
    if (event.code !== 'KeyC' || !(event.ctrlKey || event.metaKey) || event.altKey) return true;
    const copies = event.shiftKey || term.hasSelection();
    if (event.type === 'keydown') {
      if (copies) {
        if (term.hasSelection()) document.execCommand('copy');
      } else if (event.metaKey) {
        type('\x03');
      }
    }
    if (copies || event.metaKey) {
      event.preventDefault();
      return false;
    }
    return true;
  });

  // The bell rings after the terminal has shown what came with it.
  let audio = null;
  window.plinarBells = 0;
  function ring() {
    try {
      audio = audio || new AudioContext();
      const tone = audio.createOscillator();
      tone.type = 'square';
      tone.frequency.value = 800;
      tone.connect(audio.destination);
      tone.start();
      tone.stop(audio.currentTime + 0.15);
    } catch (e) { /* a page without sound rings silently */ }
  }
  term.onBell(() => {
    window.plinarBells++;
    setTimeout(ring, 0);
  });

  // The terminal as wide as the window lets it be, and no taller than the
  // window below the help: the font size whose cells are a whole number of
  // pixels wide (so that the picture, drawn cell by cell, lies exactly over
  // the text) and whose 80 x 25 cells fit.
  function fitTerminal() {
    const screen = termBox.querySelector('.xterm-screen');
    const box = () => screen.getBoundingClientRect();
    const room = termBox.parentElement.clientWidth - (termBox.offsetWidth - screen.offsetWidth);
    // Below the help, when that leaves the terminal most of the window.
    const top = termBox.getBoundingClientRect().top + window.scrollY;
    const height = Math.max(window.innerHeight * 0.6, window.innerHeight - top - 8 -
      (termBox.offsetHeight - screen.offsetHeight) - document.getElementById('keys').offsetHeight);
    let size = term.options.fontSize;
    // The cells grow with the font size nearly in proportion.
    const tall = box().height / 25 / (box().width / 80);
    for (let width = Math.max(3, Math.floor(Math.min(room / 80, height / 25 / tall))); width >= 3; width--) {
      for (let step = 0; step < 8 && Math.round(box().width) !== 80 * width; step++) {
        size = Math.max(3, size * (80 * width - 0.25) / box().width);
        term.options.fontSize = size;
      }
      if (box().width <= room + 0.5 && box().height <= height) break;
    }
  }
  let fitting = false;
  window.addEventListener('resize', () => {
    if (fitting) return;
    fitting = true;
    requestAnimationFrame(() => { fitting = false; fitTerminal(); });
  });
  fitTerminal();

  // A tap on the terminal brings up a touch screen's keyboard; the row of
  // keys that a phone lacks types them.
  termBox.addEventListener('click', () => term.focus());
  for (const key of document.querySelectorAll('#keys button')) {
    key.addEventListener('mousedown', (event) => event.preventDefault());
    key.addEventListener('click', () => {
      type(JSON.parse('"' + key.dataset.bytes + '"'));
      term.focus();
    });
  }

  let module = null;
  let saving = Promise.resolve();

  function cellSize() {
    const screen = termBox.querySelector('.xterm-screen');
    return {
      width: Math.max(1, Math.round(screen.clientWidth / term.cols)),
      height: Math.max(1, Math.round(screen.clientHeight / term.rows)),
    };
  }

  // Up to most of the bytes typed, taken now.
  function takeTyped(most) {
    return new Uint8Array(typed.splice(0, most));
  }

  // Whether a byte has been typed, after letting the page run until one is,
  // for up to timeoutMs (for ever when negative, for a moment when 0).
  function waitTyped(timeoutMs) {
    return new Promise((resolve) => {
      let timer = null;
      const done = () => {
        waiter = null;
        if (timer !== null) clearTimeout(timer);
        resolve(typed.length > 0 ? 1 : 0);
      };
      if (typed.length > 0 && timeoutMs !== 0) return resolve(1);
      waiter = timeoutMs === 0 ? null : done;
      if (timeoutMs >= 0) timer = setTimeout(done, timeoutMs);
    });
  }

  // The picture on the screen as a PNG file, offered while it is shown.
  let picture = null;
  const pictureLink = document.getElementById('picture-download');
  function keepPicture(png) {
    picture = png.length > 0 ? png : null;
    pictureLink.hidden = picture === null;
  }
  pictureLink.addEventListener('click', (event) => {
    event.preventDefault();
    if (picture) download('GRAFICA.PNG', picture);
    term.focus();
  });

  function syncFiles(populate) {
    return new Promise((resolve) => module.FS.syncfs(populate, (error) => {
      if (error) console.error('PLINAR: the browser storage failed', error);
      resolve();
    }));
  }

  function saveFiles() {
    const current = module;
    saving = saving.then(() => (current === module ? syncFiles(false) : null)).then(showFiles);
  }

  function download(name, bytes) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  function showFiles() {
    const list = document.getElementById('files');
    list.textContent = '';
    const FS = module.FS;
    const names = FS.readdir(STORAGE).filter((name) => name !== '.' && name !== '..' &&
      FS.isFile(FS.stat(STORAGE + '/' + name).mode)).sort();
    for (const name of names) {
      const item = document.createElement('li');
      const link = document.createElement('a');
      link.href = '#';
      link.textContent = name;
      link.dataset.file = name;
      link.title = 'Descargar ' + name;
      link.addEventListener('click', (event) => {
        event.preventDefault();
        download(name, FS.readFile(STORAGE + '/' + name));
      });
      item.append(link);
      list.append(item);
    }
    const printer = document.getElementById('printer');
    const printerLink = document.getElementById('printer-download');
    if (names.includes(PRINTER_FILE)) {
      const bytes = FS.readFile(STORAGE + '/' + PRINTER_FILE);
      let text = '';
      for (const byte of bytes) text += byte < 128 ? String.fromCharCode(byte) : CP437_HIGH[byte - 128];
      printer.textContent = text;
      printerLink.hidden = false;
    } else {
      printer.textContent = '';
      printerLink.hidden = true;
    }
  }

  document.getElementById('printer-download').addEventListener('click', (event) => {
    event.preventDefault();
    download(PRINTER_FILE, module.FS.readFile(STORAGE + '/' + PRINTER_FILE));
  });

  document.getElementById('upload').addEventListener('change', async (event) => {
    const file = event.target.files[0];
    if (!file) return;
    // The name as the file system takes it: no folders in it.
    const name = file.name.replace(/^.*[\\/]/, '');
    if (name === '' || name === '.' || name === '..') return;
    module.FS.writeFile(STORAGE + '/' + name, new Uint8Array(await file.arrayBuffer()));
    event.target.value = '';
    saveFiles();
    term.focus();
  });

  function runEnded() {
    document.getElementById('ended').hidden = false;
    window.plinarRunEnded = true;
    saveFiles();
  }

  function start() {
    typed = [];
    waiter = null;
    window.plinarRunEnded = false;
    document.getElementById('ended').hidden = true;
    term.reset();
    keepPicture(new Uint8Array(0));
    const page = { write: (bytes) => term.write(bytes), takeTyped, waitTyped, cellSize, saveFiles, runEnded, keepPicture,
                   dropTyped: () => { typed = []; } };
    createPlinar({
      plinarPage: page,
      print: (text) => console.log(text),
      printErr: (text) => console.error(text),
      preRun: [(instance) => {
        // The storage is filled from the browser's before the run starts.
        module = instance;
        const FS = instance.FS;
        FS.mkdir(STORAGE);
        FS.mount(FS.filesystems.IDBFS, {}, STORAGE);
        FS.chdir(STORAGE);
        instance.addRunDependency('plinar-storage');
        syncFiles(true).then(() => {
          showFiles();
          instance.removeRunDependency('plinar-storage');
        });
      }],
    });
    term.focus();
  }

  document.getElementById('again').addEventListener('click', start);
  start();

  // The page and its files are kept by a worker of their own: after the
  // first visit the page opens with the network off.
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('plinar-worker.js').catch((error) =>
      console.error('PLINAR: the page cannot be kept offline', error));
  }
})();
