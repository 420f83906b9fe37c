// The set-up page (/setup/TOKEN): the first teacher chooses a name and a password; the
// server spends the token, and the teacher is logged in at once.
'use strict';

(function () {
  const form = document.getElementById('setup-form');
  const message = document.getElementById('message');
  const api = location.pathname.replace(/\/+$/, '') + '/api';
  // The form is sent by this script only (never by the browser, which would put the
  // password into the address): its button works once the script is here.
  document.getElementById('submit').disabled = false;

  form.addEventListener('submit', async (event) => {
    event.preventDefault();
    const name = document.getElementById('name').value.trim();
    const password = document.getElementById('password').value;
    if (password !== document.getElementById('again').value) {
      KalvemontTeacher.say(message, 'error', 'The two passwords differ.');
      return;
    }
    if (password.length < 10) {
      KalvemontTeacher.say(message, 'error', 'The password needs at least 10 characters.');
      return;
    }
    document.getElementById('submit').disabled = true;
    try {
      await KalvemontTeacher.call('POST', api, { name: name, password: password });
      KalvemontTeacher.say(message, 'done', 'Set up. Opening your dashboard…');
      location.assign('/teacher/');
    } catch (error) {
      KalvemontTeacher.say(message, 'error', error.status === 404
        ? 'This set-up address has been used already (or is wrong): log in at /teacher/login.'
        : error.message);
      document.getElementById('submit').disabled = false;
    }
  });
})();
