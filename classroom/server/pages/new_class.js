// The dashboard's form for a new class: a template uploaded or taken from the teacher's own
// folder, a roster pasted or read from a file, and the optional seed, deadline, run cost and
// budget. The server makes the class as `kalvemont-class make` does and refuses what it
// refuses, with the same messages.
'use strict';

const KalvemontNewClass = {
  start(made) {
    this.made = made;
    this.message = document.getElementById('create-message');
    for (const radio of document.querySelectorAll('input[name=template-from]'))
      radio.addEventListener('change', () => this.chooseSource());
    document.getElementById('roster-file').addEventListener('change', (event) => this.readRoster(event.target));
    document.getElementById('class-form').addEventListener('submit', (event) => {
      event.preventDefault();
      this.create();
    });
    this.chooseSource();
    document.getElementById('create').disabled = false;
  },

  fromFolder() {
    return document.querySelector('input[name=template-from]:checked').value === 'folder';
  },

  async chooseSource() {
    const folder = this.fromFolder();
    document.getElementById('template-upload').hidden = folder;
    document.getElementById('template-folder').hidden = !folder;
    if (folder) await this.listTemplates();
  },

  // The simulation files of the teacher's own folder.
  async listTemplates() {
    const select = document.getElementById('template-select');
    const files = await KalvemontTeacher.call('GET', '/teacher/api/files');
    const templates = files.filter((f) => /\.sim$/i.test(f.name));
    select.replaceChildren(...templates.map((f) => KalvemontTeacher.element('option', { value: f.name }, f.name)));
    if (!templates.length) select.append(KalvemontTeacher.element('option', { value: '' }, '(no .SIM file in your folder)'));
  },

  async readRoster(input) {
    const file = input.files[0];
    if (file) document.getElementById('roster').value = await file.text();
    input.value = '';
  },

  // The form's fields as the server takes them; throws with a message for a field it
  // cannot send.
  async request() {
    const value = (id) => document.getElementById(id).value.trim();
    const body = { name: value('class-name'), roster: document.getElementById('roster').value };
    if (this.fromFolder()) {
      if (!value('template-select')) throw new Error('Choose a template of your folder.');
      body.template_file = value('template-select');
    } else {
      const file = document.getElementById('template-file').files[0];
      if (!file) throw new Error('Choose the template file to upload.');
      body.template_base64 = KalvemontNewClass.base64(new Uint8Array(await file.arrayBuffer()));
    }
    if (value('seed') !== '') body.seed = value('seed');
    if (value('deadline') !== '') body.deadline = KalvemontNewClass.utc(value('deadline'));
    const cost = value('run-cost'), budget = value('budget');
    if ((cost === '') !== (budget === '')) throw new Error('Give both the cost of a run and the budget, or neither.');
    if (cost !== '') {
      body.run_cost = Number(cost);
      body.budget = Number(budget);
    }
    return body;
  },

  async create() {
    const button = document.getElementById('create');
    button.disabled = true;
    try {
      const made = await KalvemontTeacher.call('POST', '/teacher/api/classes', await this.request());
      KalvemontTeacher.say(this.message, 'done', 'The class is made (seed ' + made.seed + ').');
      this.made(made.id);
    } catch (error) {
      KalvemontTeacher.say(this.message, 'error', error.message);
    } finally {
      button.disabled = false;
    }
  },

  base64(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  },

  // A datetime-local value (the teacher's time) as ISO 8601 UTC to the second.
  utc(local) {
    const date = new Date(local);
    if (isNaN(date)) throw new Error('The deadline is not a date and time.');
    return date.toISOString().replace(/\.\d{3}Z$/, 'Z');
  },

  // ISO 8601 UTC as a datetime-local value.
  local(iso) {
    const date = new Date(iso);
    if (isNaN(date)) return '';
    const two = (n) => String(n).padStart(2, '0');
    return date.getFullYear() + '-' + two(date.getMonth() + 1) + '-' + two(date.getDate()) + 'T' +
           two(date.getHours()) + ':' + two(date.getMinutes());
  },
};
