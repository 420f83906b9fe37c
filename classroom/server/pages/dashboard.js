// The teacher's dashboard: the session (its CSRF token for every change), the list of
// classes, and which class is shown (the address's #class=ID, so a reload keeps it).
'use strict';

const KalvemontDashboard = {
  async start() {
    const session = await KalvemontTeacher.call('GET', '/teacher/api/session');
    KalvemontTeacher.csrf = session.csrf;
    document.getElementById('teacher-name').textContent = session.name;
    document.getElementById('logout').addEventListener('click', () => this.logout());
    window.addEventListener('hashchange', () => this.showChosen());
    KalvemontNewClass.start(async (id) => {
      await this.listClasses();
      this.choose(id);
    });
    await this.listClasses();
    this.showChosen();
  },

  async logout() {
    try {
      await KalvemontTeacher.call('POST', '/teacher/api/logout');
    } finally {
      location.assign('/teacher/login');
    }
  },

  async listClasses() {
    const classes = await KalvemontTeacher.call('GET', '/teacher/api/classes');
    const e = KalvemontTeacher.element;
    document.querySelector('#classes tbody').replaceChildren(...classes.map((c) => e('tr', { 'data-class': c.id },
      e('td', {}, c.name), e('td', {}, String(c.seed)), e('td', {}, KalvemontTeacher.when(c.deadline) || 'none'),
      e('td', {}, String(c.students)), e('td', {}, String(c.handed_in)),
      e('td', {}, e('button', { type: 'button', class: 'quiet', onclick: () => this.choose(c.id) }, 'Open')))));
    document.getElementById('no-classes').hidden = classes.length > 0;
  },

  choose(id) {
    location.hash = 'class=' + id;
    this.showChosen();
  },

  showChosen() {
    const chosen = /class=([^&]+)/.exec(location.hash);
    for (const row of document.querySelectorAll('#classes tbody tr'))
      row.classList.toggle('selected', chosen !== null && row.dataset.class === chosen[1]);
    if (chosen) KalvemontClassView.show(decodeURIComponent(chosen[1]), () => this.listClasses());
    else KalvemontClassView.hide();
  },
};

KalvemontDashboard.start().catch((error) => {
  document.querySelector('main').prepend(KalvemontTeacher.element('p', { class: 'message error' }, error.message));
});
