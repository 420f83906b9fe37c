// The panels beside the screen: the folder's files (download, upload, remove; on a class
// server also hand in, and how the sending stands) and the printouts of this visit (view,
// download as text).
'use strict';

function kalvemontElement(tag, attributes, ...children) {
  const e = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes || {})) {
    if (name.startsWith('on')) e.addEventListener(name.slice(2), value);
    else e.setAttribute(name, value);
  }
  for (const child of children) e.append(child);
  return e;
}

class KalvemontFilesPanel {
  // `handIn`: called with a file's name when the student hands it in (a student's folder
  // on a class server only).
  constructor(element, folder, handIn = null) {
    this.element = element;
    this.folder = folder;
    this.handIn = handIn;
    this.table = element.querySelector('tbody');
    this.note = element.querySelector('.note');
    this.sync = element.querySelector('.sync');
    element.querySelector('input[type=file]').addEventListener('change', (event) => this.upload(event.target));
    folder.onChange(() => this.render());
    this.render();
  }

  async render() {
    let files;
    try {
      files = await this.folder.list();
    } catch (error) {
      this.note.textContent = 'This browser keeps no files for the page: ' + error;
      return;
    }
    this.table.replaceChildren(...files.map((file) => kalvemontElement('tr', { 'data-name': file.name },
      kalvemontElement('td', {}, file.name),
      kalvemontElement('td', { class: 'size' }, String(file.size)),
      kalvemontElement('td', {}, new Date(file.time).toLocaleString() + (file.waiting ? ' (not yet on the server)' : '')),
      kalvemontElement('td', {},
        kalvemontElement('button', { type: 'button', onclick: () => this.download(file.name) }, 'Download'),
        kalvemontElement('button', { type: 'button', onclick: () => this.remove(file.name) }, 'Remove'),
        ...(this.handIn ? [kalvemontElement('button', { type: 'button', class: 'hand-in', onclick: () => this.handIn(file.name) },
                                            'Hand in')] : [])))));
    this.note.textContent = files.length ? '' : 'The folder is empty.';
    if (this.sync && this.folder.stateText) {
      this.sync.replaceChildren(
        ...this.folder.notes.map((note) => kalvemontElement('p', { class: 'word' },
                                                            new Date(note.time).toLocaleTimeString() + ': ' + note.text)),
        ...(this.folder.stateText() ? [kalvemontElement('p', { class: 'state' }, this.folder.stateText())] : []));
    }
  }

  async download(name) {
    const data = await this.folder.read(name);
    if (data) KalvemontScreen.saveBlob(new Blob([data]), name.split('/').pop());
  }

  async remove(name) {
    if (confirm('Remove ' + name + ' from the ' + (this.folder.stateText ? '' : 'shared ') + 'folder?'))
      await this.folder.remove(name);
  }

  async upload(input) {
    for (const file of input.files) await this.folder.upload(file.name, new Uint8Array(await file.arrayBuffer()));
    input.value = '';
  }
}

class KalvemontPrinterPanel {
  constructor(element) {
    this.list = element.querySelector('ol');
    this.view = element.querySelector('pre');
    this.printouts = [];
  }

  // Text that came out of the printer since the last: one printout (a printer job).
  add(text) {
    const number = this.printouts.length + 1;
    this.printouts.push(text);
    const firstLine = text.split(/[\r\n\f]/).find((line) => line.trim() !== '') || '(blank)';
    this.list.append(kalvemontElement('li', {},
      kalvemontElement('span', {}, firstLine.trim().slice(0, 60) + ' '),
      kalvemontElement('button', { type: 'button', onclick: () => this.show(number) }, 'View'),
      kalvemontElement('button', { type: 'button', onclick: () => this.download(number) }, 'Download')));
    this.show(number);
  }

  show(number) {
    // A form feed starts a new sheet: shown as a line across.
    this.view.textContent = this.printouts[number - 1].replace(/\f/g, '\n' + '─'.repeat(40) + '\n');
  }

  download(number) {
    KalvemontScreen.saveBlob(new Blob([this.printouts[number - 1]], { type: 'text/plain;charset=utf-8' }),
                             'printout-' + number + '.txt');
  }
}
