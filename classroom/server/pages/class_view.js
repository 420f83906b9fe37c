// One class on the dashboard: its students with their personal addresses, their hand-ins as
// they arrive (the server grades each at once), the reports, the deadline, reveal (one
// student or all), a new address for a student, grades.csv and the printable sheet. The
// class is read again every few seconds while it is shown, so hand-ins appear by themselves.
'use strict';

const KalvemontClassView = {
  id: null,
  timer: null,

  show(id, classesChanged) {
    this.classesChanged = classesChanged;
    if (this.id !== id) {
      this.id = id;
      document.getElementById('report-view').hidden = true;
      KalvemontTeacher.say(this.message(), '', '');
      if (!this.wired) this.wire();
    }
    document.getElementById('class').hidden = false;
    this.load();
    clearInterval(this.timer);
    this.timer = setInterval(() => {
      this.load();
      this.classesChanged();  // the count of hand-ins in the list of classes
    }, 5000);
  },

  hide() {
    this.id = null;
    clearInterval(this.timer);
    document.getElementById('class').hidden = true;
  },

  message() {
    return document.getElementById('class-message');
  },

  path(rest = '') {
    return '/teacher/api/classes/' + encodeURIComponent(this.id) + rest;
  },

  wire() {
    this.wired = true;
    document.getElementById('deadline-form').addEventListener('submit', (event) => {
      event.preventDefault();
      const value = document.getElementById('deadline-edit').value;
      if (!value) return this.setDeadline(null);
      try {
        this.setDeadline(KalvemontNewClass.utc(value));
      } catch (error) {
        KalvemontTeacher.say(this.message(), 'error', error.message);
      }
    });
    document.getElementById('deadline-clear').addEventListener('click', () => this.setDeadline(null));
    document.getElementById('reveal-all').addEventListener('click', () => {
      if (confirm('Show every student of the class their true model and report?')) this.reveal({});
    });
  },

  async load() {
    const id = this.id;
    let c;
    try {
      c = await KalvemontTeacher.call('GET', this.path());
    } catch (error) {
      KalvemontTeacher.say(this.message(), 'error', error.message);
      return;
    }
    if (id !== this.id) return;  // another class was chosen meanwhile
    this.render(c);
  },

  render(c) {
    document.getElementById('class-title').textContent = c.name;
    const facts = ['seed ' + c.seed, c.deadline ? 'deadline ' + KalvemontTeacher.when(c.deadline) : 'no deadline'];
    if (c.run_cost !== null && c.run_cost !== undefined) facts.push('a run costs ' + c.run_cost + ', budget ' + c.budget);
    facts.push(c.students.length + ' students');
    document.getElementById('class-facts').textContent = facts.join(' · ');
    const edit = document.getElementById('deadline-edit');
    if (document.activeElement !== edit) edit.value = c.deadline ? KalvemontNewClass.local(c.deadline) : '';
    document.getElementById('grades-link').href = this.path('/grades.csv');
    document.getElementById('sheet-link').href = '/teacher/classes/' + encodeURIComponent(c.id) + '/sheet';
    document.querySelector('#students tbody').replaceChildren(...c.students.map((s) => this.studentRow(s)));
  },

  studentRow(s) {
    const e = KalvemontTeacher.element;
    const counting = s.handins.find((h) => h.counting);
    return e('tr', { 'data-student': s.dos_name },
      e('td', {}, s.name, s.revealed ? e('div', { class: 'hint' }, 'revealed') : null),
      e('td', {}, s.dos_name),
      e('td', { class: 'address' }, e('a', { href: s.address, target: '_blank', rel: 'noopener' }, s.address)),
      e('td', {}, s.handins.length ? e('ul', { class: 'handins' }, ...s.handins.map((h) => this.handInItem(s, h)))
                                   : e('span', { class: 'hint' }, 'none yet')),
      e('td', { class: 'mark' }, counting && counting.mark !== null && counting.mark !== undefined ? String(counting.mark) : ''),
      e('td', {},
        e('a', { href: this.path('/reports/' + encodeURIComponent(s.id) + '.txt'), download: s.dos_name + '.txt' }, 'Report'),
        ' ',
        s.revealed ? null : e('button', { type: 'button', class: 'quiet', onclick: () => this.reveal({ student: s.id }) }, 'Reveal'),
        e('button', { type: 'button', class: 'quiet', onclick: () => this.newAddress(s) }, 'New address')));
  },

  handInItem(s, h) {
    const e = KalvemontTeacher.element;
    const words = [h.file, KalvemontTeacher.when(h.at)];
    if (h.late) words.push('late');
    if (h.counting) words.push('counts');
    words.push(h.status + (h.mark !== null && h.mark !== undefined ? ', mark ' + h.mark : ''));
    return e('li', { class: (h.counting ? 'counting' : '') + (h.late ? ' late' : '') },
      words.join(' · ') + ' ',
      e('button', { type: 'button', class: 'quiet', onclick: () => this.showReport(s, h) }, 'Report'),
      e('a', { href: '/teacher/api/handins/' + encodeURIComponent(h.id) + '/file', download: h.file }, 'File'));
  },

  async showReport(s, h) {
    try {
      const handIn = await KalvemontTeacher.call('GET', '/teacher/api/handins/' + encodeURIComponent(h.id));
      document.getElementById('report-title').textContent = s.name + ': ' + h.file + ', ' + KalvemontTeacher.when(h.at);
      document.getElementById('report-text').textContent = handIn.report;
      document.getElementById('report-view').hidden = false;
    } catch (error) {
      KalvemontTeacher.say(this.message(), 'error', error.message);
    }
  },

  async setDeadline(deadline) {
    await this.act(() => KalvemontTeacher.call('PUT', this.path('/deadline'), { deadline: deadline }),
                   deadline ? 'The deadline is set.' : 'The class has no deadline now.');
  },

  async reveal(whom) {
    await this.act(() => KalvemontTeacher.call('POST', this.path('/reveal'), whom),
                   whom.student ? 'Revealed to the student.' : 'Revealed to the whole class.');
  },

  async newAddress(s) {
    if (!confirm('Give ' + s.name + ' a new address? The old one stops working at once.')) return;
    await this.act(() => KalvemontTeacher.call('POST', this.path('/students/' + encodeURIComponent(s.id) + '/address')),
                   s.name + ' has a new address; the old one no longer opens their folder.');
  },

  async act(request, done) {
    try {
      await request();
      KalvemontTeacher.say(this.message(), 'done', done);
      await this.load();
      await this.classesChanged();
    } catch (error) {
      KalvemontTeacher.say(this.message(), 'error', error.message);
    }
  },
};
