// The page around the program: the terminal (xterm.js with Sixel pictures),
// the typed bytes handed to the program as it asks for them, the files of
// the run in the browser's persistent storage (IndexedDB), their upload and
// download, the printer file, and a new run once a run has ended.
'use strict';

(function () {
  const STORAGE = '/plinar';
  const PRINTER_FILE = 'IMPRESOR.TXT';
  // Code page 437 from 128 on, for showing the printer file.
  const CP437_HIGH =
    'ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀' +
    'αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0';

  const term = new Terminal({
    cols: 80, rows: 25, scrollback: 0, fontSize: 16, cursorBlink: false,
    fontFamily: 'DejaVu Sans Mono, Liberation Mono, monospace',
  });
  term.loadAddon(new ImageAddon.ImageAddon({ sixelSupport: true }));
  term.open(document.getElementById('terminal'));
  window.plinarTerminal = term;

  // The bytes typed and not yet taken, and the program's wait for them.
  let typed = [];
  let waiter = null;
  const encoder = new TextEncoder();
  term.onData((text) => {
    for (const byte of encoder.encode(text)) typed.push(byte);
    if (waiter) waiter();
  });

  let audio = null;
  window.plinarBells = 0;
  term.onBell(() => {
    window.plinarBells++;
    try {
      audio = audio || new AudioContext();
      const tone = audio.createOscillator();
      tone.type = 'square';
      tone.frequency.value = 800;
      tone.connect(audio.destination);
      tone.start();
      tone.stop(audio.currentTime + 0.15);
    } catch (e) { /* a page without sound rings silently */ }
  });

  let module = null;
  let saving = Promise.resolve();

  function cellSize() {
    const screen = document.querySelector('#terminal .xterm-screen');
    return {
      width: Math.max(1, Math.floor(screen.clientWidth / term.cols)),
      height: Math.max(1, Math.floor(screen.clientHeight / term.rows)),
    };
  }

  function nextByte(timeoutMs) {
    return new Promise((resolve) => {
      let timer = null;
      const take = () => {
        if (typed.length === 0) return false;
        waiter = null;
        if (timer !== null) clearTimeout(timer);
        resolve(typed.shift());
        return true;
      };
      if (take()) return;
      if (timeoutMs === 0) return resolve(-1);
      waiter = take;
      if (timeoutMs > 0) {
        timer = setTimeout(() => { waiter = null; resolve(-1); }, timeoutMs);
      }
    });
  }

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
    const page = { write: (bytes) => term.write(bytes), nextByte, cellSize, saveFiles, runEnded,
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
})();
